/*
 * Draws block lettering, fitted and centred in a box, with a vertical colour gradient, an outline
 * and a shadow. Text is split into lines of lit and unlit squares, which are scaled by a whole
 * number of pixels and placed. A field of signed distances is then computed once around the
 * lettering, and the face, the outline and the shadow are all read from it with different offsets.
 * Whole-pixel placement is what lets the field be filled cell by cell with integer loops.
 */
#include "content/glyphs.h"

#include <array>
#include <vector>

namespace content {

namespace {

constexpr int glyphColumns = 5, glyphRows = 7;
constexpr int advance = glyphColumns + 1;  // one blank column between letters
// One blank row between lines, matching the blank column between letters.
constexpr int lineAdvance = glyphRows + 1;

struct Glyph {
    char symbol;
    std::array<std::string_view, glyphRows> rows;
};

// Capitals, digits and the exclamation mark; lower-case letters are not matched to capitals. Each
// row must be five characters long, because `lineOf` reads all five columns without checking.
constexpr Glyph alphabet[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
};

// Null for a character that is not in the table; `lineOf` relies on this for spaces.
const Glyph* findGlyph(char symbol) {
    for (const Glyph& g : alphabet)
        if (g.symbol == symbol) return &g;
    return nullptr;
}

struct Line {
    int columns = 0;                // blocks across, letter gaps included
    std::vector<std::uint8_t> lit;  // columns × glyphRows, row by row
    float left = 0, top = 0;        // pixels

    // Squares off the grid count as unlit, so `distanceField` can ask about the neighbours of an
    // edge square without its own bounds checks.
    bool at(int column, int row) const {
        return column >= 0 && column < columns && row >= 0 && row < glyphRows && lit[row * columns + column];
    }
};

struct Layout {
    std::vector<Line> lines;
    float block = 1;  // pixel size of one square of a glyph

    // 0 at the top of the line that the row y is on, 1 at its bottom.
    float lineProgress(float y) const {
        // Lines are tried from the top. The limit of 1.1 splits the blank row between two of them:
        // with 10-pixel blocks a line is 70 high, so 5 pixels below it (t = 1.07) still gets its
        // bottom colour, while 8 pixels below (t = 1.11) falls through to the next line and clamps
        // to its top colour.
        for (const Line& line : lines) {
            float t = (y - line.top) / (glyphRows * block);
            if (t < 1.1f) return std::clamp(t, 0.0f, 1.0f);
        }
        return 1.0f;
    }
};

Line lineOf(std::string_view text) {
    Line line;
    // The last letter has no gap after it: three letters take 3 * 6 - 1 = 17 columns. Empty text
    // would give -1, hence the `max`.
    line.columns = std::max(0, static_cast<int>(text.size()) * advance - 1);
    line.lit.assign(static_cast<std::size_t>(line.columns) * glyphRows, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = findGlyph(text[i]);
        // An unknown character keeps its blank cell, so a space is as wide as a letter.
        if (!g) continue;
        for (int row = 0; row < glyphRows; ++row)
            for (int column = 0; column < glyphColumns; ++column)
                line.lit[row * line.columns + static_cast<int>(i) * advance + column] = g->rows[row][column] == '#';
    }
    return line;
}

// Finds the largest whole block size at which all lines fit the box, then centres each line across
// and the group down.
Layout layOut(std::string_view text, Box box) {
    Layout layout;
    std::size_t start = 0;
    // With `<=`, empty text still yields one empty line, and a trailing newline yields an empty
    // last line. `lines` is therefore never empty, which `drawText` needs for `front()` and
    // `back()`.
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        layout.lines.push_back(lineOf(text.substr(start, end - start)));
        start = end + 1;
    }
    // Starting at 1 keeps the division below from dividing by zero when all lines are empty.
    int widest = 1;
    for (const Line& line : layout.lines) widest = std::max(widest, line.columns);
    float rows = static_cast<float>(layout.lines.size() * lineAdvance - 1);
    float width = box.right - box.left, height = box.bottom - box.top;
    // Four letters need 23 columns and 7 rows, so a 100x40 box allows min(4.35, 5.71), floored to
    // 4. The lower limit of 1 means that text too long for its box runs over the edges instead of
    // vanishing.
    layout.block = std::max(1.0f, std::floor(std::min(width / widest, height / rows)));
    float top = std::round(box.top + (height - rows * layout.block) / 2);
    for (Line& line : layout.lines) {
        // Rounded, like `top`, so that the integer casts in `distanceField` lose nothing.
        line.left = std::round(box.left + (width - line.columns * layout.block) / 2);
        line.top = top;
        top += lineAdvance * layout.block;
    }
    return layout;
}

// Signed distances to the lettering over the pixels [x0, x1) × [y0, y1), exact
// to one block outside the letters and to half a pixel inside them.
struct Field {
    int x0, y0, x1, y1;
    float far;  // stands in for everything farther than a block
    std::vector<float> values;

