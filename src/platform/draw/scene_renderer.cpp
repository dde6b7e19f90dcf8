/*
 * Records a scene as a list of draw commands and paints that list, redoing just what differs from
 * the list drawn last. Recording fills commands_; drawing compares it with drawn_ for the areas to
 * repaint, lets the background cache choose how many leading commands to hold as a finished
 * picture, and plans culling for the rest. Horizontal bands then paint in parallel from those
 * settled plans. drawn_ is replaced after the bands finish, because the comparison and the
 * background plan both need the previous list.
 */
#include "platform/draw/scene_renderer.h"

#include <cmath>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/draw/changes.h"
#include "platform/draw/draw_context.h"
#include "platform/ui/camera.h"
#include "platform/ui/pointer.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace platform::draw {

// Input has y upward from the bottom edge, rows run downward, so the top row comes from y +
// height: in a 720-row frame, y = 100 and height = 50 give rows 570 to 620. Edges are rounded
// rather than sizes, so rectangles sharing an edge meet without a gap.
PixelBox DrawContext::boxOf(float x, float y, float width, float height) const {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    return {px(x), px(static_cast<float>(frame.y1) - (y + height)), px(x + width),
            px(static_cast<float>(frame.y1) - y)};
}

// A quad receives its clip and the part separately, since its shape is worked out for the whole
// quad; fills and ribbons just take the intersection.
void execute(Framebuffer& target, const DrawCommand& c, PixelBox part) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill: target.fill(c.clip.intersect(part), c.colour); break;
        case DrawCommand::Kind::Quad: drawQuad(target, c.clip, c.quad, c.paint, part); break;
        case DrawCommand::Kind::Ribbon: drawRibbon(target, c.clip.intersect(part), c.ribbon); break;
    }
}

SceneRenderer::SceneRenderer(TextureSet& textures, TextRenderer& text, int workers)
    : textures_(textures), text_(text), bands_(workers < 0 ? BandPool::defaultWorkers() : workers) {}

SceneRenderer::~SceneRenderer() = default;

// The lookup comes before the check for earlier reports, so a name already warned about is still
// drawn once the set can find it. An empty name means no picture and gives no warning.
const Texture* SceneRenderer::texture(const std::string& name) {
    if (name.empty()) return nullptr;
    if (const Texture* t = textures_.find(name)) return t;
    if (reportedMissing_.insert(name).second) warn("draw: no texture \"" + name + "\"; drawing its colour alone");
    return nullptr;
}

void SceneRenderer::prepare(const Scene& scene) {
    TextureSet::Names names;
    auto name = [&names](const std::string& n) {
        if (!n.empty()) names.insert(n);
    };
    for (const auto& object : scene.objects()) {
        // A material without a main texture is known by its own reference name instead.
        if (const auto* r = object->getComponent<Renderer>())
            name(r->material.mainTexture.empty() ? r->material.ref.name : r->material.mainTexture.name);
        // A button's default picture is needed just when the object has no image of its own.
        if (const auto* image = object->getComponent<UIImage>()) name(image->texture.name);
        else if (object->getComponent<UIButton>()) name("button");
    }
    // the pictures left behind go first, so that the page's own are made in their room
    textures_.keepOnly(names);
    for (const std::string& n : names) textures_.find(n);
}

const std::vector<DrawCommand>& SceneRenderer::record(Scene& scene) {
    // Runs before the generation check below, so a generation change caused by letting pictures go
    // is noticed in this same call.
    if (scene.engine().scenesLoaded() != preparedLoad_) {
        preparedLoad_ = scene.engine().scenesLoaded();
        prepare(scene);
    }
    // Commands compare textures by address, and a new texture may land where a freed one was.
    // Emptying drawn_ prevents such a false match and makes draw() repaint the whole frame.
    if (textures_.generation() != texturesSeen_) {
        texturesSeen_ = textures_.generation();
        background_.forget();
        drawn_.clear();  // it may name pictures that are gone
    }
    Vec2 screen = screenSize(scene.engine());
    const PixelBox frame{0, 0, static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    const int w = frame.x1, h = frame.y1;

    const UITextField* field = focusedField(scene);
    const UiState ui{heldButton(scene), field ? &field->gameObject() : nullptr, hoveredButton(scene)};
    commands_.clear();
    DrawContext ctx{frame, *this, screen, scene.engine().time().time, commands_};
    Camera* camera = Camera::main(scene);
    PixelBox view{};
    if (camera) {
        Rect r = camera->pixelRect();
        view = ctx.boxOf(r.x, r.y, r.width, r.height).intersect(frame);
    }
    // black bars around the camera's viewport, or all black without a camera
    const Pixel black = pack(0, 0, 0, 255);
    if (view.empty()) {
        ctx.fill(frame, black);
    } else {
        // The top and bottom bars span the full width and the side bars just the view's rows, so
        // none overlap. In a 1600x1200 frame with the view at rows 150 to 1050, the bars take rows
        // 0 to 150 and 1050 to 1200, and both side boxes are empty.
        ctx.fill({0, 0, w, view.y0}, black);
        ctx.fill({0, view.y1, w, h}, black);
        ctx.fill({0, view.y0, view.x0, view.y1}, black);
        ctx.fill({view.x1, view.y0, w, view.y1}, black);
        Color bg = camera->backgroundColor;
        // Alpha is forced to 1 so that nothing left in the target shows through the background.
        ctx.fill(view, premultiplied({bg.r, bg.g, bg.b, 1}));
        drawWorld(ctx, scene, *camera, ui);
    }
    // Canvases are drawn even when there is no camera.
    drawCanvases(ctx, scene, ui);
    if (!note_.empty()) drawCornerNote(ctx, note_);
    return commands_;
}

// Shares drawn_ with draw(), so a target later passed to draw() as kept must hold the picture of
// the list returned here.
const std::vector<DrawCommand>* SceneRenderer::recordChange(Scene& scene) {
    record(scene);
    const Vec2 screen = screenSize(scene.engine());
    const PixelBox frame{0, 0, static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y))};
    if (frame == drawnFrame_ && commands_ == drawn_) return nullptr;
    drawn_ = commands_;
    drawnFrame_ = frame;
    return &commands_;
}

