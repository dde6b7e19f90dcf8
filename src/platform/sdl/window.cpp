/*
 * Opens the game's window, takes it in and out of full screen, and shows each frame by one of two
 * routes chosen at opening. With an SDL renderer, a software picture goes through a streaming
 * texture; without one, it is drawn on, or copied to, the window's own surface. On the surface
 * route a frame runs lendSurface, drawing, then present, which puts the lent pixels into the
 * surface's order where they stand. inOrder_ ties these steps together: it is null after a new
 * lend, and points at the surface's memory once a whole picture there has been put in order.
 */
#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/sdl/surface_copy.h"
#include "platform/sdl/window_manager.h"

namespace platform::sdl {

namespace {
std::string sizeText(WindowSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
}  // namespace

Result<std::unique_ptr<Window>> Window::open(const WindowSettings& settings) {
    const WindowSize wanted{settings.width, settings.height};
    // Stands as it is when SDL cannot tell the usable area: the size asked for, unshrunk, or 1280
    // x 720 when either side is not positive.
    WindowSize size = wanted.width > 0 && wanted.height > 0 ? wanted : WindowSize{1280, 720};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowSize desktop{usable.w, usable.h};
        size = wanted.width > 0 && wanted.height > 0 ? fitInside(wanted, desktop) : firstWindowSize(desktop);
        if (wanted.width > 0 && !(size == wanted))
            log("window: " + sizeText(wanted) + " does not fit the desktop's " + sizeText(desktop) + "; opening at " +
                sizeText(size));
    }
    const int w = size.width, h = size.height;
    // Full screen comes after, once it is known who makes it.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Owned from here on, so a failing return below destroys whatever was already made; ~Window
    // skips the handles that are still null.
    std::unique_ptr<Window> win(new Window());
    win->windowed_ = size;
    win->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->window_) return Failure(std::string(SDL_GetError()));
    if (settings.gpu) {
        // Tries go from best to least: accelerated with vsync, accelerated without it, then any
        // renderer SDL offers. The reason is noted once both accelerated tries have failed, so the
        // window may still open while gpuReady() is false.
        win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!win->renderer_) win->gpuProblem_ = std::string("no accelerated renderer: ") + SDL_GetError();
    } else {
        // Drawing in software by choice: the picture goes straight onto the window's own
        // surface, shown by the desktop's own means. No SDL renderer is made, so no OpenGL
        // driver is loaded (Mesa's alone is some 100 MiB where it rasterises on the CPU) and
        // no screen-sized texture sits between the picture and the window.
        win->gpuProblem_ = "not asked for";
        // Set before the surface is first fetched, since SDL consults it when it makes the
        // window's surface; otherwise SDL may show that surface through a renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (settings.fullscreen) win->setFullscreen(true);
        // Fetched now so that a window without a usable surface fails to open instead of failing
        // at its first frame. It comes after full screen because a change of size makes SDL
        // replace the surface.
        if (!SDL_GetWindowSurface(win->window_)) return Failure(std::string(SDL_GetError()));
        return win;
    }
    if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, 0);
    if (!win->renderer_) return Failure(std::string(SDL_GetError()));
    SDL_RendererInfo info{};
    // The renderer is asked what it really is, even after an accelerated one was requested. A
    // reason already noted above is kept.
    if (win->gpuProblem_.empty() && SDL_GetRendererInfo(win->renderer_, &info) == 0 && !(info.flags & SDL_RENDERER_ACCELERATED))
        win->gpuProblem_ = std::string("the renderer ") + info.name + " is not accelerated";
    if (settings.fullscreen) win->setFullscreen(true);
    return win;
}

// Goes in the reverse order of making: the texture belongs to the renderer, and destroying the
// renderer first would free the texture under us.
Window::~Window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

Vec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else
        SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::minimised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

