// Culling: what a later opaque cover hides is not drawn, and the picture is the one that
// drawing every command everywhere, in order, gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/drawn_table.h"
#include "platform/draw/covers.h"
#include "platform/draw/draw_context.h"
#include "support/drawing.h"
#if defined(__SSE2__)
#include "platform/draw/pixels_wide.h"
#endif

namespace {

using namespace platform::draw;
using platform::Vec2;

// Every command over the whole picture, in order: the picture culling must give.
Framebuffer drawnWhole(const std::vector<DrawCommand>& commands, int width, int height) {
    Framebuffer f;
    f.resize(width, height);
    for (const DrawCommand& c : commands) execute(f, c, kEverywhere);
    return f;
}

// The largest difference of a channel between two pictures of one size.
int worstChannel(const Framebuffer& a, const Framebuffer& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
        const drawtest::Rgb p = drawtest::rgb(a.pixels()[i]), q = drawtest::rgb(b.pixels()[i]);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                          std::abs(static_cast<int>(alpha(a.pixels()[i])) - static_cast<int>(alpha(b.pixels()[i])))});
    }
    return worst;
}

DrawCommand quad(Quad q, Paint paint) { return {DrawCommand::Kind::Quad, {0, 0, 1 << 20, 1 << 20}, 0, q, paint, {}}; }
DrawCommand fill(PixelBox area, Pixel colour) { return {DrawCommand::Kind::Fill, area, colour, {}, {}, {}}; }

// Four opaque texels, and a unit-like picture: a disc of colour, clear round it and smoothed
// at its rim, which lets what lies under show.
const Texture& opaquePicture() {
    static const Texture t = [] {
        const std::uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        return Texture::fromRgba(2, 2, rgba);
    }();
    return t;
}
const Texture& seeThroughPicture() {
    static const Texture t = [] {
        constexpr int kSize = 16;
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
                const float cover = std::clamp(kSize / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 + 12 * x), 60, static_cast<std::uint8_t>(200 - 10 * y),
                                         static_cast<std::uint8_t>(255 * cover)});
            }
        return Texture::fromRgba(kSize, kSize, rgba.data());
    }();
    return t;
}

