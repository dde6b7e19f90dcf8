#include "platform/draw/scene_renderer.h"

#include <cmath>

#include "platform/camera.h"
#include "platform/display.h"
#include "platform/draw/draw_context.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace platform::draw {

PixelBox DrawContext::boxOf(float x, float y, float width, float height) const {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    return {px(x), px(static_cast<float>(target.height) - (y + height)), px(x + width),
            px(static_cast<float>(target.height) - y)};
}

SceneRenderer::SceneRenderer(const TextureSet& textures, TextRenderer& text) : textures_(textures), text_(text) {}

const Texture* SceneRenderer::texture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const Texture* t = textures_.find(name)) return t;
    if (reportedMissing_.insert(name).second) log("draw: no texture \"" + name + "\"; drawing its colour alone");
    return nullptr;
}

void SceneRenderer::draw(Scene& scene, Framebuffer& target, const UiState& ui) {
    Vec2 screen = screenSize(scene.engine());
    int w = static_cast<int>(std::lround(screen.x)), h = static_cast<int>(std::lround(screen.y));
    if (target.width != w || target.height != h) target.resize(w, h);
    target.fill(target.box(), pack(0, 0, 0, 255));

    DrawContext ctx{target, *this, screen, scene.engine().time().time};
    if (Camera* camera = Camera::main(scene)) {
        Rect r = camera->pixelRect();
        target.fill(ctx.boxOf(r.x, r.y, r.width, r.height), premultiplied({camera->backgroundColor.r,
                                                                          camera->backgroundColor.g,
                                                                          camera->backgroundColor.b, 1}));
        drawWorld(ctx, scene, *camera);
    }
    drawCanvases(ctx, scene, ui);
    text_.endFrame();
}

}  // namespace platform::draw