bool Window::fullscreen() const {
    // SDL knows nothing of a window that covers the screen by itself, so its flags alone would
    // miss that case. The SDL constant holds two bits, and either one counts.
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggleFullscreen() { setFullscreen(!fullscreen()); }

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) {
        // Must be read before anything changes: once fullscreen() is true, windowedSize() only
        // hands back windowed_ itself.
        windowed_ = windowedSize();
        if (!desktopMakesFullScreen(window_)) {
            cover();
            return;
        }
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // A covering window was never full screen to SDL, so it has to be undone by hand and not
    // through SDL_SetWindowFullscreen.
    if (covering_) {
        uncover();
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // SDL may still take the window for the screen's size when the desktop never changed it.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
}

void Window::cover() {
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // An unknown display falls back to the first one. On failure covering_ stays false and the
    // window is untouched, so a later toggle tries again.
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) != 0) {
        warn(std::string("window: cannot find the screen's size for full screen: ") + SDL_GetError());
        return;
    }
    // Saved before the border goes and the window moves, as uncover() puts the window back at this
    // place.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, screen.x, screen.y);
    SDL_SetWindowSize(window_, screen.w, screen.h);
    SDL_RaiseWindow(window_);
    covering_ = true;
}

void Window::uncover() {
    covering_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
}

WindowSize Window::windowedSize() const {
    // In these states SDL's size is not the one to remember, so the last stored windowed size is
    // given.
    if (fullscreen() || minimised()) return windowed_;
    const Vec2 s = windowSize();
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
}

