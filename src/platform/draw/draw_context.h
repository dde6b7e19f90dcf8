#pragma once
// What the world and canvas passes of the scene renderer share while drawing one frame.
#include "platform/draw/framebuffer.h"
#include "platform/draw/scene_renderer.h"
#include "platform/math.h"

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace platform::draw {

struct DrawContext {
    Framebuffer& target;
    SceneRenderer& renderer;
    Vec2 screen;        // screen size in pixels
    double gameTime;    // scaled seconds, for trails

    // Screen point (origin bottom left) to framebuffer point (origin top left).
    Vec2 toTarget(Vec2 screen) const { return {screen.x, static_cast<float>(target.height) - screen.y}; }
    // A screen rectangle (origin bottom left) as whole framebuffer pixels.
    PixelBox boxOf(float x, float y, float width, float height) const;
};

void drawWorld(DrawContext& ctx, Scene& scene, const Camera& camera);
void drawCanvases(DrawContext& ctx, Scene& scene, const UiState& ui);

}  // namespace platform::draw
