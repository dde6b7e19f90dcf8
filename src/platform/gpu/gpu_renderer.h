#pragma once
// Draws a scene on the GPU through an SDL renderer: the software renderer records what to
// draw (bars, the world through the camera in depth order, the canvases; see
// scene_renderer.h), and every recorded command becomes textured, coloured triangles
// queued with SDL_RenderGeometry, in the same order, so both paths draw the same picture.
// Consecutive commands with the same texture and clip go to the GPU in one call.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/draw/draw_context.h"
#include "platform/draw/scene_renderer.h"
#include "platform/gpu/meshes.h"
#include "platform/gpu/textures.h"

namespace platform {
class Scene;
}

namespace platform::gpu {

class GpuRenderer {
public:
    // The renderer must outlive this; its output size should be the engine's screen size.
    GpuRenderer(SDL_Renderer* target, draw::SceneRenderer& scenes);
    GpuRenderer(const GpuRenderer&) = delete;
    GpuRenderer& operator=(const GpuRenderer&) = delete;

    // Records the scene and, when its picture differs from the one drawn last, queues its
    // triangles and ends the frame; presenting is the caller's. False when nothing was queued.
    bool draw(Scene& scene);
    // Queues the last frame's triangles again (the screen's contents are lost once presented),
    // nothing having been recorded since.
    void drawAgain();
    // Queues recorded commands and ends the frame.
    void submit(const std::vector<draw::DrawCommand>& commands);

    const Backend& backend() const { return backend_; }
    const GpuTextures& textures() const { return textures_; }

private:
    SDL_Renderer* target_;
    draw::SceneRenderer& scenes_;
    Backend backend_;
    MeshBuilder mesh_;
    GpuTextures textures_;
    // what the triangles in mesh_ are drawn with
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_;
    std::optional<draw::PixelBox> batchClip_;
    std::optional<draw::PixelBox> appliedClip_;
    bool clipApplied_ = false;

    const std::vector<draw::DrawCommand>* last_ = nullptr;
    std::uint64_t texturesSeen_ = 0;  // the texture set's generation the uploads are of

    void queue(const std::vector<draw::DrawCommand>& commands);
    void batch(SDL_Texture* texture, std::optional<draw::PixelBox> clip, bool added = false);
    void flush();
    void quad(const draw::DrawCommand& c);
    void sphere(const draw::DrawCommand& c);
};

}  // namespace platform::gpu
