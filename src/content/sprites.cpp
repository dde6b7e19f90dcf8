/*
 * Draws the small pictures from signed distances: min joins shapes, max cuts one by another, and
 * subtracting a number grows a shape by that many pixels. Pictures are built from back to front,
 * with dark outlines and glows laid before the bright shape that covers their middle. lightSphere
 * is different, as it reads back the pixels already there, so flat colours must be down before it
 * runs. The ball map and the post skip the shapes and compute each pixel directly.
 */
#include "content/sprites.h"

#include "content/raster.h"

namespace content {

namespace {

// Shades the disc at `centre` as a sphere lit from the top left, with a highlight.
void lightSphere(Image& image, Vec2 centre, float radius, float ambient) {
    // The light's direction, very nearly of unit length. Image y grows downward, so the negative
    // ly means from above, and z points at the viewer.
    const float lx = -0.42f, ly = -0.52f, lz = 0.74f;
    forEachPixel(image, around(centre, radius + 1), [&](int x, int y, Vec2 p) {
        float nx = (p.x - centre.x) / radius, ny = (p.y - centre.y) / radius;
        float r2 = nx * nx + ny * ny;
        // Outside the disc there is no surface, and the square root below would be of a negative
        // number.
        if (r2 >= 1.0f) return;
        float nz = std::sqrt(1.0f - r2);
        float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        // This is the z part of the light mirrored about the surface normal, 2(n·l)n - l, so it
        // peaks where the reflection heads straight for the viewer. On the unlit side diffuse is 0
        // and so is s.
        float s = std::max(0.0f, 2 * diffuse * nz - lz), s3 = s * s * s, s6 = s3 * s3, s12 = s6 * s6;
        float specular = s12 * s12;  // s to the 24th: a tight highlight
        Colour c = pixelAt(image, x, y);
        Colour lit = scaled(c, ambient + (1 - ambient) * diffuse);
        // The pixel's own alpha is put back, so a soft edge stays soft.
        setPixel(image, x, y, withAlpha(mix(lit, hex(0xFFFFFF), 0.6f * specular), c.a));
    });
}

// Corners of a regular pentagon, the first in the direction `degrees` and the rest 72 degrees
// apart.
std::array<Vec2, 5> pentagon(Vec2 centre, float radius, float degrees) {
    std::array<Vec2, 5> points;
    for (int i = 0; i < 5; ++i) points[i] = polar(centre, radius, degrees + 72.0f * i);
    return points;
}

}  // namespace

// Paints the ball in layers: white disc, dark patches and seams, then the shading over all of
// them, and last a translucent rim that the shading must not touch.
void drawBall(Image& image, Vec2 centre, float radius) {
    Box box = around(centre, radius);
    auto disc = [&](Vec2 p) { return circleSdf(p, centre, radius); };
    fill(image, box, hex(0xF7F7F7), disc);

    const Colour patch = hex(0x1C1C1C), seam = hex(0x8A8A8A);
    auto middle = pentagon(centre, radius * 0.3f, -90);
    fill(image, around(centre, radius * 0.3f), patch, [&](Vec2 p) { return polygonSdf(p, middle); });
    // The floor keeps seams visible on small balls: radius 60 gives 0.72, but radius 34 would give
    // 0.41 and gets 0.5.
    float seamHalf = std::max(0.5f, radius * 0.012f);
    auto stroke = [&](Vec2 a, Vec2 b) {
        Box reach{std::min(a.x, b.x) - seamHalf, std::min(a.y, b.y) - seamHalf, std::max(a.x, b.x) + seamHalf,
                  std::max(a.y, b.y) + seamHalf};
        fill(image, reach, seam, [&](Vec2 p) { return std::max(segmentSdf(p, a, b, seamHalf), disc(p)); });
    };
    for (int i = 0; i < 5; ++i) {
        float angle = -90.0f + 72.0f * i;
        Vec2 at = polar(centre, radius * 0.86f, angle);
        // Turned by 180 degrees, the patch points a corner at the middle. That corner lies at 0.59
        // of the radius, so the seam ending at 0.6 meets it.
        auto outer = pentagon(at, radius * 0.27f, angle + 180);
        // The patch reaches 1.13 radii from the centre, so max with the disc trims it to the
        // ball's outline.
        fill(image, around(at, radius * 0.27f), patch, [&](Vec2 p) { return std::max(polygonSdf(p, outer), disc(p)); });
        // Seams: from the middle patch out toward this one, and across to the next.
        stroke(polar(centre, radius * 0.3f, angle), polar(centre, radius * 0.6f, angle));
        // The arc's ends lie 10 degrees either side of 36, the halfway direction between two
        // neighbouring patches.
        stroke(polar(centre, radius * 0.66f, angle + 26), polar(centre, radius * 0.66f, angle + 46));
    }
    lightSphere(image, centre, radius, 0.45f);
    fill(image, box, hex(0x303030, 0.8f), [&](Vec2 p) { return ringSdf(p, centre, radius - 0.8f, 0.9f); });
}

Image ballImage() {
    Image image = blankImage(128, 128);
    drawBall(image, {64, 64}, 60);
    return image;
}

Image ballMapImage() {
    // The centres of a stitched ball's 12 pentagons (an icosahedron's corners) and 20
    // hexagons (a dodecahedron's); each texel takes the panel whose centre is nearest.
    constexpr float phi = 1.6180340f, inv = 1 / phi;
    struct Dir {
        float x, y, z;
    };
    std::vector<Dir> pentagons, hexagons;
    auto add = [](std::vector<Dir>& to, float x, float y, float z) {
        // Unit length matters: only then does the dot product below rank panels by angle alone.
        float n = std::sqrt(x * x + y * y + z * z);
        to.push_back({x / n, y / n, z / n});
    };
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi}) {
            add(pentagons, 0, a, b), add(pentagons, a, b, 0), add(pentagons, b, 0, a);
            add(hexagons, 0, a * inv, b), add(hexagons, a * inv, b, 0), add(hexagons, b, 0, a * inv);
        }
    for (float a : {-1.0f, 1.0f})
        for (float b : {-1.0f, 1.0f})
            for (float c : {-1.0f, 1.0f}) add(hexagons, a, b, c);

    Image image = blankImage(256, 128);
    const Colour leather = hex(0xF4F4F2), patch = hex(0x1E1E22), seam = hex(0x9A9A9A);
    for (int y = 0; y < image.height; ++y) {
        // Rows run from pole to pole and columns once around, so the left and right edges of the
        // map meet.
        const float theta = (y + 0.5f) / image.height * kPi;
        for (int x = 0; x < image.width; ++x) {
            const float lon = ((x + 0.5f) / image.width - 0.5f) * 2 * kPi;
            const Dir d{std::sin(theta) * std::sin(lon), std::cos(theta), std::sin(theta) * std::cos(lon)};
            // Cosines never fall below -1, so -2 loses to the first panel tried.
            float best = -2, second = -2;
            bool bestIsPentagon = false;
            for (const auto* panels : {&pentagons, &hexagons})
                for (const Dir& c : *panels) {
                    float k = d.x * c.x + d.y * c.y + d.z * c.z;
                    if (k > best) {
                        // The old winner must move down to second before it is replaced, or the
                        // seam would be measured against the wrong panel.
                        second = best;
                        best = k;
                        bestIsPentagon = panels == &pentagons;
                    } else if (k > second) {
                        second = k;
                    }
                }
            Colour c = bestIsPentagon ? patch : leather;
            // a thin seam where two panels meet, a little wider toward the poles' squeeze
            const float edge = (best - second) / 0.012f;
            // Where the two best panels tie, edge is 0 and the texel is pure seam. A difference of
            // 0.003 gives 0.25, which is three quarters seam.
            if (edge < 1) c = mix(seam, c, edge);
            setPixel(image, x, y, c);
        }
    }
    return image;
}

