#pragma once
// The game's window: resizable, optionally full screen. Asked for the GPU, it has an SDL
// renderer that the GPU path draws with, or that shows the software renderer's picture
// through one streaming texture when the GPU path cannot start. Asked for software, it has
// no renderer and the picture is drawn on the window's own surface. Sizes are in
// drawable pixels, which differ from window points on high-density screens.
//
// Full screen is the desktop's where it makes windows full screen (window_manager.h); on a
// bare X server the window covers the screen itself, without its border, and goes back to its
// size and place after. Either way the window is the size SDL says it is, so the picture is
// drawn at the window's real size after every change.
#include <memory>
#include <span>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/draw/framebuffer.h"
#include "platform/sdl/window_size.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform::sdl {

struct WindowSettings {
    std::string title;
    // In window points; shrunk, keeping its shape, when the desktop is smaller. 0 x 0: the
    // largest 16:9 window the desktop's usable area holds (window_size.h).
    int width = 0, height = 0;
    bool fullscreen = false;
    bool gpu = true;  // ask for an accelerated renderer presenting with vsync; false: no renderer
};

class Window {
public:
    // Needs a started Video; fails with SDL's reason when no window can be opened.
    static Result<std::unique_ptr<Window>> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Vec2 drawableSize() const;
    Vec2 windowSize() const;  // in window points, as mouse positions are given
    bool minimised() const;
    bool fullscreen() const;
    void toggleFullscreen();
    void setFullscreen(bool on);
    // The size it has, or had before it went full screen: what a window opened next time
    // should be, in window points.
    WindowSize windowedSize() const;

    // Opened for software drawing, the window lends its own surface to the picture to draw
    // on, when the surface's layout takes our pixels (32 bits, red and blue either way round,
    // rows without padding): the frame is drawn where it is shown, with no copy of the
    // screen in between. Otherwise the picture keeps pixels of its own (or takes them back
    // from a surface lent before) and is copied when presented. True when the picture still
    // holds what it held when last presented (the same surface, or its own pixels).
    bool lendSurface(draw::Framebuffer& picture);
    // Shows the software renderer's picture, of which only `areas` were drawn since it was
    // last presented (all of it when none are given). What was drawn on the surface is put
    // in the surface's order where it stands, so it holds the window's order afterwards.
    void present(draw::Framebuffer& picture, std::span<const draw::PixelBox> areas = {});
    // Shows the picture last presented once more; false when it was drawn on a surface the
    // window has made anew since (a resize), the picture having gone with the old one.
    bool presentAgain(draw::Framebuffer& picture);
    // Shows what was drawn with renderer().
    void present();
    // What the window's surface holds now, in our layout; empty with a renderer. Fetching the
    // surface makes it anew after a resize.
    draw::Framebuffer surfacePicture() const;

    // Null when the window was opened for software drawing.
    SDL_Renderer* renderer() const { return renderer_; }
    // The GPU path can draw with renderer(); else gpuProblem() says why not.
    bool gpuReady() const { return gpuProblem_.empty(); }
    const std::string& gpuProblem() const { return gpuProblem_; }
    bool vsync() const;
    std::string rendererName() const;
    // The OpenGL driver's own name (GL_RENDERER) when the renderer draws with OpenGL, else empty.
    std::string openGlDriver() const;

private:
    Window() = default;
    void copyOntoSurface(const draw::Framebuffer& picture, SDL_Surface& screen);
    void presentThroughTexture(const draw::Framebuffer& picture);
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The surface memory that holds a presented picture in the surface's order already.
    const draw::Pixel* inOrder_ = nullptr;
    void cover();
    void uncover();
    std::string gpuProblem_;
    WindowSize windowed_;
    int windowedX_ = 0, windowedY_ = 0;  // where the window stood before it covered the screen
    bool covering_ = false;  // full screen by covering the screen, the desktop not doing it
};

}  // namespace platform::sdl
