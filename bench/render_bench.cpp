// Costs of the picture: one frame of the Game table drawn by the software renderer (with
// its drawing threads and on one thread alone) and built for the GPU, the start of a run
// up to its first drawn frame, turning the content into textures, and the peak memory of a
// one-minute match played headless.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/assets.h"
#include "content/library.h"
#include "frontend/register.h"
#include "match/register.h"
#include "platform/builtin_components.h"
#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/draw/fonts.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/text.h"
#include "platform/gpu/gpu_renderer.h"
#include "store/match_setup.h"
#include "store/settings_store.h"
#include "store/store_components.h"
#include "measured_run.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// One run of the game without a window: engine, components, a store in a fresh folder.
struct Run {
    explicit Run(const platform::AssetCatalog& catalog, platform::Vec2 screen, int gameMode = 1)
        : dir(std::filesystem::temp_directory_path() / ("tablefootball-bench-" + std::to_string(::getpid()))),
          engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1),
          store(dir),
          display{screen} {
        platform::registerBuiltinComponents(engine.registry());
        Drovane::registerStoreComponents(engine.registry(), engine.inspector());
        Drovane::registerMatchComponents(engine.registry(), engine.inspector());
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        storeProvided = engine.services().provide(store);
        displayProvided = engine.services().provide(display);
        engine.setCatalog(&catalog);
        Drovane::MatchSetup setup;
        setup.gameMode = gameMode;
        writeMatchSetup(store, setup);
    }
    ~Run() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    platform::Engine engine;
    Drovane::SettingsStore store;
    platform::Display display;
    platform::Services::Provision storeProvided, displayProvided;
};

struct Look {
    content::Library library;
    content::ContentCatalog catalog{library};
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer text{platform::draw::findFonts()};
};

Look& look() {
    static Look shared;
    return shared;
}

// The Game table at the benchmark's screen size, half a second after it opened; false (and
// the benchmark skipped with the reason) when it does not load.
bool openTable(Run& run, benchmark::State& state) {
    if (!run.engine.loadSceneNow("Game")) {
        state.SkipWithError("the Game table does not load");
        return false;
    }
    for (int i = 0; i < 30; ++i) run.engine.frame(kFrame);
    return true;
}

platform::Vec2 screenOf(const benchmark::State& state) {
    return {static_cast<float>(state.range(0)), static_cast<float>(state.range(1))};
}