Image powerArrowImage() {
    Image image = blankImage(256, 64);
    std::array<Vec2, 3> head{{{176, 6}, {250, 32}, {176, 58}}};
    // The shaft ends at x = 182, past the head's back edge at 176, so the joined shape has no gap.
    auto arrow = [&](Vec2 p) { return std::min(boxSdf(p, {96, 32}, {86, 10}, 4), polygonSdf(p, head)); };
    fill(image, wholeOf(image), hex(0x000000, 0.55f), [&](Vec2 p) { return arrow(p) - 2.5f; });
    Colour tail = hex(0xFFE24D), mid = hex(0xFF8A00), tip = hex(0xE53935);
    shade(image, wholeOf(image), [&](Vec2 p) {
        float t = p.x / 256.0f;
        // Two gradients meet at the middle colour: t = 0.25 is halfway from tail to mid, and t =
        // 0.75 halfway from mid to tip.
        Colour c = t < 0.5f ? mix(tail, mid, t * 2) : mix(mid, tip, t * 2 - 1);
        // Brightest at y = 26, a little above the arrow's axis, so it looks lit from above.
        c = scaled(c, 1.15f - 0.3f * std::abs(p.y - 26) / 26);
        return withAlpha(c, 0.95f * coverage(arrow(p)));
    });
    return image;
}

