#include "platform/sdl/screen.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/gpu/gpu_renderer.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

namespace {

class SoftwareScreen final : public Screen {
public:
    SoftwareScreen(Window& window, draw::SceneRenderer& renderer) : window_(window), renderer_(renderer) {}
    bool draw(Scene& scene) override {
        // A frame drawn over one not shown yet (a table catching up, a replay at double
        // speed): the first one's changes are shown now, or only the last frame's would be
        // put in the window's order and shown, and the first one's would stay behind.
        if (unshown_) present();
        const bool kept = window_.lendSurface(picture_) && !whole_;
        whole_ = false;
        drawn_ = &renderer_.draw(scene, picture_, kept);
        unshown_ = !drawn_->empty();
        return unshown_;
    }
    void drawWhole() override { whole_ = true; }
    void capture(draw::Framebuffer& picture) override {
        // the window's own surface may hold some of it in the window's order already
        picture.resize(picture_.width(), picture_.height());
        renderer_.drawAgain(picture);
    }
    void present() override {
        window_.present(picture_, drawn_ ? *drawn_ : std::vector<draw::PixelBox>{});
        unshown_ = false;
    }
    void showAgain() override {
        if (window_.presentAgain(picture_)) return;
        window_.lendSurface(picture_);
        renderer_.drawAgain(picture_);
        window_.present(picture_);
        whole_ = true;  // drawn again from the last list, which the renderer takes as untouched
    }
    bool vsync() const override { return window_.vsync(); }

private:
    Window& window_;
    draw::SceneRenderer& renderer_;
    draw::Framebuffer picture_;
    const std::vector<draw::PixelBox>* drawn_ = nullptr;
    bool whole_ = false;
    bool unshown_ = false;
};

class GpuScreen final : public Screen {
public:
    GpuScreen(Window& window, draw::SceneRenderer& renderer)
        : window_(window), gpu_(window.renderer(), renderer), vsync_(window.vsync()) {}
    bool draw(Scene& scene) override {
        clear();
        // a frame with nothing new over one not shown yet draws that one again to be shown
        if (gpu_.draw(scene)) return unshown_ = true;
        if (!whole_ && !unshown_) return false;
        whole_ = false;
        gpu_.drawAgain();
        return unshown_ = true;
    }
    void drawWhole() override { whole_ = true; }
    void capture(draw::Framebuffer& picture) override {
        clear();
        gpu_.drawAgain();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(window_.renderer(), &w, &h);
        picture.resize(w, h);
        SDL_RenderReadPixels(window_.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels().data(),
                             w * static_cast<int>(sizeof(draw::Pixel)));
        for (draw::Pixel& p : picture.pixels()) p |= draw::pack(0, 0, 0, 255);  // the screen is opaque
    }
    void present() override {
        window_.present();
        unshown_ = false;
    }
    void showAgain() override {
        clear();
        gpu_.drawAgain();
        window_.present();
    }
    bool vsync() const override { return vsync_; }

private:
    void clear() {
        SDL_SetRenderDrawColor(window_.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(window_.renderer());
    }
    Window& window_;
    gpu::GpuRenderer gpu_;
    bool vsync_;
    bool whole_ = false;
    bool unshown_ = false;
};

}  // namespace

// Looks for the name anywhere in the text, case included. An empty name, as a renderer without
// OpenGL gives, matches none and returns false.
bool drawsOnTheCpu(const std::string& driver) {
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "SwiftShader"})
        if (driver.find(name) != std::string::npos) return true;
    return false;
}

bool hasGraphicsDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ignored;
    // With the error code, a missing dri folder yields an empty range instead of throwing, and the
    // NVIDIA test still runs.
    for (const auto& entry : std::filesystem::directory_iterator(devices / "dri", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return std::filesystem::exists(devices / "nvidia0", ignored);
#else
    (void)devices;
    return true;
#endif
}

ScreenChoice settledChoice(ScreenChoice choice, const std::filesystem::path& devices) {
    if (choice != ScreenChoice::Automatic || hasGraphicsDevice(devices)) return choice;
    log("window: no graphics device");
    return ScreenChoice::Software;
}

std::unique_ptr<Screen> makeScreen(Window& window, draw::SceneRenderer& renderer, ScreenChoice choice) {
    if (choice == ScreenChoice::Software) {
        log("window: drawing in software");
        return std::make_unique<SoftwareScreen>(window, renderer);
    }
    if (!window.gpuReady()) {
        log("window: the GPU path cannot start (" + window.gpuProblem() + "); drawing in software");
        return std::make_unique<SoftwareScreen>(window, renderer);
    }
    // A driver that rasterises on the CPU spends more of it than the software renderer does.
    if (const std::string driver = window.openGlDriver(); choice == ScreenChoice::Automatic && drawsOnTheCpu(driver)) {
        log("window: the GPU path cannot start (the OpenGL driver " + driver +
            " draws on the CPU); drawing in software");
        return std::make_unique<SoftwareScreen>(window, renderer);
    }
    // Gpu arrives here even with a driver that rasterises on the CPU; only Automatic is turned
    // away for that.
    auto screen = std::make_unique<GpuScreen>(window, renderer);
    log("window: drawing on the GPU with " + window.rendererName() + (screen->vsync() ? ", vsync on" : ", vsync off"));
    return screen;
}

}  // namespace platform::sdl
