// tablefootball: opens the game in a window, or runs it headless for scripted sessions.
#include <iostream>
#include <memory>

#include "app/game.h"
#include "app/online_commands.h"
#include "app/online_session.h"
#include "app/options.h"
#include "app/paths.h"
#include "app/presentation.h"
#include "app/replay_run.h"
#include "app/script_commands.h"
#include "app/session_log.h"
#include "app/window_memory.h"
#include "frontend/app_info.h"
#include "frontend/register.h"
#include "match/replay_recorder.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/display.h"
#include "platform/core/log.h"
#include "platform/headless/script.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/mixer_device.h"
#include "platform/sdl/video.h"
#include "platform/sdl/window.h"
#include "platform/ui/text_measure.h"

namespace {

// A name other than "software" or "gpu" falls through to Automatic; no error is raised here.
platform::sdl::ScreenChoice screenChoice(const app::Options& options) {
    if (options.renderer == "software") return platform::sdl::ScreenChoice::Software;
    return options.renderer == "gpu" ? platform::sdl::ScreenChoice::Gpu : platform::sdl::ScreenChoice::Automatic;
}

// The catalogue the scene loader checks content names against, and the text widths a click in
// a text field is measured with, shared by both backends.
[[nodiscard]] platform::Services::Provision prepare(app::Game& game, app::Presentation& look) {
    // The caller has to keep the returned provision in a variable: the text measure is provided
    // only as long as it lives. Both arguments must outlive it, which is why the callers declare
    // look first, then the game, then the provision.
    game.engine().setCatalog(&look.catalog);
    return game.engine().services().provide<platform::TextMeasure>(look.text);
}

// Headless runs write the whole log to stderr.
app::Logs headlessLogs(const app::Options& options) { return {platform::LogLevel::Info, {}, options.logFile}; }

// Every match played is kept in the data folder's replays/.
Drovane::ReplayRecorder recordMatches(app::Game& game, const app::Options& options) {
    return {game.engine(), game.store(), app::dataDirectory(options.dataDir) / "replays", Drovane::versionText()};
}

// Plays a recorded match without a window. The game is built from the options prepared with the
// recording, while the display size still comes from the command line. No ReplayRecorder is made
// here, so playing a replay does not record it again.
int replayHeadless(const app::Options& options) {
    app::Logs logs = headlessLogs(options);
    auto replay = app::prepareReplay(options);
    // Checked before the presentation and the game are built, so an unreadable recording ends the
    // run early with its own exit code.
    if (!replay) return app::kReplayUnreadable;
    app::Presentation look;
    platform::Display display{{static_cast<float>(options.width), static_cast<float>(options.height)}};
    app::Game game(replay->gameOptions);
    const auto measured = prepare(game, look);
    // Locals are destroyed in reverse order: this provision goes first, then the game, then the
    // display it points to. Moving display below game would leave the engine with a service that
    // is already gone.
    const auto shown = game.engine().services().provide(display);
    return app::replayHeadless(game, options.replay, std::move(replay->recording));
}

// Runs a script, or the first scene for a set time, and returns the exit code. The services and
// the script commands are in place before either begins, because the script may use any of them
// from its first line.
int runHeadless(const app::Options& options) {
    if (!options.replay.empty()) return replayHeadless(options);
    app::Logs logs = headlessLogs(options);
    app::Presentation look;
    platform::Display display{{static_cast<float>(options.width), static_cast<float>(options.height)}};
    app::Game game(options);
    const auto measured = prepare(game, look);
    platform::Engine& engine = game.engine();
    const auto shown = engine.services().provide(display);
    // Sounds are recorded, for the scripts to check what was heard.
    platform::AudioRecorder audio(engine.time(), [&look](const std::string& clip) {
        return look.library.clipSeconds(clip);
    });
    // One recorder is provided under two types: as the AudioDevice that sounds are played on, and
    // below as itself, so that what was played can be looked up.
    const auto played = engine.services().provide<platform::AudioDevice>(audio);
    const auto recorded = engine.services().provide(audio);
    Drovane::ReplayRecorder recorder = recordMatches(game, options);
    platform::headless::ScriptRunner runner(engine);
    platform::headless::addEngineCommands(runner);
    platform::headless::addPointerCommands(runner);
    platform::headless::addObjectCommands(runner);
    app::addStoreCommands(runner, game.store());
    // The fake device is there to dereference because main comes here only with the headless
    // option, the same option that makes Game create it.
    platform::headless::addDeviceCommands(runner, *game.fakeDevice());
    platform::headless::addFlowCommands(runner);
    platform::headless::addNetworkCommands(runner, game.http());
    app::addScreenshotCommand(runner, look.shots);
    app::OnlineSession online(engine, game.store(), game.http(), true);
    const auto onlineProvided = engine.services().provide(online);
    app::addOnlineCommands(runner, online);

    int code = 0;
    // With a script, the first scene is not opened here, and neither the seconds option nor the
    // screenshot delay is used.
    if (!options.script.empty()) {
        code = runner.runFile(options.script, std::cerr);
    } else {
        std::string first = app::firstSceneId(engine.scenesDir());
        if (auto loaded = engine.loadSceneNow(first); !loaded) {
            std::cerr << "tablefootball: cannot open the first scene: " << loaded.error() << "\n";
            return 1;
        }
        // A wanted screenshot replaces the run length: with seconds 10 and a screenshot after 3,
        // the game runs 3 seconds and the picture is taken then.
        runner.seconds(options.screenshot.empty() ? options.seconds : options.screenshotAfter);
    }
    // A failed script skips the picture, so its own exit code is what the caller sees. After a
    // good run, a picture that cannot be saved turns 0 into 1.
    if (!options.screenshot.empty() && code == 0) {
        if (auto saved = look.shots.save(engine, options.screenshot); !saved) {
            std::cerr << "tablefootball: screenshot: " << saved.error() << "\n";
            code = 1;
        }
    }
    return code;
}

// The windowed counterpart of replayHeadless: it makes its own game from the recording's options,
// but shares the window, the sound and the presentation that runWindow opened.
int replayWindow(const app::Options& options, app::Presentation& look, platform::sdl::Window& window,
                 platform::Display& display, platform::sdl::MixerDevice* audio, platform::sdl::ScreenChoice choice) {
    auto toPlay = app::prepareReplay(options);
    if (!toPlay) return app::kReplayUnreadable;
    app::Game game(toPlay->gameOptions);
    const auto measured = prepare(game, look);
    platform::Engine& engine = game.engine();
    const auto shown = engine.services().provide(display);
    // Declared outside the if so that the service lasts as long as the run; without sound it stays
    // empty and no AudioDevice is provided.
    platform::Services::Provision played;
    if (audio) played = engine.services().provide<platform::AudioDevice>(*audio);
    app::WindowReplay replay(game, std::move(toPlay->recording),
                             [&look](std::vector<std::string> lines) { look.renderer.setCornerNote(std::move(lines)); });
    // A recording that could be read but cannot be started ends with the same exit code as an
    // unreadable one.
    if (auto started = replay.start(); !started) {
        std::cerr << "tablefootball: replay: " << options.replay << ": " << started.error() << "\n";
        return app::kReplayUnreadable;
    }
    // The function in the options passes the input and time step it is given on to the replay.
    // Ordinary play leaves that place empty. It holds a reference to replay, which lives until
    // runDesktop has returned.
    return platform::sdl::runDesktop(
        engine, window, display, look.renderer, audio,
        {options.screenshot, options.screenshotAfter,
         [&replay](const platform::Input& controls, double dt) { replay.drive(controls, dt); }, choice});
}

int runInWindow(const app::Options& options, app::Presentation& look, platform::sdl::Window& window,
                platform::sdl::MixerDevice* audio, platform::sdl::ScreenChoice choice);

// Opens what a windowed run needs, in order: log, presentation, video, sound, window. Without
// video or a window the run ends with 2; without sound or a readable window memory it goes on.
// What is opened here outlives the game, which is built and destroyed inside runInWindow.
int runWindow(const app::Options& options) {
    // Chosen before the logs are opened because two writers share the path: the log itself, and
    // the redirected stderr while the sound device is being opened.
    const std::filesystem::path sessionLog = app::newSessionLog(app::dataDirectory(options.dataDir) / "logs");
    app::Logs logs(options.verbose ? platform::LogLevel::Info : platform::LogLevel::Warning, sessionLog,
                   options.logFile);
    platform::sdl::keepComposeTableIn(app::dataDirectory(options.dataDir) / "cache");
    app::Presentation look;
    // Finding and opening the fonts takes about as long as the desktop takes to start its
    // video; the two go on side by side.
    look.text.openSoon();
    // Declared before the window, and so destroyed after it.
    platform::sdl::Video video;
    if (!video.ok()) {
        std::cerr << "tablefootball: no display to open a window on (" << video.error()
                  << "); run it on a desktop, on a virtual display (xvfb-run -a tablefootball), or without a "
                     "window: tablefootball --headless [--script FILE] (see --help)\n";
        return 2;
    }
    // The lambda is called on the spot, so that the redirection lasts only while the device is
    // being opened and later messages reach stderr again.
    auto sound = [&] {
        // The sound system writes its probing of devices that are not there straight to
        // stderr; it goes to the session's file, where the failure itself is logged too.
        app::StderrInto quiet(options.verbose ? std::filesystem::path() : sessionLog);
        return platform::sdl::MixerDevice::open(
            [&look](const std::string& name) { return content::takeClipSamples(look.library, name); },
            content::Clip{}.sampleRate);
    }();
    if (!sound) platform::warn("audio: no sound output (" + sound.error() + "); playing silently");
    // Null stands for silent play; the functions below test the pointer before they provide an
    // AudioDevice.
    const std::unique_ptr<platform::sdl::MixerDevice> audio = sound ? std::move(sound).value() : nullptr;
    // The size and full-screen state the window was last left in, unless --window says.
    const std::filesystem::path memoryFile = app::windowMemoryFile(app::dataDirectory(options.dataDir));
    // Three outcomes: an error when the file cannot be used, an empty optional when there is
    // nothing remembered, or a size and state. The first gets a warning, and value_or then folds
    // it into the second.
    const auto remembered = app::readWindowMemory(memoryFile);
    if (!remembered) platform::warn("window: " + memoryFile.string() + ": " + remembered.error() + "; not used");
    const std::optional<app::WindowMemory> memory = remembered.value_or(std::nullopt);
    // Both stay 0 when neither the command line nor the memory gives a size, and Window::open
    // receives them like that.
    int width = 0, height = 0;
    bool fullscreen = options.fullscreen;
    // A size from the command line sets the whole memory aside, its full-screen state too. A
    // window last left in full screen therefore opens windowed with --window, unless full screen
    // is also asked for.
    if (options.windowGiven) {
        width = options.width;
        height = options.height;
    } else if (memory) {
        width = memory->width;
        height = memory->height;
        fullscreen = fullscreen || memory->fullscreen;
    }
    // Settled before the window is opened, because the window's last setting depends on whether
    // drawing is done in software. The same choice is then handed on to the run.
    const platform::sdl::ScreenChoice choice = platform::sdl::settledChoice(screenChoice(options));
    auto opened = platform::sdl::Window::open({Drovane::productName() + " " + Drovane::versionText(), width, height,
                                               fullscreen, choice != platform::sdl::ScreenChoice::Software});
    if (!opened) {
        std::cerr << "tablefootball: cannot open a window: " << opened.error() << "\n";
        return 2;
    }
    const std::unique_ptr<platform::sdl::Window> window = std::move(opened).value();
    const int code = runInWindow(options, look, *window, audio.get(), choice);
    // Read after the game has ended but while the window still exists, so that it is the final
    // size that is kept.
    const platform::sdl::WindowSize last = window->windowedSize();
    // A failure here only warns: the exit code remains that of the run.
    if (auto kept = app::writeWindowMemory(memoryFile, {last.width, last.height, window->fullscreen()}); !kept)
        platform::warn("window: the window's size is not remembered: " + kept.error());
    return code;
}

// The first scene, or a replay, in the open window, until it closes.
int runInWindow(const app::Options& options, app::Presentation& look, platform::sdl::Window& window,
                platform::sdl::MixerDevice* audio, platform::sdl::ScreenChoice choice) {
    // The size comes from the open window, not from the options, since the remembered or default
    // size may differ from what the command line says.
    platform::Display display{window.drawableSize()};
    // Branches off before a game is built, because a replay needs one made from its own options.
    if (!options.replay.empty()) return replayWindow(options, look, window, display, audio, choice);

    app::Game game(options);
    const auto measured = prepare(game, look);
    platform::Engine& engine = game.engine();
    const auto shown = engine.services().provide(display);
    platform::Services::Provision played;
    if (audio) played = engine.services().provide<platform::AudioDevice>(*audio);
    // Made before the first scene is loaded, so that the recorder is already there when play
    // begins.
    Drovane::ReplayRecorder recorder = recordMatches(game, options);
    app::OnlineSession online(engine, game.store(), game.http(), false);
    const auto onlineProvided = engine.services().provide(online);
    std::string first = app::firstSceneId(engine.scenesDir());
    if (auto loaded = engine.loadSceneNow(first); !loaded) {
        std::cerr << "tablefootball: cannot open the first scene: " << loaded.error() << "\n";
        return 1;
    }
    return platform::sdl::runDesktop(engine, window, display, look.renderer, audio,
                                     {options.screenshot, options.screenshotAfter, {}, choice});
}

}  // namespace

// Parses the options, checks them and picks the kind of run. Options that cannot be parsed, or
// given files that do not pass the check, end with 2 before any game is built.
int main(int argc, char** argv) {
    auto options = app::parseOptions(argc, argv);
    if (!options) {
        std::cerr << "tablefootball: " << options.error() << "\n" << app::usageText();
        return 2;
    }
    // Answered before the given files are checked, so that help appears even when a path beside it
    // is wrong.
    if (options->help) {
        std::cout << app::usageText();
        return 0;
    }
    if (auto given = app::checkGivenFiles(*options); !given) {
        std::cerr << "tablefootball: " << given.error() << "\n";
        return 2;
    }
    return options->headless ? runHeadless(*options) : runWindow(*options);
}