Image aimArrowImage() {
    // A long dotted guide that brightens toward its head: where the unit will go.
    Image image = blankImage(512, 32);
    std::array<Vec2, 3> head{{{452, 3}, {508, 16}, {452, 29}}};
    for (int k = 0; k < 16; ++k) {
        // The last dot is centred at x = 419 and its outline ends near 427, clear of the head at
        // 452.
        Vec2 dot{14.0f + 27.0f * k, 16};
        float r = 4.5f + 0.12f * k;
        fill(image, around(dot, r + 3), hex(0x000000, 0.45f), [&](Vec2 p) { return circleSdf(p, dot, r + 1.8f); });
        fill(image, around(dot, r), hex(0xFFFFFF, 0.8f + 0.0125f * k), [&](Vec2 p) { return circleSdf(p, dot, r); });
    }
    fill(image, wholeOf(image), hex(0x000000, 0.45f), [&](Vec2 p) { return polygonSdf(p, head) - 1.8f; });
    fill(image, wholeOf(image), hex(0xFFFFFF), [&](Vec2 p) { return polygonSdf(p, head); });
    return image;
}

Image powerRingImage() {
    Image image = blankImage(128, 128);
    const Vec2 centre{64, 64};
    shade(image, wholeOf(image), [&](Vec2 p) {
        float d = std::max(0.0f, ringSdf(p, centre, 50, 5));
        // The glow is full on the ring and gone 9 pixels away, both inward and outward. Squaring
        // it leaves a quarter at 4.5 pixels.
        float glow = std::max(0.0f, 1.0f - d / 9.0f);
        return hex(0xFFFFFF, 0.45f * glow * glow);
    });
    fill(image, wholeOf(image), hex(0xFFFFFF, 0.95f), [&](Vec2 p) { return ringSdf(p, centre, 50, 5); });
    return image;
}

Image selectRingImage() {
    Image image = blankImage(128, 128);
    const Vec2 centre{64, 64};
    const float radius = 54, dashes = 16, period = 2 * kPi / dashes;
    auto dashed = [&](Vec2 p) {
        Vec2 d = p - centre;
        // Folds the angle into one dash period, measured from the dash's middle. The jump in atan2
        // is a full turn, exactly 16 periods, so it leaves no break in the pattern.
        float along = wrap(std::atan2(d.y, d.x), period) - period / 2;
        // A dash fills 64% of its period. Multiplying by the radius turns the angle into pixels,
        // as ringSdf and coverage expect.
        float gap = (std::abs(along) - period * 0.32f) * radius;
        return std::max(ringSdf(p, centre, radius, 4), gap);
    };
    fill(image, wholeOf(image), hex(0x3A2A00, 0.45f), [&](Vec2 p) { return dashed(p) - 2.0f; });
    fill(image, wholeOf(image), hex(0xFFE14D), dashed);
    return image;
}

