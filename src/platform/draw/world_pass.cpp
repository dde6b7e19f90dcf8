// The world pass: every visible Renderer, Trail, TextMesh and canvas hung under a world
// object, through one camera, in sorting order, then farthest first, then scene order.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/draw/draw_context.h"
#include "platform/draw/raster.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"

namespace platform::draw {

namespace {

// Part of a ring left open in the middle, when the ring has no picture of its own.
constexpr float kRingInner = 0.78f;
// A trail is drawn as though this much behind its object, so the object covers its own trail.
constexpr float kTrailBehind = 1e-3f;

// One thing to draw, with its sort keys worked out once before sorting. The component is only
// borrowed: the list lives no longer than one drawWorld call.
struct Item {
    float depth;
    int sortingOrder;
    // How many items were listed before this one, so no two are alike. It settles ties, as
    // std::sort alone may put equal items in a different order.
    std::size_t order;
    Component* component;
};

// Holds references to the context and the camera, so it must not outlive either; drawWorld keeps
// one on its stack for the length of the pass.
class Projector {
public:
    Projector(const DrawContext& ctx, const Camera& camera) : ctx_(ctx), camera_(camera) {}
    // Looks at depth alone, both planes included. A point off to the side still passes, and the
    // clip box cuts what falls outside.
    bool visible(Vec3 world) const {
        float d = camera_.worldToScreenPoint(world).z;
        return d >= camera_.nearClipPlane && d <= camera_.farClipPlane;
    }
    Vec2 operator()(Vec3 world) const {
        Vec3 s = camera_.worldToScreenPoint(world);
        return ctx_.toTarget({s.x, s.y});
    }
    float depth(Vec3 world) const { return camera_.worldToScreenPoint(world).z; }
    // Pixels covered by one world unit at a depth. Orthographic ignores the depth: size 5 in a
    // rect 720 pixels tall gives 720 / 10 = 72. With a 60 degree field of view at depth 10, half
    // the height is about 5.77 units, which gives about 62.
    float pixelsPerUnit(float depth) const {
        Rect r = camera_.pixelRect();
        float halfHeight = camera_.orthographic ? camera_.orthographicSize
                                                : depth * std::tan(camera_.fieldOfView * 0.5f * kDegToRad);
        // A perspective depth of zero or less has no usable scale; 0 avoids dividing by zero or
        // getting a negative size.
        return halfHeight > 0 ? r.height / (2 * halfHeight) : 0;
    }

private:
    const DrawContext& ctx_;
    const Camera& camera_;
};

// The material's main texture wins over its ref. With neither set the result is null, which
// drawRenderer also reads as a sign to shape rings and arrows by mask.
const Texture* textureOf(DrawContext& ctx, const Material& m) {
    if (!m.mainTexture.empty()) return ctx.renderer.texture(m.mainTexture.name);
    if (!m.ref.empty()) return ctx.renderer.texture(m.ref.name);
    return nullptr;
}

// A ball: a square on screen around the projected centre, and the screen's axes in the
// ball's own frame, so the picture turns with the ball but the outline never does.
void drawSphere(DrawContext& ctx, PixelBox clip, const Projector& project, const Camera& camera, Renderer& r) {
    const Transform& t = r.transform();
    const Vec3 centre = t.position();
    // Only the centre is tested, so a ball crossing a clip plane is drawn whole or not at all.
    if (!project.visible(centre)) return;
    const Vec3 scale = t.lossyScale();
    // The largest axis decides, which keeps the outline a circle under uneven scale, and fabs
    // keeps a mirrored axis from giving a negative radius: size 2 with scale (1, -3, 1) has radius
    // 3.
    const float worldRadius =
        r.size.x / 2 * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float radius = worldRadius * project.pixelsPerUnit(project.depth(centre));
    const Vec2 c = project(centre);
    Paint paint;
    paint.texture = textureOf(ctx, r.material);
    paint.tint = premultiplied(r.material.color);
    paint.mask = Mask::Sphere;
    // The conjugate undoes the ball's rotation. Each camera axis is first turned into the world by
    // view, then into the ball's frame by toBall; swapping the two would turn the picture wrongly.
    const Quat toBall = t.rotation().conjugate();
    const Quat view = camera.transform().rotation();
    paint.sphere = {toBall.rotate(view.rotate({1, 0, 0})), toBall.rotate(view.rotate({0, 1, 0})),
                    toBall.rotate(view.rotate({0, 0, -1}))};
    ctx.quad(clip, Quad{{c.x - radius, c.y - radius}, {2 * radius, 0}, {0, 2 * radius}}, paint);
}

void drawRenderer(DrawContext& ctx, PixelBox clip, const Projector& project, const Camera& camera, Renderer& r) {
    if (r.renderShape() == RenderShape::Sphere) {
        drawSphere(ctx, clip, project, camera, r);
        return;
    }
    const Transform& t = r.transform();
    const float hx = r.size.x / 2, hy = r.size.y / 2;
    Vec3 topLeft = t.transformPoint({-hx, hy, 0}), topRight = t.transformPoint({hx, hy, 0}),
         bottomLeft = t.transformPoint({-hx, -hy, 0});
    // Nothing is cut at the clip planes: one corner out of the depth range drops the whole shape.
    if (!project.visible(topLeft) || !project.visible(topRight) || !project.visible(bottomLeft)) return;
    Vec2 o = project(topLeft);
    // The origin and two edges describe a parallelogram, so the fourth corner is never projected;
    // it follows from the other three.
    Quad quad{o, project(topRight) - o, project(bottomLeft) - o};

    Paint paint;
    paint.texture = textureOf(ctx, r.material);
    paint.tint = premultiplied(r.material.color);
    switch (r.renderShape()) {
        case RenderShape::Disc: paint.mask = Mask::Disc; break;
        case RenderShape::Ring:
            // A ring's picture brings its own hole and needs only the round outer edge; without
            // one the mask must cut the hole too.
            paint.mask = paint.texture ? Mask::Disc : Mask::Ring;
            paint.amount = kRingInner;
            break;
        case RenderShape::Arrow: paint.mask = paint.texture ? Mask::None : Mask::Arrow; break;
        case RenderShape::Quad:
        case RenderShape::Mesh:
        case RenderShape::Sphere: break;
    }
    const bool round = r.renderShape() == RenderShape::Disc || r.renderShape() == RenderShape::Ring;
    // A fill of 1 or more keeps the mask chosen above. Anything between 0 and 1 replaces both mask
    // and amount, so a fill of 0.25 overwrites the kRingInner stored for a ring.
    if (round && r.fill < 1) {
        if (r.fill <= 0) return;
        paint.mask = Mask::FillRadial;
        paint.amount = r.fill;
    }
    ctx.quad(clip, quad, paint);
}

// Does not clamp t; drawTrail passes an age already held to 0 to 1. It mixes the colours as given,
// and premultiplying comes afterwards.
Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void drawTrail(DrawContext& ctx, PixelBox clip, const Projector& project, Trail& trail) {
    const auto& points = trail.points();
    // A ribbon needs two points to span, and the age below divides by trail.time.
    if (points.size() < 2 || trail.time <= 0) return;
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(points.size());
    for (const Trail::Point& p : points) {
        if (!project.visible(p.position)) continue;
        // 0 for a point just born, 1 once trail.time has passed: born 0.5 s ago in a 2 s trail
        // gives 0.25, so the width factor is 0.85. At age 1 it is 0.4.
        float age = clamp(static_cast<float>((ctx.gameTime - p.bornAt) / trail.time), 0, 1);
        // the oldest end narrows as it fades, so the ribbon ends in a point rather than a cut
        float half = trail.width * 0.5f * (1 - 0.6f * age) * project.pixelsPerUnit(project.depth(p.position));
        ribbon.push_back({project(p.position), half, premultiplied(lerp(trail.color, trail.endColor, age))});
    }
    ctx.ribbon(clip, std::move(ribbon));
}

// Renders the text at the pixel size its em has on screen, then lays the picture along the
// projected em vectors, so it turns and stretches with the object.
void drawTextMesh(DrawContext& ctx, PixelBox clip, const Projector& project, TextMesh& mesh) {
    if (mesh.text.empty() || mesh.characterSize <= 0) return;
    const Transform& t = mesh.transform();
    Vec3 origin = t.position();
    if (!project.visible(origin)) return;
    Vec2 o = project(origin);
    Vec2 right = project(t.transformPoint({mesh.characterSize, 0, 0})) - o;  // one em, in pixels
    Vec2 up = project(t.transformPoint({0, mesh.characterSize, 0})) - o;
    // Text is rendered at whole sizes: an em of 23.6 pixels asks for 24, while the quad still uses
    // the exact vectors.
    int pixelSize = static_cast<int>(std::lround(up.length()));
    if (pixelSize < 2) return;
    const Texture* picture = ctx.renderer.text().render(mesh.text, fontStyleOf(mesh.font), pixelSize);
    if (!picture) return;
    // The picture's size in ems, to be multiplied by the em vectors: 96 by 30 texels at size 24 is
    // 4 by 1.25.
    const float w = static_cast<float>(picture->width()) / pixelSize, h = static_cast<float>(picture->height()) / pixelSize;

    const std::string& a = mesh.anchor;
    // Offsets in ems from the object's position to the picture's top left corner. Any anchor
    // without a known ending or beginning is centred that way: 4 by 1.25 ems gives ax -2 and ay
    // 0.625.
    float ax = a.ends_with("Left") ? 0 : a.ends_with("Right") ? -w : -w / 2;
    float ay = a.starts_with("upper") ? 0 : a.starts_with("lower") ? h : h / 2;
    Vec2 topLeft = o + right * ax + up * ay;
    Quad quad{topLeft, right * w, up * -h};
    // Upright and unscaled on screen: put texels on pixels, so the glyphs stay sharp.
    if (std::fabs(right.y) < 0.01f && std::fabs(up.x) < 0.01f && right.x > 0 && up.y < 0 &&
        std::fabs(right.x - pixelSize) < 0.5f && std::fabs(up.y + pixelSize) < 0.5f) {
        // The edges take the picture's own size, dropping the small difference between the exact
        // em and the rounded one.
        quad = {{std::round(topLeft.x), std::round(topLeft.y)},
                {static_cast<float>(picture->width()), 0},
                {0, static_cast<float>(picture->height())}};
    }
    ctx.quad(clip, quad, Paint{picture, premultiplied(mesh.color)});
}

}  // namespace

void drawWorld(DrawContext& ctx, Scene& scene, const Camera& camera, const UiState& ui) {
    Projector project(ctx, camera);
    std::vector<Item> items;
    const auto& objects = scene.objects();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& o = *objects[i];
        if (o.destroyed() || !o.activeInHierarchy()) continue;
        // A canvas drawn in the world stands for its whole object: a Renderer, Trail or TextMesh
        // beside it gets no item.
        if (auto* canvas = o.getComponent<Canvas>(); canvas && canvas->enabled() && drawnInWorld(o)) {
            items.push_back({project.depth(o.transform().position()), canvas->sortingOrder, items.size(), canvas});
            continue;
        }
        bool onCanvasChecked = false;
        for (auto& c : o.components()) {
            const auto type = c->type();
            // Types must match exactly, which is what the static_casts here and in the drawing
            // loop rely on.
            if (!c->enabled() || (type != typeid(Renderer) && type != typeid(Trail) && type != typeid(TextMesh))) continue;
            if (!onCanvasChecked) {
                // Asked once per object, and only if it has something to draw. One answer holds
                // for all its components, hence the break.
                if (canvasOf(o)) break;  // drawn by the canvas pass
                onCanvasChecked = true;
            }
            float depth = project.depth(o.transform().position());
            int sorting = 0;
            if (type == typeid(Renderer)) sorting = static_cast<Renderer&>(*c).sortingOrder;
            // A ball at depth 10 has its trail at 10.001, so the trail is drawn first when their
            // sorting orders are equal.
            if (type == typeid(Trail)) depth += kTrailBehind;
            items.push_back({depth, sorting, items.size(), c.get()});
        }
    }
    // The sorting order outweighs depth: (order 0, depth 5), (order 0, depth 10) and (order 1,
    // depth 20) are drawn as depths 10, 5, 20.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });

    Rect r = camera.pixelRect();
    PixelBox clip = ctx.boxOf(r.x, r.y, r.width, r.height);
    for (const Item& item : items) {
        Component& c = *item.component;
        if (c.type() == typeid(Renderer)) drawRenderer(ctx, clip, project, camera, static_cast<Renderer&>(c));
        else if (c.type() == typeid(Trail)) drawTrail(ctx, clip, project, static_cast<Trail&>(c));
        else if (c.type() == typeid(TextMesh)) drawTextMesh(ctx, clip, project, static_cast<TextMesh&>(c));
        else drawCanvas(ctx, static_cast<Canvas&>(c), ui);
    }
}

}  // namespace platform::draw