bool Window::vsync() const {
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

std::string Window::rendererName() const {
    if (!renderer_) return "window surface";
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

std::string Window::openGlDriver() const {
    // A prefix test, so that SDL's OpenGL ES renderers, such as "opengles2", are taken along with
    // "opengl".
    if (rendererName().rfind("opengl", 0) != 0) return {};
    // the renderer's context is current on this thread
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* name = getString ? getString(kRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Needs a renderer; a picture drawn in software is shown by the overload that takes it.
void Window::present() { SDL_RenderPresent(renderer_); }

bool Window::lendSurface(draw::Framebuffer& picture) {
    SDL_Surface* screen = renderer_ ? nullptr : SDL_GetWindowSurface(window_);  // made anew after a resize
    // The picture treats its pixels as one unbroken run, so padded rows rule a surface out. At 4
    // bytes a pixel, a surface 1366 wide must have a pitch of exactly 5464.
    if (screen && orderOf(*screen) != SurfaceOrder::Other && !SDL_MUSTLOCK(screen) &&
        screen->pitch == screen->w * static_cast<int>(sizeof(draw::Pixel))) {
        // Unchanged only if this very memory was also presented since it was lent. The size is
        // compared too, because a new surface can land at the old address with another shape.
        if (picture.lent() && picture.pixels().data() == screen->pixels && inOrder_ == screen->pixels &&
            picture.width() == screen->w && picture.height() == screen->h)
            return true;
        picture.lend(static_cast<draw::Pixel*>(screen->pixels), screen->w, screen->h);
        // Nothing on the new surface is in its order yet, so the next present() converts the whole
        // picture whatever areas it is given.
        inOrder_ = nullptr;
        return false;
    }
    // what it was lent may have gone with an older surface
    if (!picture.lent()) return true;
    picture.resize(picture.width(), picture.height());
    return false;
}

void Window::present(draw::Framebuffer& picture, std::span<const draw::PixelBox> areas) {
    if (picture.width() <= 0 || picture.height() <= 0) return;
    if (renderer_) {
        presentThroughTexture(picture);
        return;
    }
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) {
        warn(std::string("window: cannot reach the window's surface: ") + SDL_GetError());
        return;
    }
    // A picture with its own pixels keeps our layout and is copied whole; the areas matter only
    // for a lent one.
    if (!picture.lent()) {
        copyOntoSurface(picture, *screen);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    // Drawn on a surface made anew since, the picture is gone: the next frame draws again.
    if (picture.pixels().data() != screen->pixels) return;
    const SurfaceOrder order = orderOf(*screen);
    // After a new lend, or when no areas are given, all pixels are taken as freshly drawn in our
    // layout. Otherwise only the areas are: the rest is already in the surface's order, and where
    // red and blue differ a second pass would swap them back. For the same reason the areas must
    // not overlap.
    if (inOrder_ != screen->pixels || areas.empty()) {
        putInOrder(picture.pixels(), order);
        inOrder_ = picture.pixels().data();
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const draw::PixelBox& area : areas) {
        // Clipped so that the row spans stay inside the picture: on one 640 wide, an area from x
        // 600 to 700 becomes 600 to 640, and its row 2 starts at pixel 2 * 640 + 600 = 1880 and
        // runs for 40.
        const draw::PixelBox a = area.intersect(picture.box());
        if (a.empty()) continue;
        for (int y = a.y0; y < a.y1; ++y)
            putInOrder(picture.pixels().subspan(static_cast<std::size_t>(y) * picture.width() + a.x0,
                                                static_cast<std::size_t>(a.x1 - a.x0)),
                       order);
        rects.push_back({a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0});
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

bool Window::presentAgain(draw::Framebuffer& picture) {
    // A lent picture already stands in the surface's order, and present() without areas would
    // reorder it again, so below the window is only updated. The other kinds can simply be
    // presented once more.
    if (renderer_ || !picture.lent()) {
        present(picture);
        return true;
    }
    // fails once the window has a new surface to be fetched
    return picture.pixels().data() == inOrder_ && SDL_UpdateWindowSurface(window_) == 0;
}

draw::Framebuffer Window::surfacePicture() const {
    draw::Framebuffer picture;
    SDL_Surface* screen = renderer_ ? nullptr : SDL_GetWindowSurface(window_);
    if (!screen) return picture;
    picture.resize(screen->w, screen->h);
    // SDL converts from the surface's own format and pitch, so this also serves surfaces that
    // lendSurface() turns down.
    SDL_ConvertPixels(screen->w, screen->h, screen->format->format, screen->pixels, screen->pitch,
                      SDL_PIXELFORMAT_RGBA32, picture.pixels().data(), screen->w * static_cast<int>(sizeof(draw::Pixel)));
    return picture;
}

void Window::copyOntoSurface(const draw::Framebuffer& picture, SDL_Surface& screen) {
    if (copyToSurface(picture, screen)) return;
    // Another layout, or a resize that has not reached the picture yet: SDL converts,
    // and scales, from a view of the picture's pixels.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<draw::Pixel*>(picture.pixels().data()), picture.width(), picture.height(), 32,
        picture.width() * static_cast<int>(sizeof(draw::Pixel)), SDL_PIXELFORMAT_RGBA32);
    if (!view) {
        warn(std::string("window: cannot show the picture: ") + SDL_GetError());
        return;
    }
    // A surface with alpha blends by default, which would mix the picture with what the surface
    // held before; it has to replace it.
    SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(view, nullptr, &screen, nullptr);
    // Frees only the view; the pixels still belong to the picture.
    SDL_FreeSurface(view);
}

void Window::presentThroughTexture(const draw::Framebuffer& picture) {
    if (!texture_ || textureWidth_ != picture.width() || textureHeight_ != picture.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // On failure texture_ is left null, so the next frame tries again instead of using the
        // destroyed one.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, picture.width(),
                                     picture.height());
        if (!texture_) {
            warn(std::string("window: cannot make the screen texture: ") + SDL_GetError());
            return;
        }
        textureWidth_ = picture.width();
        textureHeight_ = picture.height();
    }
    SDL_UpdateTexture(texture_, nullptr, picture.pixels().data(), picture.width() * static_cast<int>(sizeof(draw::Pixel)));
    SDL_RenderClear(renderer_);
    // With no rectangles given, the texture is stretched over the whole output, so a picture of
    // another size still fills the window.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform::sdl