Image timerBarImage() {
    Image image = blankImage(256, 32);
    Colour top = hex(0xA6E86A), bottom = hex(0x3C9D1F);
    shade(image, wholeOf(image), [&](Vec2 p) {
        Colour c = mix(top, bottom, p.y / 32);
        if (p.y < 12) c = mix(c, hex(0xFFFFFF), 0.25f);
        return withAlpha(c, coverage(boxSdf(p, {128, 16}, {127, 15}, 14)));
    });
    return image;
}

Image barBackImage() {
    Image image = blankImage(256, 32);
    fill(image, wholeOf(image), hex(0x000000, 0.55f), [](Vec2 p) { return boxSdf(p, {128, 16}, {127, 15}, 14); });
    // The stroke follows a shape one pixel smaller and reaches 0.9 outward, so it stays inside the
    // dark bar.
    fill(image, wholeOf(image), hex(0xFFFFFF, 0.7f), [](Vec2 p) {
        return std::abs(boxSdf(p, {128, 16}, {126, 14}, 13)) - 0.9f;
    });
    return image;
}

Image lampImage(std::uint32_t rgb) {
    Image image = blankImage(64, 64);
    const Vec2 centre{32, 32};
    fill(image, wholeOf(image), hex(0x2A2D30), [&](Vec2 p) { return circleSdf(p, centre, 29); });
    fill(image, wholeOf(image), hex(rgb), [&](Vec2 p) { return circleSdf(p, centre, 25); });
    // Only the coloured disc is lit; the dark surround keeps its flat colour.
    lightSphere(image, centre, 25, 0.55f);
    return image;
}

Image netImage() {
    Image image = blankImage(64, 64);
    const float period = 16;
    shade(image, wholeOf(image), [&](Vec2 p) {
        float u = wrap(p.x + p.y, period), v = wrap(p.x - p.y, period);
        // Dividing by the square root of 2 turns a step in x + y into distance across the cord.
        // The image side is a multiple of the period, so copies join without a break.
        float du = std::min(u, period - u) / std::sqrt(2.0f), dv = std::min(v, period - v) / std::sqrt(2.0f);
        return hex(0xFFFFFF, 0.9f * coverage(std::min(du, dv) - 1.1f));
    });
    return image;
}

Image postImage() {
    Image image = blankImage(32, 128);
    for (int x = 0; x < 32; ++x) {
        float across = (x + 0.5f) / 16.0f - 1.0f;  // -1 .. 1 over the round bar
        float nz = std::sqrt(std::max(0.0f, 1.0f - across * across));
        float light = 0.5f + 0.5f * std::max(0.0f, -0.45f * across + 0.9f * nz);
        // A narrow streak left of centre, strongest at -0.35 and gone a quarter of the half-width
        // to either side.
        float shine = std::max(0.0f, 1.0f - std::abs(across + 0.35f) * 4);
        shine *= shine;
        Colour c = mix(scaled(hex(0xF2F4F6), light), hex(0xFFFFFF), 0.7f * shine);
        for (int y = 0; y < 128; ++y) setPixel(image, x, y, c);
    }
    return image;
}

Image trailImage() {
    Image image = blankImage(64, 16);
    shade(image, wholeOf(image), [](Vec2 p) {
        float across = (p.y - 8) / 4.5f;
        // Opacity climbs from left to right and falls off as a bell curve across, to about 37% at
        // 4.5 pixels from the middle.
        return hex(0xFFFFFF, (p.x / 64) * std::exp(-across * across));
    });
    return image;
}

Image whiteImage() { return blankImage(1, 1, hex(0xFFFFFF)); }

}  // namespace content
