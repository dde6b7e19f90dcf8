/*
 * Paints a 512×256 picture in layers, each over the last, so the order of calls sets the depth:
 * faint rays, two ribbon tails with darker folds, the band over their inner ends, the words if
 * wanted, then four stars. Nothing is kept between calls.
 */
#include "content/goal_banner.h"

#include <array>

#include "content/glyphs.h"
#include "content/icons.h"
#include "content/raster.h"
#include "content/rays.h"

namespace content {

Image goalBannerImage(bool lettered) {
    Image image = blankImage(512, 256);
    const Vec2 centre{256, 128};
    const Colour glow = hex(0xFFE14D);
    shade(image, around(centre, 128), [&](Vec2 p) { return withAlpha(glow, 0.5f * rayStrength(p, centre, 14, 128)); });

    for (float side : {1.0f, -1.0f}) {
        // With side at -1 this mirrors x about 256, so 12 becomes 500 and one set of points serves
        // both tails. Mirroring swaps left and right, hence the min and max in the box.
        auto at = [&](float x, float y) { return Vec2{256 + side * (x - 256), y}; };
        std::array<Vec2, 5> tail{{at(12, 104), at(92, 104), at(92, 212), at(12, 212), at(42, 158)}};
        std::array<Vec2, 3> fold{{at(66, 190), at(92, 190), at(92, 212)}};
        Box box{std::min(at(12, 0).x, at(92, 0).x), 104, std::max(at(12, 0).x, at(92, 0).x), 212};
        fill(image, box, hex(0x8E0F14), [&](Vec2 p) { return polygonSdf(p, tail); });
        fill(image, box, hex(0x4F070A), [&](Vec2 p) { return polygonSdf(p, fold); });
    }
    const Vec2 bandCentre{256, 132}, bandHalf{186, 60};
    const Colour edge = hex(0xFFC107), light = hex(0xF0473F), deep = hex(0xA31515);
    auto band = [&](Vec2 p) { return boxSdf(p, bandCentre, bandHalf, 10); };
    shadeShape(image, boxAround(bandCentre, bandHalf + Vec2{5, 5}), band, 3.5f, [&](Vec2 p, float d) {
        // The band spans y 72 to 192, so the grade runs from 0 to 1 over its 120 pixels.
        Colour face = mix(light, deep, (p.y - 72) / 120);
        return over(withAlpha(face, coverage(d)), withAlpha(edge, coverage(d - 3)));
    });
    if (lettered)
        drawText(image, "GOAL!", {84, 82, 428, 182},
                 {hex(0xFFFFFF), hex(0xFFE14D), hex(0x3A1A00), 4, hex(0x000000, 0.45f), {4, 5}});
    drawStar(image, {44, 52}, 20);
    drawStar(image, {470, 46}, 14);
    drawStar(image, {474, 220}, 18);
    drawStar(image, {40, 228}, 12);
    return image;
}

}  // namespace content
