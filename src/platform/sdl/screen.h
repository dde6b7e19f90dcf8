#pragma once
// How the window's picture is made: on the GPU, from the software renderer's draw list
// (gpu/gpu_renderer.h), or by the software renderer itself, for machines without a working
// GPU driver or when asked for.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/draw/framebuffer.h"
#include "platform/draw/scene_renderer.h"

namespace platform {
class Scene;
}

namespace platform::sdl {

class Window;

// A frame is drawn only when its picture differs from the one shown (see
// SceneRenderer::recordChange), and in software only where it differs.
class Screen {
public:
    virtual ~Screen() = default;
    // False when the picture is the one drawn last, so there is nothing to present.
    virtual bool draw(Scene& scene) = 0;
    // The next draw draws the whole picture, changed or not (the window was exposed).
    virtual void drawWhole() = 0;
    // The picture drawn last.
    virtual void capture(draw::Framebuffer& picture) = 0;
    // Shows what draw() drew.
    virtual void present() = 0;
    // Shows the last picture again, nothing having been drawn since.
    virtual void showAgain() = 0;
    // Presenting waits for the display's refresh.
    virtual bool vsync() const = 0;
};

// Whether an OpenGL driver's name (GL_RENDERER) is one of the rasterisers that run on the CPU.
bool drawsOnTheCpu(const std::string& driver);

enum class ScreenChoice {
    Automatic,  // the GPU, unless there is none, the window's renderer cannot draw on one or its driver draws on the CPU
    Gpu,        // the GPU whenever the window's renderer can draw with it
    Software,
};

// Whether the machine shows a graphics device under devices (normally /dev): on Linux a DRM
// node in dri/ or NVIDIA's own nvidia0. Elsewhere it is taken as there.
bool hasGraphicsDevice(const std::filesystem::path& devices);

// Automatic on a machine without a graphics device (a virtual machine, a container, a
// virtual display) is Software, settled before any OpenGL driver is loaded: the only one
// there could be draws on the CPU, and loading it costs some 100 MiB.
ScreenChoice settledChoice(ScreenChoice choice, const std::filesystem::path& devices = "/dev");

// The path chosen, when the window's renderer allows it, else the software one. Logs which,
// in one line; falling back says why.
std::unique_ptr<Screen> makeScreen(Window& window, draw::SceneRenderer& renderer, ScreenChoice choice);

}  // namespace platform::sdl
