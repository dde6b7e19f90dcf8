#include "content/results.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "content/glyphs.h"
#include "content/icons.h"
#include "content/raster.h"
#include "content/rays.h"
#include "content/sprites.h"

namespace content {

namespace {

constexpr int width = 512, height = 256;

void drawTrophy(Image& image, float cx, float top) {
    auto trophy = [&](Vec2 p) {
        // The bowl (the lower half of a disc), its handles, the stem and the foot.
        float d = std::max(circleSdf(p, {cx, top}, 28), top - p.y);
        d = std::min(d, std::max(ringSdf(p, {cx - 28, top + 15}, 10, 3), p.x - (cx - 24)));
        d = std::min(d, std::max(ringSdf(p, {cx + 28, top + 15}, 10, 3), (cx + 24) - p.x));
        d = std::min(d, boxSdf(p, {cx, top + 43}, {5, 16}));
        return std::min(d, boxSdf(p, {cx, top + 63}, {19, 5}, 3));
    };
    auto plinth = [&](Vec2 p) { return boxSdf(p, {cx, top + 73}, {26, 6}, 2); };
    const Colour edge = hex(0x4A2E00), wood = hex(0x6D3F1F), light = hex(0xFFE585), deep = hex(0xD99500),
                 gleam = hex(0xFFFFFF);
    auto outline = [&](Vec2 p) { return std::min(trophy(p), plinth(p)); };
    shadeShape(image, {cx - 44, top - 4, cx + 44, top + 84}, outline, 2.5f, [&](Vec2 p, float) {
        float cup = trophy(p), base = plinth(p);
        Colour c = withAlpha(edge, coverage(std::min(cup, base) - 2.0f));
        c = over(withAlpha(wood, coverage(base)), c);
        Colour gold = mix(light, deep, std::clamp((p.x - cx + 30) / 60, 0.0f, 1.0f));
        if (std::abs(p.x - (cx - 12)) < 3 && p.y < top + 34) gold = mix(gold, gleam, 0.5f);
        return over(withAlpha(gold, coverage(cup)), c);
    });
}

enum class Emblem { Trophy, Ball, TwoBalls };

struct Result {
    std::uint32_t top, bottom;
    bool rays;
    Emblem emblem;
    std::string_view words;
};

constexpr Result results[resultCount] = {
    {0x2E7D32, 0x0B3D12, true, Emblem::Trophy, "YOU WIN!"},
    {0x7A1C1C, 0x2A0808, false, Emblem::Ball, "YOU LOSE"},
    {0x1565C0, 0x082A5C, true, Emblem::Trophy, "PLAYER 1\nWINS!"},
    {0xEF6C00, 0x6A2A00, true, Emblem::Trophy, "PLAYER 2\nWINS!"},
    {0x455A64, 0x1C262B, false, Emblem::TwoBalls, "DRAW!"},
};

void drawEmblem(Image& image, Emblem emblem) {
    switch (emblem) {
        case Emblem::Trophy:
            drawStar(image, {172, 62}, 18);
            drawStar(image, {340, 62}, 18);
            drawTrophy(image, 256, 16);
            break;
        case Emblem::Ball:
            drawBall(image, {256, 60}, 40);
            break;
        case Emblem::TwoBalls:
            drawBall(image, {218, 60}, 34);
            drawBall(image, {294, 60}, 34);
            break;
    }
}

constexpr Vec2 bandCentre{256, 176}, bandHalf{226, 60};
constexpr float bandCorner = 16;
constexpr int emblemBottom = 112;  // emblems are drawn above this row, clear of the band

// The rim's stroke reaches 6 pixels in from the panel's edge, the band's edge 4 either side.
constexpr float rimIn = 6, bandSide = 4;

// Half the width of the band's solid middle along the row at height y.
float solidBandHalfAt(float y) {
    return boxHalfWidthAt(y, bandCentre, bandHalf - Vec2{bandSide, bandSide}, bandCorner - bandSide);
}

void putBytes(Image& image, int x, int y, const std::uint8_t (&bytes)[4]) {
    std::memcpy(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], bytes, 4);
}

// Paints a result's panel into both pictures at once: they differ only in the
// words' band, dark and see-through for the lettering or red for the interface.
// `rays` holds each pixel's ray light in 1/256 steps.
void paintResult(const Result& r, const std::vector<std::uint8_t>& rays, Image& english, Image& unlettered) {
    const Colour top = hex(r.top), bottom = hex(r.bottom), ray = hex(0xFFE082), rim = hex(0xFFFFFF);
    const Colour shadow = hex(0x0A1A33, 0.78f), shadowEdge = hex(0xFFFFFF, 0.35f);
    const Colour gold = hex(0xFFC107), light = hex(0xE53935), deep = hex(0xB71C1C);
    const int rayBytes[3] = {toByte(ray.r), toByte(ray.g), toByte(ray.b)};
    const Vec2 panelCentre{256, 128}, panelHalf{252, 124};
    constexpr float panelCorner = 24;
    for (int y = 0; y < height; ++y) {
        const float py = y + 0.5f;
        const float plainHalf = boxHalfWidthAt(py, panelCentre, panelHalf - Vec2{rimIn, rimIn}, panelCorner - rimIn);
        const float solidHalf = solidBandHalfAt(py);
        const float reachHalf =
            boxHalfWidthAt(py, bandCentre, bandHalf + Vec2{bandSide, bandSide}, bandCorner + bandSide);
        const Colour row = mix(top, bottom, py / height);
        const Colour red = mix(light, deep, (py - 116) / 120);
        const std::uint8_t rowBytes[4] = {toByte(row.r), toByte(row.g), toByte(row.b), 255};
        const std::uint8_t shaded[4] = {toByte(row.r + (shadow.r - row.r) * shadow.a),
                                        toByte(row.g + (shadow.g - row.g) * shadow.a),
                                        toByte(row.b + (shadow.b - row.b) * shadow.a), 255};
        const std::uint8_t redBytes[4] = {toByte(red.r), toByte(red.g), toByte(red.b), 255};
        for (int x = 0; x < width; ++x) {
            const float across = std::abs(x + 0.5f - bandCentre.x), fromMiddle = std::abs(x + 0.5f - panelCentre.x);
            const int glow = r.rays ? rays[y * width + x] : 0;
            // Most pixels are solid band or plain panel; only those near an edge
            // need the shapes' distances worked out in full.
            if (across < solidHalf) {
                putBytes(english, x, y, shaded);  // the band hides the rays
                putBytes(unlettered, x, y, redBytes);
            } else if (across >= reachHalf && fromMiddle < plainHalf) {
                std::uint8_t bytes[4] = {rowBytes[0], rowBytes[1], rowBytes[2], 255};
                for (int k = 0; k < 3; ++k)
                    bytes[k] = static_cast<std::uint8_t>(bytes[k] + ((rayBytes[k] - bytes[k]) * glow >> 8));
                putBytes(english, x, y, bytes);
                putBytes(unlettered, x, y, bytes);
            } else {
                // Near the rim or the band (never both): blend in whichever is there.
                const Vec2 p{x + 0.5f, py};
                Colour c = mix(row, ray, glow / 256.0f), e = c, u = c;
                if (fromMiddle >= plainHalf) {
                    float panel = boxSdf(p, panelCentre, panelHalf, panelCorner);
                    e = u = withAlpha(mix(c, rim, 0.55f * coverage(std::abs(panel + 3) - 1.5f)), coverage(panel));
                } else {
                    float band = boxSdf(p, bandCentre, bandHalf, bandCorner);
                    e = mix(c, withAlpha(shadow, 1), shadow.a * coverage(band));
                    e = mix(e, withAlpha(shadowEdge, 1), shadowEdge.a * coverage(std::abs(band + 1.5f) - 1.0f));
                    u = mix(mix(c, gold, coverage(band - 2.5f)), red, coverage(band));
                }
                setPixel(english, x, y, e);
                setPixel(unlettered, x, y, u);
            }
        }
    }
}

}  // namespace

