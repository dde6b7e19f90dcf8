/*
 * Paints team flags from a table of designs and turns them into round, lit unit discs. A flag is
 * built back to front: the first band as background, the remaining bands over it, then one charge
 * on top. A disc takes the same flag drawn square and merges it, pixel by pixel, with a shading
 * map that holds the face's brightness, the rim's colour and the round outline. The two square
 * pictures and the map share one index, so they must have the same size.
 */
#include "content/flags.h"

#include <array>

#include "content/raster.h"

namespace content {

namespace {

enum class Stripes { Horizontal, Vertical };

enum class Charge {
    None,
    Cross,                // centred cross
    NordicCross,          // cross shifted toward the hoist
    BorderedNordicCross,  // the same with an edge of a second colour
    Saltire,
    Disc,
    HoistDisc,  // disc shifted toward the hoist
    Ring,
    Star,
    HoistTriangle,
    Diagonal,   // the upper hoist half, corner to corner
    Quartered,  // top-hoist and bottom-fly quarters
};

// One row of the flag table. Bands past `bandCount` are zero and are not painted, and the defaults
// let a design of plain stripes leave out the charge and its colours. `edgeColour` matters to the
// bordered cross alone.
struct Design {
    Stripes stripes;
    std::array<std::uint32_t, 3> bands;  // hoist/top first
    int bandCount;
    Charge charge = Charge::None;
    std::uint32_t chargeColour = 0;
    std::uint32_t edgeColour = 0;
};

constexpr std::uint32_t red = 0xC8102E, white = 0xFFFFFF, blue = 0x0039A6, navy = 0x012169, sky = 0x74ACDF,
                        green = 0x009A44, darkGreen = 0x006233, yellow = 0xFFD100, black = 0x141414, orange = 0xFF8200,
                        maroon = 0x8D153A;

constexpr auto H = Stripes::Horizontal;
constexpr auto V = Stripes::Vertical;

// Indexed by team id.
constexpr std::array<Design, teamCount> designs{{
    {H, {black, red, yellow}, 3},
    {H, {white, blue, red}, 3},
    {H, {sky, white, sky}, 3, Charge::Disc, yellow},
    {V, {green, white, red}, 3},
    {V, {red, white, blue}, 3},
    {V, {black, yellow, red}, 3},
    {V, {orange, white, green}, 3},
    {H, {white, red}, 2},
    {H, {blue, yellow}, 2},
    {H, {red}, 1, Charge::NordicCross, white},
    {H, {blue}, 1, Charge::NordicCross, yellow},
    {H, {white}, 1, Charge::NordicCross, blue},
    {H, {red}, 1, Charge::BorderedNordicCross, navy, white},
    {H, {white}, 1, Charge::Cross, red},
    {H, {green}, 1, Charge::Cross, white},
    {H, {blue}, 1, Charge::Saltire, white},
    {H, {white}, 1, Charge::Saltire, red},
    {H, {darkGreen}, 1, Charge::Saltire, yellow},
    {H, {white}, 1, Charge::Disc, red},
    {H, {darkGreen}, 1, Charge::HoistDisc, red},
    {H, {navy}, 1, Charge::Disc, yellow},
    {H, {red}, 1, Charge::Star, yellow},
    {H, {sky}, 1, Charge::Star, white},
    {H, {green, yellow, red}, 3, Charge::Star, black},
    {H, {black, white, green}, 3, Charge::HoistTriangle, red},
    {H, {red, white}, 2, Charge::HoistTriangle, blue},
    {H, {green, black}, 2, Charge::HoistTriangle, yellow},
    {H, {green}, 1, Charge::Diagonal, yellow},
    {H, {blue}, 1, Charge::Diagonal, white},
    {V, {white, maroon}, 2},
    {H, {orange, white, green}, 3, Charge::Ring, navy},
    {H, {red}, 1, Charge::Quartered, white},
    {H, {yellow}, 1, Charge::NordicCross, blue},
}};

// Band 0 is already the background that `drawFlag` filled in, so the loop starts at 1 and a
// one-band design paints nothing here. With three horizontal bands on a height of 80, band 1
// starts at 26.67 and band 2 at 53.33.
void paintStripes(Image& image, const Design& d) {
    float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    // Each band runs to the far edge and the next covers it, so shared edges stay opaque.
    for (int i = 1; i < d.bandCount; ++i) {
        Colour c = hex(d.bands[i]);
        if (d.stripes == Stripes::Horizontal)
            fillRect(image, {0, h * i / d.bandCount, w, h}, c);
        else
            fillRect(image, {w * i / d.bandCount, 0, w, h}, c);
    }
}

// The level arm stays at half height and `centreX` moves the upright alone, which is how one
// function serves both the centred and the Nordic crosses.
void paintCross(Image& image, float centreX, float thickness, Colour colour) {
    float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    fillRect(image, {0, h / 2 - thickness / 2, w, h / 2 + thickness / 2}, colour);
    fillRect(image, {centreX - thickness / 2, 0, centreX + thickness / 2, h}, colour);
}

// Sizes are mostly fractions of the height, so discs, rings and stars keep their proportions
// whether the flag is 128x80 or square. The region given to `fill` has to enclose the whole shape.
void paintCharge(Image& image, const Design& d) {
    float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    Colour c = hex(d.chargeColour);
    Box whole = wholeOf(image);
    Vec2 middle{w / 2, h / 2};
    switch (d.charge) {
        case Charge::None:
            break;
        case Charge::Cross:
            paintCross(image, w / 2, h * 0.2f, c);
            break;
        case Charge::NordicCross:
            paintCross(image, w * 0.36f, h * 0.2f, c);
            break;
        case Charge::BorderedNordicCross:
            // The wide cross goes first and the narrow one covers its middle. At a height of 80
            // they are 24 and 12 pixels thick, which leaves a 6-pixel edge on each side.
            paintCross(image, w * 0.36f, h * 0.3f, hex(d.edgeColour));
            paintCross(image, w * 0.36f, h * 0.15f, c);
            break;
        case Charge::Saltire:
            fill(image, whole, c, [&](Vec2 p) {
                // The smaller of two distances is the distance to both strokes joined, so the
                // crossing is painted once, as one shape. Each stroke is 0.2 of the height thick.
                return std::min(segmentSdf(p, {0, 0}, {w, h}, h * 0.1f), segmentSdf(p, {0, h}, {w, 0}, h * 0.1f));
            });
            break;
        case Charge::Disc:
            fill(image, around(middle, h * 0.3f), c, [&](Vec2 p) { return circleSdf(p, middle, h * 0.3f); });
            break;
        case Charge::HoistDisc: {
            Vec2 centre{w * 0.42f, h / 2};
            fill(image, around(centre, h * 0.3f), c, [&](Vec2 p) { return circleSdf(p, centre, h * 0.3f); });
            break;
        }
        case Charge::Ring:
            // The ring's outer edge lies at 0.26 + 0.055 = 0.315 of the height, just inside the
            // 0.32 used for the region.
            fill(image, around(middle, h * 0.32f), c,
                 [&](Vec2 p) { return ringSdf(p, middle, h * 0.26f, h * 0.055f); });
            break;
        case Charge::Star: {
            // The inner corners sit at 0.4 of the outer radius (0.136 / 0.34).
            auto star = starPoints(middle, h * 0.34f, h * 0.136f);
            fill(image, around(middle, h * 0.35f), c, [&](Vec2 p) { return polygonSdf(p, star); });
            break;
        }
        case Charge::HoistTriangle: {
            // The tip reaches 0.65 of the height: 52 pixels on a 128x80 flag, short of the middle
            // at 64.
            std::array<Vec2, 3> triangle{{{0, 0}, {h * 0.65f, h / 2}, {0, h}}};
            fill(image, {0, 0, h * 0.65f, h}, c, [&](Vec2 p) { return polygonSdf(p, triangle); });
            break;
        }
        case Charge::Diagonal: {
            std::array<Vec2, 3> triangle{{{0, 0}, {w, 0}, {0, h}}};
            fill(image, whole, c, [&](Vec2 p) { return polygonSdf(p, triangle); });
            break;
        }
        case Charge::Quartered:
            // The other two quarters keep showing the band beneath.
            fillRect(image, {0, 0, w / 2, h / 2}, c);
            fillRect(image, {w / 2, h / 2, w, h}, c);
            break;
    }
}

}  // namespace

// The order matters: each step paints over the one before it, and `paintStripes` relies on the
// background being band 0.
Image drawFlag(int team, int width, int height) {
    const Design& d = designs[team >= 0 && team < teamCount ? team : 0];
    Image image = blankImage(width, height, hex(d.bands[0]));
    paintStripes(image, d);
    paintCharge(image, d);
    return image;
}

namespace {

// The lighting and rim are the same on every disc: a gain on the face plus an added
// colour, per pixel, in 1/256 steps.
struct Shading {
    // A gain of 256 keeps the face colour as it is. `add` is a byte value times 256, so full white
    // is 65280. The default alpha of 0 marks a pixel outside the disc, which `drawUnit` skips.
    int gain = 0, add[3] = {0, 0, 0};
    std::uint8_t alpha = 0;
};

// Builds the map row by row. With `unitSize` 128 the centre is at 64, the disc's radius is 62 and
// the rim begins at 54.
std::vector<Shading> unitShading() {
    std::vector<Shading> shading(static_cast<std::size_t>(unitSize) * unitSize);
    const Vec2 centre{unitSize / 2.0f, unitSize / 2.0f};
    const float outer = unitSize / 2.0f - 2, rimInner = outer - 8;
    const Vec2 highlight{centre.x - 20, centre.y - 24};
    const Colour rimDark = hex(0x4A5058), rimLight = hex(0xEEF1F4);
    for (int y = 0; y < unitSize; ++y)
        for (int x = 0; x < unitSize; ++x) {
            // Distances are measured from the middle of the pixel, not its corner.
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = length(p - centre);
            if (d > outer + 0.5f) continue;
            // The face bulges a little: darker toward the rim, a soft shine at the top left.
            float r = d / rimInner;
            // The shine fades to nothing 36 pixels from the highlight. Halfway there `glow` is
            // 0.5, and squaring it gives a shine of 0.0875.
            float glow = std::max(0.0f, 1.0f - length(p - highlight) / 36.0f);
            float shine = 0.35f * glow * glow;
            // Dimming by `1 - shine` and adding `shine` back blends the face toward white without
            // passing it. The other factor falls to 0.8 where the face meets the rim.
            float gain = (1.0f - 0.2f * r * r) * (1 - shine);
            Colour added{shine, shine, shine, 1};
            // Brushed-metal rim lit from the top left, with dark grooves at both edges.
            Vec2 n = (p - centre) * (1.0f / outer);
            // `n` has length 1 at the disc's edge. Toward the top left its parts sum to about
            // -1.41, which clamps to the light metal; toward the bottom right it clamps to the
            // dark; toward the top right the sum is 0 and the two mix evenly.
            Colour metal = mix(rimDark, rimLight, std::clamp(0.5f - 0.6f * (n.x + n.y), 0.0f, 1.0f));
            metal = mix(metal, rimDark, 0.8f * coverage(std::abs(d - rimInner) - 0.8f));
            metal = mix(metal, rimDark, 0.7f * coverage(std::abs(d - outer + 0.5f) - 0.8f));
            // The second term lets the inner groove spill a little onto the face, at up to 0.8
            // strength, so the groove has two sides.
            float rim = std::max(coverage(rimInner - d), 0.8f * coverage(std::abs(d - rimInner) - 0.8f));
            Shading& s = shading[y * unitSize + x];
            // Face and rim weights add up to 1. The 0.5 rounds to the nearest step, since the cast
            // alone would cut downward.
            s.gain = static_cast<int>(gain * (1 - rim) * 256 + 0.5f);
            s.add[0] = static_cast<int>((added.r * (1 - rim) + metal.r * rim) * 255 * 256 + 0.5f);
            s.add[1] = static_cast<int>((added.g * (1 - rim) + metal.g * rim) * 255 * 256 + 0.5f);
            s.add[2] = static_cast<int>((added.b * (1 - rim) + metal.b * rim) * 255 * 256 + 0.5f);
            s.alpha = toByte(coverage(d - outer));
        }
    return shading;
}

}  // namespace

// For each channel, adding 128 before the shift rounds to the nearest byte: a face value of 200
// with gain 205 and nothing added gives 41128 >> 8 = 160. The `min` is needed because rounding can
// lift a full white to 256, which would wrap to 0.
Image drawUnit(int team) {
    const std::vector<Shading> shading = unitShading();
    Image face = drawFlag(team, unitSize, unitSize);
    Image unit = blankImage(unitSize, unitSize);
    for (std::size_t i = 0; i < shading.size(); ++i) {
        const Shading& s = shading[i];
        if (!s.alpha) continue;
        for (int k = 0; k < 3; ++k)
            unit.rgba[i * 4 + k] =
                static_cast<std::uint8_t>(std::min(255, (face.rgba[i * 4 + k] * s.gain + s.add[k] + 128) >> 8));
        unit.rgba[i * 4 + 3] = s.alpha;
    }
    return unit;
}

}  // namespace content