struct CoverCase {
    std::string name;
    DrawCommand last;  // drawn over the middle of everything else
    bool hides;        // a cover: what lies under its middle is left out
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Covers : public testing::TestWithParam<CoverCase> {};

TEST_P(Covers, LeaveOutOnlyWhatAnOpaqueQuadHidesAndDrawTheSamePicture) {
    const Texture& unit = seeThroughPicture();
    ASSERT_FALSE(unit.opaque());
    // a picture turned and stretched, a disc, a ribbon and an upright see-through picture,
    // all reaching under the middle, over a background
    const std::vector<DrawCommand> under{
        fill({0, 0, 200, 120}, pack(20, 120, 40, 255)),
        quad({{60, 2}, {110, 40}, {-45, 110}}, Paint{&unit}),
        quad({{70, 25}, {70, 70}, {0, 70}}, Paint{&unit, pack(255, 255, 255, 255), Mask::Disc}),
        {DrawCommand::Kind::Ribbon, {0, 0, 200, 120}, 0, {}, {},
         {{{10, 60}, 6, pack(200, 0, 0, 200)}, {{100, 50}, 8, pack(0, 0, 200, 255)}, {{190, 70}, 4, pack(90, 90, 0, 128)}}},
        quad({{30.4f, 40.7f}, {140, 0}, {0, 40}}, Paint{&unit, pack(128, 100, 80, 200)}),
    };
    std::vector<DrawCommand> commands = under;
    commands.push_back(GetParam().last);

    Culling culling;
    culling.plan(commands, 0, commands.size(), {0, 0, 200, 120});
    const Framebuffer whole = drawnWhole(commands, 200, 120);
    Framebuffer culled;
    culled.resize(200, 120);
    for (std::size_t i = 0; i < commands.size(); ++i)
        for (const PixelBox& part : culling.parts(i)) execute(culled, commands[i], part);
    EXPECT_EQ(worstChannel(whole, culled), 0);

    // the middle pixel of what lies under, drawn or not
    auto drawnAt = [&](std::size_t i, int x, int y) {
        const auto& parts = culling.parts(i);
        return std::any_of(parts.begin(), parts.end(),
                           [&](PixelBox b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; });
    };
    for (std::size_t i = 0; i < under.size(); ++i) EXPECT_EQ(drawnAt(i, 100, 60), !GetParam().hides) << "command " << i;
    EXPECT_TRUE(drawnAt(0, 3, 3)) << "outside the cover everything is drawn";
}

const Quad kMiddle{{55.5f, 30.2f}, {90, 0}, {0, 60}};

INSTANTIATE_TEST_SUITE_P(
    Draw, Covers,
    testing::Values(CoverCase{"OpaqueColour", quad(kMiddle, Paint{nullptr, pack(10, 20, 30, 255)}), true},
                    CoverCase{"OpaquePictureTinted", quad(kMiddle, Paint{&opaquePicture(), pack(200, 150, 100, 255)}), true},
                    CoverCase{"OpaquePictureMirrored", quad({{145.5f, 30.2f}, {-90, 0}, {0, 60}}, Paint{&opaquePicture()}), true},
                    CoverCase{"OpaqueFill", fill({50, 30, 150, 90}, pack(0, 0, 0, 255)), true},
                    CoverCase{"TranslucentColour", quad(kMiddle, Paint{nullptr, pack(10, 20, 30, 250)}), false},
                    CoverCase{"OpaquePictureTranslucentTint", quad(kMiddle, Paint{&opaquePicture(), pack(200, 200, 200, 200)}), false},
                    CoverCase{"SeeThroughPicture", quad(kMiddle, Paint{&seeThroughPicture()}), false},
                    CoverCase{"OpaqueDisc", quad(kMiddle, Paint{nullptr, pack(10, 20, 30, 255), Mask::Disc}), false},
                    CoverCase{"OpaqueTurned", quad({{100, 0}, {60, 60}, {-60, 60}}, Paint{nullptr, pack(10, 20, 30, 255)}), false},
                    CoverCase{"TranslucentFill", fill({50, 30, 150, 90}, pack(0, 0, 0, 254)), false}),
    [](const auto& info) { return info.param.name; });

#if defined(__SSE2__)
// The blends done four pixels at a time give the bytes the one-pixel blends give.
TEST(Draw, WideBlendsGiveTheOnePixelBytes) {
    std::mt19937 random(7);
    auto premultipliedPixel = [&] {
        const std::uint32_t a = random() % 4 == 0 ? (random() % 2) * 255 : random() % 256;  // often wholly clear or opaque
        auto channel = [&] { return a == 0 ? 0 : random() % (a + 1); };
        return pack(channel(), channel(), channel(), a);
    };
    for (int round = 0; round < 20000; ++round) {
        Pixel p[4], q[4], d[4], m = premultipliedPixel();
        std::uint32_t t[4];
        for (int i = 0; i < 4; ++i) p[i] = premultipliedPixel(), q[i] = premultipliedPixel(), d[i] = premultipliedPixel(), t[i] = random() % 256;
        wide::Lanes p0, p1, q0, q1, d0, d1;
        wide::widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), p0, p1);
        wide::widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), q0, q1);
        wide::widen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d)), d0, d1);
        const wide::Lanes mixed0 = wide::mix(p0, q0, wide::weights(t[0], t[1])), mixed1 = wide::mix(p1, q1, wide::weights(t[2], t[3]));
        const wide::Lanes tinted0 = wide::modulate(mixed0, wide::twice(m)), tinted1 = wide::modulate(mixed1, wide::twice(m));
        Pixel got[3][4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(got[0]), wide::narrow(mixed0, mixed1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(got[1]), wide::narrow(tinted0, tinted1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(got[2]), wide::narrow(wide::blendOver(d0, tinted0), wide::blendOver(d1, tinted1)));
        for (int i = 0; i < 4; ++i) {
            const Pixel mixed = mix(p[i], q[i], t[i]), tinted = modulate(mixed, m);
            ASSERT_EQ(got[0][i], mixed);
            ASSERT_EQ(got[1][i], tinted);
            ASSERT_EQ(got[2][i], blendOver(d[i], tinted));
        }
    }
}
#endif

// The renderer, keeping the table behind the units, cutting what covers hide and drawing in
// bands, draws what every recorded command drawn in order gives: the table in play with the
// ball rolling, and with a page open over it.
class CulledTable : public testing::TestWithParam<std::string> {};

TEST_P(CulledTable, IsEveryCommandDrawnInOrder) {
    drawtest::DrawnTable t({1280, 720});
    t.open("Game");
    t.seconds(1);
    t.putBall({1.5f, -0.5f, -0.5f});
    t.scene().findWithTag("ball")->getComponent<platform::RigidBody>()->setVelocity({9, 4, 0});
    if (!GetParam().empty()) {
        platform::GameObject* page = t.scene().findPath(GetParam());
        ASSERT_TRUE(page) << GetParam();
        page->setActive(true);
    }
    for (int frame = 0; frame < 3; ++frame) {
        t.frames(1);
        t.draw();
        t.draw();  // the second draw copies what the first kept
        const Framebuffer drawn = t.picture;
        const auto& list = t.renderer.record(t.scene());
        ASSERT_TRUE(std::any_of(list.begin(), list.end(), [](const DrawCommand& c) { return !opaqueCover(c).empty(); }))
            << "nothing opaque to cull by";
        const Framebuffer whole = drawnWhole(list, drawn.width(), drawn.height());
        t.renderer.text().endFrame();
        EXPECT_EQ(worstChannel(drawn, whole), 0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Draw, CulledTable, testing::Values("", "GameStatusPlane", "PausePlane"),
                         [](const auto& info) { return info.param.empty() ? std::string("Play") : info.param; });

}  // namespace