void BM_DrawGameTable(benchmark::State& state) {
    platform::LogCapture quiet;
    Run run(look().catalog, screenOf(state));
    if (!openTable(run, state)) return;
    platform::draw::SceneRenderer renderer(look().textures, look().text, static_cast<int>(state.range(2)));
    platform::draw::Framebuffer picture;
    for (auto _ : state) {
        renderer.draw(*run.engine.scene(), picture);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
// width, height, drawing threads besides the caller's (-1: as the machine suits)
BENCHMARK(BM_DrawGameTable)
    ->Args({1920, 1080, -1})
    ->Args({1920, 1080, 0})
    ->Args({1280, 720, -1})
    ->Args({1280, 720, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same table with the ball rolling: every frame draws from the ball on again, while the
// table behind it stays kept; or, as the window draws, only where the ball was and is.
void BM_DrawGameTableBallRolling(benchmark::State& state) {
    platform::LogCapture quiet;
    Run run(look().catalog, screenOf(state));
    if (!openTable(run, state)) return;
    platform::GameObject* ball = run.engine.scene()->findWithTag("ball");
    if (!ball) {
        state.SkipWithError("the Game table has no ball");
        return;
    }
    platform::draw::SceneRenderer renderer(look().textures, look().text, static_cast<int>(state.range(2)));
    platform::draw::Framebuffer picture;
    const platform::Vec3 start = ball->transform().position();
    const bool changesOnly = state.range(3) != 0;
    int step = 0;
    for (auto _ : state) {
        ball->transform().setPosition(start + platform::Vec3{0.05f * static_cast<float>(step++ % 100), 0, 0});
        renderer.draw(*run.engine.scene(), picture, changesOnly);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
// width, height, drawing threads besides the caller's, only what changed drawn (1) or all
BENCHMARK(BM_DrawGameTableBallRolling)
    ->Args({1920, 1080, -1, 0})
    ->Args({1920, 1080, 0, 0})
    ->Args({1920, 1080, -1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One frame of the Game table on the GPU path, as the game's own thread spends it: recording
// the draw list, making its triangles, queueing them on the renderer and presenting them,
// where the driver draws (CPU time of this thread). Through SDL's OpenGL renderer
// on the offscreen video driver where there is one (Mesa's software GL, no display needed),
// else through SDL's software renderer; the label says which.
void BM_GpuFrameGameTable(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    platform::LogCapture quiet;
    Run run(look().catalog, {static_cast<float>(w), static_cast<float>(h)});
    if (!run.engine.loadSceneNow("Game")) {
        state.SkipWithError("the Game table does not load");
        return;
    }
    for (int i = 0; i < 30; ++i) run.engine.frame(kFrame);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const bool video = SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_VideoInit("offscreen") == 0;
    SDL_Window* window = video ? SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL) : nullptr;
    SDL_Renderer* target = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Surface* surface = nullptr;
    if (!target) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    if (!target) {
        state.SkipWithError("no SDL renderer");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(target, &info);
        state.SetLabel(info.name ? info.name : "");
        platform::draw::SceneRenderer renderer(look().textures, look().text);
        {
            platform::gpu::GpuRenderer gpu(target, renderer);
            gpu.draw(*run.engine.scene());  // every picture uploaded once, before timing
            SDL_RenderPresent(target);
            // Offscreen, presenting waits for nothing, and a driver that draws on threads of
            // its own queues frame after frame: waiting for each to be drawn keeps the driver
            // at the window's pace, and its memory flat.
            using Finish = void (*)();
            const auto finish = std::string(info.name ? info.name : "").starts_with("opengl")
                                    ? reinterpret_cast<Finish>(SDL_GL_GetProcAddress("glFinish"))
                                    : nullptr;
            for (auto _ : state) {
                // the whole list every time, as when something on the table moves
                gpu.submit(renderer.record(*run.engine.scene()));
                SDL_RenderPresent(target);
                if (finish) finish();
            }
        }
        SDL_DestroyRenderer(target);
    }
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_VideoQuit();
}
// width, height
BENCHMARK(BM_GpuFrameGameTable)->Args({1920, 1080})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

// Everything a start does before the first frame: the content library, textures and fonts
// (made as they are first needed), the engine and its components, the Game table and one
// frame; drawn (as in the window, which makes the table's pictures and the fonts) or not
// (headless without screenshots).
void BM_StartToFirstFrame(benchmark::State& state) {
    const bool drawn = state.range(0) != 0;
    platform::LogCapture quiet;
    for (auto _ : state) {
        content::Library library;
        content::ContentCatalog catalog(library);
        platform::draw::TextureSet textures = content::texturesOf(library);
        platform::draw::TextRenderer text;
        Run run(catalog, {1920, 1080});
        platform::draw::SceneRenderer renderer(textures, text);
        platform::draw::Framebuffer picture;
        if (drawn) run.engine.draw = [&](platform::Scene& s) { renderer.draw(s, picture); };
        if (!run.engine.loadSceneNow("Game")) {
            state.SkipWithError("the Game table does not load");
            return;
        }
        run.engine.frame(kFrame);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
// 0: headless, nothing drawn; 1: the first frame drawn
BENCHMARK(BM_StartToFirstFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Making every picture of the library and turning it into a texture.
void BM_ContentToTextures(benchmark::State& state) {
    for (auto _ : state) {
        content::Library library;
        platform::draw::TextureSet textures = content::texturesOf(library);
        for (const std::string& name : library.imageNames()) benchmark::DoNotOptimize(textures.find(name));
    }
}
BENCHMARK(BM_ContentToTextures)->Unit(benchmark::kMillisecond);

// A minute of a match against the computer, headless, with its own content made as it is
// needed and a picture drawn every second as the screenshots of a scripted run would;
// reports the peak resident memory of the match alone: this program is started again for
// it, running this benchmark and nothing else (measured_run.h).
constexpr const char* kAloneVariable = "TABLEFOOTBALL_BENCH_ALONE";

void playAOneMinuteMatch(benchmark::State& state) {
    content::Library library;
    content::ContentCatalog catalog(library);
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer text;
    Run run(catalog, {1920, 1080}, 0);
    if (!run.engine.loadSceneNow("Game")) {
        state.SkipWithError("the Game table does not load");
        return;
    }
    platform::draw::SceneRenderer renderer(textures, text);
    platform::draw::Framebuffer picture;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        run.engine.frame(kFrame);
        if (frame % 60 == 0) renderer.draw(*run.engine.scene(), picture);
    }
}

void BM_PeakMemoryOfAOneMinuteMatch(benchmark::State& state) {
    platform::LogCapture quiet;
    if (std::getenv(kAloneVariable)) {
        for (auto _ : state) playAOneMinuteMatch(state);
        return;
    }
    double peakMiB = 0;
    for (auto _ : state) {
        std::string error;
        const auto run = benchsupport::runMeasured(
            {std::filesystem::read_symlink("/proc/self/exe").string(), "--benchmark_filter=^BM_PeakMemoryOfAOneMinuteMatch/"},
            {std::string(kAloneVariable) + "=1"}, error);
        if (!run) {
            state.SkipWithError(error.c_str());
            return;
        }
        peakMiB = run->peakKiB / 1024.0;
    }
    state.counters["peak_MiB"] = peakMiB;
}
BENCHMARK(BM_PeakMemoryOfAOneMinuteMatch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
