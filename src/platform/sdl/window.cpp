#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/log.h"

namespace platform::sdl {

namespace {
// Room left for the desktop's panels and the window's frame when shrinking to fit.
constexpr float kDesktopShare = 0.92f;
}  // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& error) {
    int w = settings.width, h = settings.height;
    SDL_Rect usable;
    if (!settings.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && (w > usable.w || h > usable.h)) {
        float f = std::min(usable.w * kDesktopShare / w, usable.h * kDesktopShare / h);
        w = static_cast<int>(w * f);
        h = static_cast<int>(h * f);
        log("window: " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
            " does not fit the desktop; opening at " + std::to_string(w) + "x" + std::to_string(h));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<Window> win(new Window());
    win->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    if (settings.gpu) {
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!win->renderer_) win->gpuProblem_ = std::string("no accelerated renderer: ") + SDL_GetError();
    } else {
        win->gpuProblem_ = "not asked for";
    }
    if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, 0);
    if (!win->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (win->gpuProblem_.empty() && SDL_GetRendererInfo(win->renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_ACCELERATED))
        win->gpuProblem_ = std::string("the renderer ") + info.name + " is not accelerated";
    return win;
}

Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::vsync() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string Window::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

void Window::present() { SDL_RenderPresent(renderer_); }

void Window::present(const draw::Framebuffer& picture) {
    if (picture.width <= 0 || picture.height <= 0) return;
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, picture.width,
                                     picture.height);
        if (!texture_) {
            log(std::string("window: cannot make the screen texture: ") + SDL_GetError());
            return;
        }
        textureWidth_ = picture.width;
        textureHeight_ = picture.height;
    }
    SDL_UpdateTexture(texture_, nullptr, picture.pixels.data(), picture.width * static_cast<int>(sizeof(draw::Pixel)));
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