Image resultImage(int index, bool lettered) {
    const Result& r = results[index >= 0 && index < resultCount ? index : 0];
    // The words' band hides the rays.
    std::vector<std::uint8_t> rays(static_cast<std::size_t>(width) * height);
    if (r.rays)
        for (int y = 0; y < height; ++y) {
            const float solidHalf = solidBandHalfAt(y + 0.5f);
            for (int x = 0; x < width; ++x)
                if (std::abs(x + 0.5f - bandCentre.x) >= solidHalf)
                    rays[y * width + x] = static_cast<std::uint8_t>(
                        0.16f * 256 * rayStrength({x + 0.5f, y + 0.5f}, {256, 60}, 16, 300) + 0.5f);
        }
    Image english = blankImage(width, height);
    Image unlettered = blankImage(width, height);
    paintResult(r, rays, english, unlettered);
    drawEmblem(english, r.emblem);
    if (!lettered) {
        // The emblem sits above the band, so its rows can be copied across.
        std::memcpy(unlettered.rgba.data(), english.rgba.data(), static_cast<std::size_t>(width) * 4 * emblemBottom);
        return unlettered;
    }
    drawText(english, r.words, {46, 128, 466, 224},
             {hex(0xFFFFFF), hex(0xFFD54F), hex(0x1A1000), 3, hex(0x000000, 0.5f), {3, 4}});
    return english;
}

}  // namespace content
