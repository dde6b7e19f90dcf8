#pragma once
// Filling shapes into the framebuffer. Coordinates are framebuffer pixels (row 0 at the
// top, pixel centres at +0.5). Edges are smoothed over about one pixel.
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/texture.h"

namespace platform::draw {

// A picture placed as a parallelogram: `origin` is where the picture's top-left corner
// lands, `u` runs along its top edge and `v` down its left edge. Mirrored and turned
// pictures are just other axes.
struct Quad {
    Vec2 origin, u, v;
    friend bool operator==(const Quad&, const Quad&) = default;
};

// What part of the quad is painted, in picture coordinates.
enum class Mask {
    None,            // the whole parallelogram
    Disc,            // the ellipse inside it
    Ring,            // that ellipse less an inner one of `amount` of its size
    Arrow,           // a shaft and a head pointing along u
    FillHorizontal,  // u from 0 to `amount`
    FillRadial,      // clockwise from the top, `amount` of the full turn
    Sphere,          // a lit ball filling the disc inside the quad, its picture wrapped round it
};

// How a sphere's picture is turned: the directions, in the ball's own frame, of the screen's
// right, its up and the way toward the viewer. The picture is wrapped round the ball by
// longitude (u, about the ball's own y axis, from its +z) and latitude (v, from its +y).
struct SphereTurn {
    Vec3 right{1, 0, 0}, up{0, 1, 0}, toViewer{0, 0, -1};
    friend bool operator==(const SphereTurn&, const SphereTurn&) = default;
};

// How the ball is lit at a point of its face (a unit vector: sx right and sy up from its
// centre, sz toward the viewer): its picture times `light` (at most its alpha), plus
// `shine` of white.
struct SphereLight {
    float light, shine;
};
SphereLight sphereLightAt(float sx, float sy, float sz);

// The arrow mask in picture coordinates: a shaft `shaftHalf` either side of the middle up
// to `shaftEnd`, under a head that narrows from the full height at `headStart` to the tip
// at u = 1.
struct ArrowLook {
    float shaftHalf = 0.16f, shaftEnd = 0.62f, headStart = 0.55f;
};
inline constexpr ArrowLook kArrow{};

struct Paint {
    const Texture* texture = nullptr;  // null: the tint alone
    Pixel tint = pack(255, 255, 255, 255);  // premultiplied
    Mask mask = Mask::None;
    float amount = 1;
    SphereTurn sphere{};  // Mask::Sphere only
    friend bool operator==(const Paint&, const Paint&) = default;
};

// Only the pixels inside `part` are written, and they come out as they would if the quad
// were drawn whole (culling draws a quad in the parts that nothing later hides).
void drawQuad(Framebuffer& target, PixelBox clip, const Quad& quad, const Paint& paint,
              PixelBox part = kEverywhere);
// The pixels drawQuad may touch, before clipping.
PixelBox quadReach(const Quad& quad, const Paint& paint);

// A ribbon along a line of points, each with its own half width (pixels) and colour
// (premultiplied); it fades out across its width at the edges.
struct RibbonPoint {
    Vec2 position;
    float halfWidth = 1;
    Pixel colour = 0;
    friend bool operator==(const RibbonPoint&, const RibbonPoint&) = default;
};
void drawRibbon(Framebuffer& target, PixelBox clip, const std::vector<RibbonPoint>& points);
// The pixels drawRibbon may touch, before clipping.
PixelBox ribbonReach(const std::vector<RibbonPoint>& points);

}  // namespace platform::draw
