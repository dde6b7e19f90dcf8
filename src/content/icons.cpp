/*
 * Draws small pictures from signed distances, negative inside a shape: the minimum of two joins
 * them, the maximum keeps their overlap, and subtracting a number grows the shape by that many
 * pixels. The functions that return an image start from a blank one and paint from back to front,
 * so shadows and dark backings must come before the faces that cover them. Flat colours go through
 * fill, graded ones through shade or shadeShape.
 */
#include "content/icons.h"

#include "content/raster.h"

namespace content {

void drawStar(Image& image, Vec2 centre, float radius) {
    auto star = starPoints(centre, radius, radius * 0.42f);
    // The rim is 8% of the radius but at least one pixel, so small stars keep it: radius 28 gives
    // 2.24, while radius 12 would give 0.96 and gets 1.
    const float edge = std::max(1.0f, radius * 0.08f);
    const Colour rim = hex(0x8A4B00), light = hex(0xFFE27A), deep = hex(0xF2A900);
    auto sdf = [&](Vec2 p) { return polygonSdf(p, star); };
    shadeShape(image, around(centre, radius + edge + 1), sdf, edge + 0.5f, [&](Vec2 p, float d) {
        // This is 0 one radius above the centre and 1 one radius below; the clamp keeps the end
        // colours for pixels beyond that span.
        float t = std::clamp((p.y - centre.y + radius) / (2 * radius), 0.0f, 1.0f);
        return over(withAlpha(mix(light, deep, t), coverage(d)), withAlpha(rim, coverage(d - edge)));
    });
}

Image lockBadgeImage() {
    Image image = blankImage(64, 64);
    Box all = wholeOf(image);
    // The ring is cut off below y 32. The body starts at y 30 and is painted later, so it hides
    // the cut ends.
    auto shackle = [](Vec2 p) { return std::max(ringSdf(p, {32, 26}, 12, 4), p.y - 32); };
    auto body = [](Vec2 p) { return boxSdf(p, {32, 44}, {19, 14}, 5); };
    fill(image, all, hex(0x2B2010), [&](Vec2 p) { return std::min(shackle(p), body(p)) - 1.8f; });
    fill(image, all, hex(0xB8C0C8), shackle);
    shade(image, all,
          [&](Vec2 p) { return withAlpha(mix(hex(0xFFD54A), hex(0xD99A00), (p.y - 30) / 28), coverage(body(p))); });
    std::array<Vec2, 3> slot{{{32, 40}, {28.5f, 52}, {35.5f, 52}}};
    fill(image, all, hex(0x3A2A00), [&](Vec2 p) { return std::min(circleSdf(p, {32, 40}, 4), polygonSdf(p, slot)); });
    return image;
}

Image tickBadgeImage() {
    Image image = blankImage(64, 64);
    Box all = wholeOf(image);
    fill(image, all, hex(0x1E7A34), [](Vec2 p) { return circleSdf(p, {32, 32}, 29); });
    fill(image, all, hex(0x2EAD4B), [](Vec2 p) { return circleSdf(p, {32, 32}, 26.5f); });
    fill(image, all, hex(0xFFFFFF), [](Vec2 p) {
        return std::min(segmentSdf(p, {19, 33}, {28, 42}, 4.5f), segmentSdf(p, {28, 42}, {45, 22}, 4.5f));
    });
    return image;
}

Image starBadgeImage() {
    Image image = blankImage(64, 64);
    drawStar(image, {32, 34}, 28);
    return image;
}

Image coinIconImage() {
    Image image = blankImage(64, 64);
    Box all = wholeOf(image);
    const Vec2 centre{32, 32};
    fill(image, all, hex(0xA86E00), [&](Vec2 p) { return circleSdf(p, centre, 29); });
    shade(image, all, [&](Vec2 p) {
        // Grades along the diagonal: x + y of 12 gives 0 and 92 gives 1, so the coin's centre, at
        // 64, gets 0.65.
        float t = std::clamp((p.x + p.y - 12) / 80, 0.0f, 1.0f);
        return withAlpha(mix(hex(0xFFE680), hex(0xE0A000), t), coverage(circleSdf(p, centre, 26)));
    });
    fill(image, all, hex(0xB47800, 0.8f), [&](Vec2 p) { return ringSdf(p, centre, 20, 1.5f); });
    auto star = starPoints(centre, 12, 5);
    fill(image, all, hex(0xC68600), [&](Vec2 p) { return polygonSdf(p, star); });
    return image;
}

Image buttonImage() {
    Image image = blankImage(256, 96);
    Box all = wholeOf(image);
    auto face = [](Vec2 p) { return boxSdf(p, {128, 47}, {125, 44}, 26); };
    // The face's own shape, moved down 2 pixels and grown by half a pixel, so little more than a
    // sliver shows below the face painted next.
    fill(image, all, hex(0x000000, 0.35f), [&](Vec2 p) { return face(p - Vec2{0, 2}) - 0.5f; });
    shade(image, all,
          [&](Vec2 p) { return withAlpha(mix(hex(0xFFFFFF), hex(0xD5DAE0), p.y / 96), coverage(face(p))); });
    // The absolute value turns the face into a line along its border, centred 1.5 pixels inside
    // and reaching 1.2 each way. It covers 0.3 to 2.7 pixels in, so the rim stays within the
    // button.
    fill(image, all, hex(0x8E98A3), [&](Vec2 p) { return std::abs(face(p) + 1.5f) - 1.2f; });
    return image;
}

Image panelImage() {
    Image image = blankImage(512, 288);
    Box all = wholeOf(image);
    auto face = [](Vec2 p) { return boxSdf(p, {256, 144}, {253, 141}, 28); };
    fill(image, all, hex(0x101820, 0.82f), face);
    fill(image, all, hex(0xFFFFFF, 0.3f), [&](Vec2 p) { return std::abs(face(p) + 2) - 1.5f; });
    return image;
}

Image cardImage(bool owned) {
    Image image = blankImage(256, 256);
    Box all = wholeOf(image);
    auto face = [](Vec2 p) { return boxSdf(p, {128, 127}, {124, 123}, 22); };
    const Colour top = owned ? hex(0x2F7D4A) : hex(0x34404E), bottom = owned ? hex(0x17452A) : hex(0x1A2129);
    fill(image, all, hex(0x000000, 0.4f), [&](Vec2 p) { return face(p - Vec2{0, 3}) - 0.5f; });
    shade(image, all, [&](Vec2 p) { return withAlpha(mix(top, bottom, p.y / 256), coverage(face(p))); });
    const Colour rim = owned ? hex(0xF2C230) : hex(0x7D8894);
    // Covers 0.5 to 4.5 pixels inside the card's edge, and is painted after the gradient so that
    // it lies on top.
    fill(image, all, rim, [&](Vec2 p) { return std::abs(face(p) + 2.5f) - 2.0f; });
    return image;
}

}  // namespace content
