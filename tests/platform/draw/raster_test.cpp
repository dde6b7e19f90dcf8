/*
 * Paints quads and ribbons into small framebuffers and checks the pixels that result. A quad is a
 * corner and two axis vectors in pixels, and a paint adds the texture, tint, mask and amount. The
 * first tests probe chosen pixels for placement, masks, blending, clipping and averaging. The last
 * two suites draw the same shape in two ways on equal backgrounds and compare the whole pictures,
 * so a change to one way of drawing has to keep up with the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/raster.h"
#include "support/drawing.h"

namespace {

using namespace platform::draw;
using drawtest::Rgb;
using platform::Vec2;

// Four texels: red, green / blue, white, so every corner of a drawn picture can be told apart.
Texture corners() {
    const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return Texture::fromRgba(2, 2, rgba);
}

// A 128 × 128 picture with detail at every scale, as a unit's picture has.
Texture detailed() {
    std::vector<std::uint8_t> rgba;
    // Red follows the column, green the row, and blue mixes the bits of both. The largest value is
    // 127 * 2 = 254, so the casts lose nothing.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 2),
                                     static_cast<std::uint8_t>((x ^ y) * 2), 255});
    return Texture::fromRgba(128, 128, rgba.data());
}

struct Probe {
    int x, y;
    Rgb colour;
};

// The name becomes the end of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct PlacementCase {
    std::string name;
    Quad quad;
    std::vector<Probe> probes;
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsEachCornerOfThePictureWhereTheAxesSay) {
    Framebuffer f;
    // Pixels outside the quad are probed as black, so the test relies on a newly sized framebuffer
    // being black.
    f.resize(40, 40);
    Texture t = corners();
    drawQuad(f, f.box(), GetParam().quad, Paint{&t});
    for (const Probe& p : GetParam().probes) {
        Rgb got = drawtest::rgb(f.at(p.x, p.y));
        // The wide tolerance leaves room for blending between neighbouring texels; the coloured
        // probes sit just inside the quad's corners, where one texel dominates.
        EXPECT_TRUE(drawtest::near(got, p.colour, 40))
            << "at " << p.x << "," << p.y << ": " << got.r << " " << got.g << " " << got.b;
    }
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// The first axis runs along the picture's rows and the second down its columns. In turnedQuarter
// the first axis is (0, 20), so green, at the end of the first row, lands near (30, 30) and is
// probed at (28, 28). In edgeOn the second axis is zero: the quad has no area and must paint
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Raster, Placement,
    testing::Values(
        PlacementCase{"upright", {{10, 10}, {20, 0}, {0, 20}},
                      {{11, 11, kRed}, {28, 11, kGreen}, {11, 28, kBlue}, {28, 28, kWhite}, {5, 5, kBlack}, {32, 20, kBlack}}},
        PlacementCase{"mirrored", {{30, 10}, {-20, 0}, {0, 20}},
                      {{28, 11, kRed}, {11, 11, kGreen}, {28, 28, kBlue}, {11, 28, kWhite}}},
        PlacementCase{"turnedQuarter", {{30, 10}, {0, 20}, {-20, 0}},
                      {{28, 11, kRed}, {28, 28, kGreen}, {11, 11, kBlue}, {11, 28, kWhite}}},
        PlacementCase{"edgeOn", {{10, 10}, {20, 0}, {0, 0}}, {{20, 10, kBlack}, {20, 11, kBlack}}}),
    [](const auto& info) { return info.param.name; });

// What amount means depends on the mask: the painted share for the fills, the size of the hole for
// the ring.
struct MaskCase {
    std::string name;
    Mask mask;
    float amount;
    std::vector<Probe> probes;
};

class Masks : public testing::TestWithParam<MaskCase> {};

TEST_P(Masks, PaintOnlyTheirPartOfTheQuad) {
    Framebuffer f;
    f.resize(40, 40);
    // With no texture or tint set, the paint is expected to come out plain white.
    Paint paint;
    paint.mask = GetParam().mask;
    paint.amount = GetParam().amount;
    // The quad covers the whole picture, so a black probe can only be the work of the mask.
    drawQuad(f, f.box(), {{0, 0}, {40, 0}, {0, 40}}, paint);
    for (const Probe& p : GetParam().probes) {
        Rgb got = drawtest::rgb(f.at(p.x, p.y));
        EXPECT_TRUE(drawtest::near(got, p.colour, 10)) << "at " << p.x << "," << p.y << ": " << got.r;
    }
}

// The disc has its centre at (20, 20) and a radius of 20: (20, 2) is 18 away and painted, while
// (2, 2) is about 25 away and left black. A quarter of the radial fill paints the top right
// quarter and no other.
INSTANTIATE_TEST_SUITE_P(
    Raster, Masks,
    testing::Values(MaskCase{"disc", Mask::Disc, 1, {{20, 20, kWhite}, {2, 2, kBlack}, {37, 37, kBlack}, {20, 2, kWhite}}},
                    MaskCase{"ring", Mask::Ring, 0.5f, {{20, 20, kBlack}, {20, 3, kWhite}, {2, 2, kBlack}}},
                    MaskCase{"arrow", Mask::Arrow, 1, {{5, 20, kWhite}, {35, 20, kWhite}, {5, 5, kBlack}, {30, 5, kBlack}}},
                    MaskCase{"halfFilledAcross", Mask::FillHorizontal, 0.5f, {{10, 20, kWhite}, {30, 20, kBlack}}},
                    MaskCase{"quarterFilledRound", Mask::FillRadial, 0.25f,
                             {{30, 10, kWhite}, {30, 30, kBlack}, {10, 30, kBlack}, {10, 10, kBlack}}},
                    MaskCase{"emptyFill", Mask::FillHorizontal, 0, {{1, 20, kBlack}, {20, 20, kBlack}}}),
    [](const auto& info) { return info.param.name; });

TEST(Raster, TintsAndBlendsOverWhatIsThere) {
    Framebuffer f;
    f.resize(8, 8);
    f.fill(f.box(), pack(255, 255, 255, 255));
    // The temporary vector lives until the end of this statement, so its pointer holds for the
    // whole call.
    Texture white = Texture::fromRgba(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}.data());
    // Half-opaque red over white keeps half of the white: red stays 255, and green and blue fall
    // to about 128. The result must stay fully opaque.
    drawQuad(f, f.box(), {{0, 0}, {8, 0}, {0, 8}}, Paint{&white, premultiplied({1, 0, 0, 0.5f})});
    EXPECT_TRUE(drawtest::near(drawtest::rgb(f.at(4, 4)), {255, 128, 128}, 2));
    EXPECT_EQ(alpha(f.at(4, 4)), 255u);
}

// Geometry far beyond any pixel coordinate (runaway transforms) is clipped, not overflowed.
TEST(Raster, GeometryFarOffTheScreenIsClipped) {
    Framebuffer f;
    f.resize(8, 8);
    // Without a texture the tint alone is the colour.
    const Paint plain{nullptr, pack(255, 255, 255, 255)};
    // This quad and the next lie far to the right of the picture and must leave it untouched.
    // Coordinates near 1e30 do not fit an integer, so they have to be clipped before they are
    // converted.
    drawQuad(f, f.box(), {{3e30f, -3e30f}, {1e30f, 0}, {0, 1e30f}}, plain);
    drawQuad(f, f.box(), {{2e9f, 0}, {8, 0}, {0, 8}}, plain);
    // The ribbon crosses the picture around row 4 with ends far outside it; the corner pixel
    // checked next is clear of it.
    drawRibbon(f, f.box(), {{{-4e20f, 4}, 2, plain.tint}, {{4e20f, 4.5f}, 2, plain.tint}});
    EXPECT_TRUE(drawtest::black(f.at(0, 0)));
    // Both ends fit a 32-bit integer but the width of 4e9 does not. The quad covers the whole
    // picture, so the middle pixel must be painted.
    drawQuad(f, f.box(), {{-2e9f, -2e9f}, {4e9f, 0}, {0, 4e9f}}, plain);
    EXPECT_EQ(f.at(4, 4), plain.tint);
}

TEST(Raster, ARibbonIsPaintedOnceAlongItsLength) {
    Framebuffer f;
    f.resize(40, 40);
    // The middle point is slightly lower, so the two stretches meet at a small angle at x 20.
    drawRibbon(f, f.box(), {{{5, 20}, 4, premultiplied({1, 1, 1, 0.5f})}, {{20, 20.3f}, 4, premultiplied({1, 1, 1, 0.5f})},
                            {{35, 20}, 4, premultiplied({1, 1, 1, 0.5f})}});
    EXPECT_TRUE(drawtest::black(f.at(20, 10)));
    EXPECT_TRUE(drawtest::black(f.at(2, 20)));
    // where the triangles of the strip meet, nothing is painted twice
    int first = drawtest::rgb(f.at(8, 20)).r;
    // Half-opaque white over black gives about 128. A pixel painted twice would come to about 191,
    // far outside the tolerance.
    EXPECT_NEAR(first, 128, 20);
    // Each pixel is compared with the first one instead of with 128, so the check is for evenness
    // across the joint.
    for (int x = 8; x < 32; ++x) EXPECT_NEAR(drawtest::rgb(f.at(x, 20)).r, first, 12) << "at x " << x;
}

TEST(Raster, ASmallPictureOfABigTextureAveragesItsTexels) {
    // stripes one texel wide, drawn eight times smaller: a flat grey, not a shimmer of one stripe
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Even columns are black and odd ones white. Each drawn pixel covers eight columns,
            // four of each, so its average is about 128, where picking a single texel would give 0
            // or 255.
            std::uint8_t v = x % 2 ? 255 : 0;
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    Texture stripes = Texture::fromRgba(64, 64, rgba.data());
    Framebuffer f;
    f.resize(8, 8);
    drawQuad(f, f.box(), {{0, 0}, {8, 0}, {0, 8}}, Paint{&stripes});
    for (int x = 1; x < 7; ++x) EXPECT_NEAR(drawtest::rgb(f.at(x, 4)).r, 128, 24) << "at x " << x;
}

}  // namespace

namespace {

// A disc is drawn quickly inside and only its rim goes the way of the edge; a ring with no
// hole (amount -1) still goes the edge's way everywhere, as every disc once did. The two
// pictures must agree to within one level per channel, for plain and pictured discs,
// upright and turned, on a background they blend over.
struct DiscCase {
    std::string name;
    Quad quad;
    bool pictured;
};

// GoogleTest finds this by argument lookup and uses it to print the case, so it has to stay in the
// namespace of DiscCase.
void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.name; }

class DiscInside : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscInside, MatchesTheEdgeWayWithinOneLevel) {
    const DiscCase& c = GetParam();
    // The paint keeps a pointer to this texture, so it has to outlive both draws.
    const Texture picture = detailed();
    // The plain tint is partly transparent so that blending with the background is compared too.
    // None of its colour channels exceeds its alpha, as a premultiplied colour requires.
    Paint paint{c.pictured ? &picture : nullptr, c.pictured ? pack(255, 255, 255, 255) : pack(90, 40, 20, 200), Mask::Disc};
    Framebuffer fast, edge;
    fast.resize(160, 160);
    fast.fill(fast.box(), pack(20, 120, 40, 255));
    // Copied after the fill and before any drawing, so both ways start from the same background.
    edge = fast;
    drawQuad(fast, fast.box(), c.quad, paint);
    paint.mask = Mask::Ring;
    paint.amount = -1;
    drawQuad(edge, edge.box(), c.quad, paint);
    int worst = 0, inside = 0;
    for (std::size_t i = 0; i < fast.pixels().size(); ++i) {
        const Rgb a = drawtest::rgb(fast.pixels()[i]), b = drawtest::rgb(edge.pixels()[i]);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        // Counts the pixels that differ from the background. Without it, two draws that painted
        // nothing would agree perfectly. The smallest disc, in PicturedTurned, fills about 7700
        // pixels of a quad of 9800, well over the limit below.
        inside += fast.pixels()[i] != pack(20, 120, 40, 255);
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(inside, 5000) << "the disc was drawn";
}

INSTANTIATE_TEST_SUITE_P(Raster, DiscInside,
                         testing::Values(DiscCase{"PlainUpright", {{10, 12}, {130, 0}, {0, 128}}, false},
                                         DiscCase{"PicturedUpright", {{10.3f, 12.6f}, {131, 0}, {0, 131}}, true},
                                         DiscCase{"PicturedTurned", {{80, 4}, {70, 70}, {-70, 70}}, true},
                                         DiscCase{"PicturedSquashed", {{5, 40}, {150, 10}, {-8, 90}}, true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// Text pictures are kept as one byte of coverage a texel; drawn, they give the same bytes
// as the same white picture kept in full colour, upright or not, large or small, tinted.
struct CoverageCase {
    std::string name;
    Quad quad;
    Pixel tint;
};

class CoverageMask : public testing::TestWithParam<CoverageCase> {};

constexpr Pixel kOpaqueWhite = pack(255, 255, 255, 255);

TEST_P(CoverageMask, DrawsTheSameBytesAsTheWhitePictureInFullColour) {
    constexpr int w = 61, h = 23;
    // The colour picture starts as all 255, so writing the alpha bytes alone makes it white with
    // the same coverage as the mask.
    std::vector<std::uint8_t> coverage(w * h), rgba(w * h * 4, 255);
    for (int i = 0; i < w * h; ++i) {
        const int x = i % w, y = i / w;
        // Leaves empty blocks three texels wide and two high between uneven values, so the picture
        // has both holes and partial coverage. At (0, 0) the value is 0, at (3, 0) it is 111.
        coverage[i] = (x / 3 + y / 2) % 3 == 0 ? 0 : static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
        rgba[i * 4 + 3] = coverage[i];
    }
    const Texture mask = Texture::fromCoverage(w, h, coverage.data(), w);
    const Texture full = Texture::fromRgba(w, h, rgba.data());
    // Must hold before the loop, which uses one index for the levels of both textures.
    ASSERT_EQ(mask.levels(), full.levels());
    for (std::size_t i = 0; i < mask.levels(); ++i) {
        // The mask has to keep coverage alone; filling in texels as well would draw correctly but
        // lose the saving in memory.
        EXPECT_TRUE(mask.level(i).texels.empty());
        EXPECT_EQ(mask.level(i).coverage.size(), full.level(i).texels.size());
    }
    Framebuffer a, b;
    a.resize(140, 90);
    a.fill(a.box(), pack(20, 120, 40, 255));
    b = a;
    drawQuad(a, a.box(), GetParam().quad, Paint{&mask, GetParam().tint});
    drawQuad(b, b.box(), GetParam().quad, Paint{&full, GetParam().tint});
    // The bytes must be equal, with no tolerance, so both kinds of texture need the same rounding.
    EXPECT_TRUE(a == b);
}

// The first quad is exactly the 61 by 23 size of the picture, so one texel falls on one pixel; the
// others enlarge, shrink or turn it.
INSTANTIATE_TEST_SUITE_P(Raster, CoverageMask,
                         testing::Values(CoverageCase{"UprightTexelOnPixel", {{7, 9}, {61, 0}, {0, 23}}, kOpaqueWhite},
                                         CoverageCase{"UprightTinted", {{7.4f, 9.7f}, {90, 0}, {0, 40}},
                                                      pack(200, 160, 0, 220)},
                                         CoverageCase{"UprightSmall", {{3, 3}, {20, 0}, {0, 8}}, kOpaqueWhite},
                                         CoverageCase{"Turned", {{60, 2}, {55, 40}, {-20, 28}}, kOpaqueWhite},
                                         CoverageCase{"TurnedTintedLarge", {{10, 80}, {120, -60}, {15, 30}},
                                                      pack(0, 90, 200, 200)}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