    // Answering `far` outside the stored area lets the shadow lookup in `drawText` step past the
    // edges.
    float at(int x, int y) const {
        return x < x0 || y < y0 || x >= x1 || y >= y1 ? far : values[(y - y0) * (x1 - x0) + (x - x0)];
    }
};

// Each lit block sets its own pixels inside, and lowers the field `reach`
// pixels into the neighbouring blocks that are not lit themselves.
Field distanceField(const Layout& layout, int reach, int x0, int y0, int x1, int y1) {
    const float half = layout.block / 2;
    const int size = static_cast<int>(layout.block);
    Field field{x0,
                y0,
                x1,
                y1,
                2.0f * layout.block,
                std::vector<float>(static_cast<std::size_t>(x1 - x0) * (y1 - y0), 2.0f * layout.block)};
    for (const Line& line : layout.lines)
        for (int row = 0; row < glyphRows; ++row)
            for (int column = 0; column < line.columns; ++column) {
                if (!line.at(column, row)) continue;
                const int cellLeft = static_cast<int>(line.left) + column * size;
                const int cellTop = static_cast<int>(line.top) + row * size;
                const Vec2 centre{cellLeft + half, cellTop + half};
                for (int ny = -1; ny <= 1; ++ny)
                    for (int nx = -1; nx <= 1; ++nx) {
                        // The nine steps cover the square itself and the strips around it. A lit
                        // neighbour is skipped because it fills in its own pixels.
                        bool own = nx == 0 && ny == 0;
                        if (!own && line.at(column + nx, row + ny)) continue;
                        // For a square at 20 with size 4 and reach 3, the left strip spans 17 to
                        // 20, the middle 20 to 24 and the right 24 to 27, ends excluded.
                        int ax = nx < 0 ? cellLeft - reach : nx == 0 ? cellLeft : cellLeft + size;
                        int ay = ny < 0 ? cellTop - reach : ny == 0 ? cellTop : cellTop + size;
                        int bx = ax + (nx == 0 ? size : reach), by = ay + (ny == 0 ? size : reach);
                        for (int y = std::max(ay, y0); y < std::min(by, y1); ++y)
                            for (int x = std::max(ax, x0); x < std::min(bx, x1); ++x) {
                                float& f = field.values[(y - y0) * (x1 - x0) + (x - x0)];
                                // Strips of nearby squares overlap, and the minimum keeps the
                                // nearest one. Distances outside a square are not negative, so the
                                // -0.5 of a lit pixel wins whatever the order of the squares.
                                f = std::min(f, own ? -0.5f : boxSdf({x + 0.5f, y + 0.5f}, centre, {half, half}));
                            }
                    }
            }
    return field;
}

}  // namespace

void drawText(Image& image, std::string_view text, Box box, const TextStyle& style) {
    Layout layout = layOut(text, box);
    // Starts with the two sides swapped, so the lines' own extents replace them.
    float left = box.right, right = box.left;
    for (const Line& line : layout.lines) {
        left = std::min(left, line.left);
        right = std::max(right, line.left + line.columns * layout.block);
    }
    float top = layout.lines.front().top, bottom = layout.lines.back().top + glyphRows * layout.block;
    const int shiftX = static_cast<int>(std::round(style.shadowOffset.x));
    const int shiftY = static_cast<int>(std::round(style.shadowOffset.y));
    const float outline = style.outlineWidth;
    // Distances are found once per pixel, over the letters, their outline and the
    // place the shadow is cast from.
    const int reach = static_cast<int>(std::ceil(outline)) + 2;
    // An outline of 2.5 gives a reach of 5, and a shadow shift of 3 pushes the bounds out by 8.
    // They grow on both sides, whichever way the shadow falls, and are then cut to the picture.
    const int x0 = std::max(0, static_cast<int>(left) - reach - std::abs(shiftX));
    const int y0 = std::max(0, static_cast<int>(top) - reach - std::abs(shiftY));
    const int x1 = std::min(image.width, static_cast<int>(right) + reach + std::abs(shiftX));
    const int y1 = std::min(image.height, static_cast<int>(bottom) + reach + std::abs(shiftY));
    // Lettering wholly outside the picture ends here, before a negative width or height could size
    // the field.
    if (x0 >= x1 || y0 >= y1) return;
    const Field field = distanceField(layout, reach, x0, y0, x1, y1);
    // Shadow, outline and fill are laid together, one pixel at a time.
    const bool opaque = style.outline.a >= 1 && style.top.a >= 1 && style.bottom.a >= 1;
    for (int y = y0; y < y1; ++y) {
        const Colour face = mix(style.top, style.bottom, layout.lineProgress(y + 0.5f));
        for (int x = x0; x < x1; ++x) {
            float d = field.at(x, y);
            // Subtracting the outline's width grows the letters by that much, so `edge` covers the
            // face and the outline together.
            float edge = coverage(d - outline);
            if (edge >= 1 && opaque) {  // on the letters or their outline: the shadow is hidden
                // Solid colours hide whatever is beneath, so the pixel is set without blending.
                setPixel(image, x, y, mix(style.outline, face, coverage(d)));
                continue;
            }
            // The shadow at a pixel comes from the lettering one shift back: with a shift of 3,
            // pixel 20 looks at 17.
            float shadow = style.shadow.a * coverage(field.at(x - shiftX, y - shiftY) - outline);
            if (edge <= 0 && shadow <= 0) continue;
            // Layers are stacked from the back: shadow, outline, face. The finished stack is then
            // blended onto the picture once.
            Colour c = withAlpha(style.shadow, shadow);
            c = over(withAlpha(style.outline, style.outline.a * edge), c);
            blendPixel(image, x, y, over(withAlpha(face, face.a * coverage(d)), c));
        }
    }
}

}  // namespace content