const std::vector<PixelBox>& SceneRenderer::draw(Scene& scene, Framebuffer& target, bool kept) {
    record(scene);
    Vec2 screen = screenSize(scene.engine());
    int w = static_cast<int>(std::lround(screen.x)), h = static_cast<int>(std::lround(screen.y));
    // After a resize the old pixels no longer stand for the last frame, whatever the caller said.
    if (target.width() != w || target.height() != h) {
        target.resize(w, h);
        kept = false;
    }
    const PixelBox frame = target.box();
    areas_.clear();
    if (kept && frame == drawnFrame_ && !drawn_.empty()) {
        changedAreas(drawn_, commands_, frame, areas_);
        // Leaves before text_.endFrame(), so an unchanged picture does not age the cached texts.
        if (areas_.empty()) return areas_;
    } else {
        areas_.push_back(frame);
    }
    // Answers false for text pictures: endFrame() may free those, while the background outlives
    // single frames.
    const auto plan = background_.plan(commands_, drawn_, w, h, [this](const DrawCommand& c) {
        return !c.paint.texture || !text_.owns(c.paint.texture);
    });
    // A new background is taken from the target itself, so its commands must be painted over the
    // whole frame, not just the changed areas.
    if (plan.redraw) areas_.assign(1, frame);
    // A frame that makes the kept picture draws its commands first, culled only by each
    // other so that the picture is taken whole for whatever is drawn over it in later frames.
    if (plan.redraw) keptCulling_.plan(commands_, 0, plan.kept, frame);
    culling_.plan(commands_, plan.kept, commands_.size(), frame);
    copied_.clear();
    // The background need not be copied where the later commands' covers hide it.
    if (plan.kept > 0 && !plan.redraw) subtract(frame, culling_.covers(), copied_);
    const int bands = bands_.bands();
    bands_.run([&](int band) {
        // Multiplying before dividing makes each band end where the next begins: 10 rows in 4
        // bands give 0-2, 2-5, 5-7 and 7-10. Bands write separate rows, so they need no lock on
        // the target.
        const PixelBox rows{0, h * band / bands, w, h * (band + 1) / bands};
        auto draw = [&](Framebuffer& into, const Culling& culling, std::size_t i, PixelBox area) {
            for (const PixelBox& part : culling.parts(i))
                if (const PixelBox here = part.intersect(area); !here.empty()) execute(into, commands_[i], here);
        };
        if (plan.redraw) {
            for (std::size_t i = 0; i < plan.kept; ++i) draw(target, keptCulling_, i, rows);
            // Must come before the later commands are drawn, or they would become part of the
            // background.
            background_.keep(target, rows);
        }
        for (const PixelBox& drawnArea : areas_) {
            const PixelBox area = drawnArea.intersect(rows);
            if (area.empty()) continue;
            // Puts the background back over the last frame's pixels before the later commands go
            // on top. On a redraw the target already holds it.
            if (!plan.redraw)
                for (const PixelBox& part : copied_) background_.copy(target, part.intersect(area));
            for (std::size_t i = plan.kept; i < commands_.size(); ++i) draw(target, culling_, i, area);
        }
    });
    drawn_ = commands_;
    drawnFrame_ = frame;
    // Comes after all painting, as it may free text pictures. Those recorded for this frame carry
    // the current frame number and survive.
    text_.endFrame();
    return areas_;
}

// Paints the commands in list order without culling or the kept background, so neither needs to
// fit the target's new size.
void SceneRenderer::drawAgain(Framebuffer& target) {
    target.fill(target.box(), pack(0, 0, 0, 255));
    for (const DrawCommand& c : drawn_) execute(target, c, target.box());
}

}  // namespace platform::draw
