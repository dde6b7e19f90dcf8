#include "content/pitch.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "content/random.h"
#include "content/raster.h"

namespace content {

namespace {

constexpr float lineHalf = 2.5f;
constexpr float left = pitchMargin, top = pitchMargin;
constexpr float right = pitchWidth - pitchMargin, bottom = pitchHeight - pitchMargin;
constexpr Vec2 centre{pitchWidth / 2.0f, pitchHeight / 2.0f};

struct Look {
    std::uint32_t light, dark;
};

constexpr Look looks[pitchCount] = {{0x5FAE3C, 0x4E9A30}, {0x5AA637, 0x48902C}, {0x427F2B, 0x37702A}};

// Which patches are mown light: a column pattern and a row pattern, combined.
bool lightColumn(int look, int x) { return look == 2 || (x / 64) % 2 == 0; }
bool lightRow(int look, int y) { return look == 1 ? (y / 64) % 2 == 0 : look != 2 || (y / 48) % 2 == 0; }

void paintGrass(Image& image, int look) {
    const int width = image.width, height = image.height;
    // Every pixel is a light or dark patch at some brightness, in 1/256 steps:
    // a palette of both makes each pixel one look-up.
    constexpr int levels = 320;
    const Colour patches[2] = {hex(looks[look].dark), hex(looks[look].light)};
    std::vector<std::uint32_t> palette(2 * levels);
    for (int patch = 0; patch < 2; ++patch)
        for (int level = 0; level < levels; ++level) {
            Colour c = scaled(patches[patch], level / 256.0f);
            const std::uint8_t bytes[4] = {toByte(c.r), toByte(c.g), toByte(c.b), 255};
            std::memcpy(&palette[patch * levels + level], bytes, 4);
        }
    // Per-column parts of the look: which patch, how bright (the surround is a
    // shade darker; dark grass is lighter in the middle), and mowing streaks.
    std::vector<int> column(width);
    std::vector<float> inField(width), outside(width), shading(width), streak(width);
    for (int x = 0; x < width; ++x) {
        column[x] = lightColumn(look, x);
        float dx = (x - centre.x) / pitchWidth;
        float middle = look == 2 ? 1.08f - 0.35f * dx * dx : 1.0f;
        inField[x] = middle * (x >= left && x < right ? 256.0f : 220.0f);
        outside[x] = middle * 220.0f;
    }
    // Fine grain from a small tile: it repeats every 64 pixels, which grain hides.
    std::array<float, 64 * 64> fine;
    for (int i = 0; i < 64 * 64; ++i) fine[i] = 0.06f * grain(i % 64, i / 64, 1);
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < height; ++y, out += width * 4) {
        // Streaks along the mowing direction change every eight rows.
        if (y % 8 == 0)
            for (int x = 0; x < width; ++x) streak[x] = 0.94f + 0.05f * grain(x, y >> 3, 2);
        const float* brightness = y >= top && y < bottom ? inField.data() : outside.data();
        const float dy = (y - centre.y) / pitchHeight, across = look == 2 ? 1.0f - 0.35f * dy * dy / 1.08f : 1.0f;
        const int row = lightRow(look, y);
        const float* fineRow = &fine[(y % 64) * 64];
        for (int x = 0; x < width; ++x) {
            int level = static_cast<int>((streak[x] + fineRow[x % 64]) * brightness[x] * across);
            level = std::clamp(level, 0, levels - 1);
            std::memcpy(out + x * 4, &palette[(column[x] == row) * levels + level], 4);
        }
    }
}

constexpr Colour lineColour = hex(0xF2F6EE);

// The outline of `box` as four bars, overlapping at the corners (the lines are opaque).
void strokeRect(Image& image, Box box, float halfWidth, Colour colour) {
    float w = halfWidth;
    fillRect(image, {box.left - w, box.top - w, box.right + w, box.top + w}, colour);
    fillRect(image, {box.left - w, box.bottom - w, box.right + w, box.bottom + w}, colour);
    fillRect(image, {box.left - w, box.top - w, box.left + w, box.bottom + w}, colour);
    fillRect(image, {box.right - w, box.top - w, box.right + w, box.bottom + w}, colour);
}

void paintDisc(Image& image, Vec2 at, float radius, Colour colour) {
    fill(image, around(at, radius), colour, [&](Vec2 p) { return circleSdf(p, at, radius); });
}

// One end of the field; `side` is +1 for the left end, -1 for the right.
void paintEnd(Image& image, float side) {
    const Colour line = lineColour;
    float goalLine = side > 0 ? left : right;
    auto span = [&](float depth, float halfHeight) {
        float inner = goalLine + side * depth;
        return Box{std::min(goalLine, inner), centre.y - halfHeight, std::max(goalLine, inner), centre.y + halfHeight};
    };
    strokeRect(image, span(150, 150), lineHalf, line);
    strokeRect(image, span(52, 72), lineHalf, line);

    Vec2 spot{goalLine + side * 104, centre.y};
    paintDisc(image, spot, 4.5f, line);
    float boxEdge = goalLine + side * 150;
    fill(image, around(spot, 86 + lineHalf), line,
         [&](Vec2 p) { return std::max(ringSdf(p, spot, 86, lineHalf), side * (boxEdge - p.x)); });

    // The goal behind the line: a net inside a frame.
    Box goal = span(-28, 64);
    shade(image, goal, [&](Vec2 p) {
        float u = wrap(p.x + p.y, 8.0f), v = wrap(p.x - p.y, 8.0f);
        float string = std::max(coverage(std::min(u, 8 - u) - 0.6f), coverage(std::min(v, 8 - v) - 0.6f));
        return hex(0xFFFFFF, 0.55f * string);
    });
    strokeRect(image, goal, 2.0f, hex(0xFFFFFF));
}

void paintLines(Image& image) {
    const Colour line = lineColour;
    strokeRect(image, {left, top, right, bottom}, lineHalf, line);
    fillRect(image, {centre.x - lineHalf, top + lineHalf + 1, centre.x + lineHalf, bottom - lineHalf - 1}, line);
    fill(image, around(centre, 84 + lineHalf), line, [&](Vec2 p) { return ringSdf(p, centre, 84, lineHalf); });
    paintDisc(image, centre, 5, line);
    for (Vec2 corner : {Vec2{left, top}, Vec2{right, top}, Vec2{left, bottom}, Vec2{right, bottom}})
        fill(image, around(corner, 16 + lineHalf), line, [&](Vec2 p) {
            return std::max(ringSdf(p, corner, 14, lineHalf),
                            boxSdf(p, centre, {(right - left) / 2, (bottom - top) / 2}));
        });
    paintEnd(image, 1);
    paintEnd(image, -1);
}

}  // namespace

Image drawPitch(int look) {
    if (look < 0 || look >= pitchCount) look = 0;
    Image image = blankImage(pitchWidth, pitchHeight);
    paintGrass(image, look);
    paintLines(image);
    return image;
}

}  // namespace content
