// The aim as the player reads it while pulling a unit back: a bold arrow in the shot
// direction that grows with the pull, a band back to the finger, and a power ring that
// lights up with the pull and turns red at the longest pull that still adds power.
#include <cmath>

#include "app/drawn_table.h"
#include "match/aiming_look.h"
#include "match/match_state.h"
#include "match/player_ai.h"

namespace drawtest {
namespace {

using platform::Vec3;
using platform::draw::Pixel;

struct Aimed {
    int arrowAhead = 0, arrowBehind = 0, redRing = 0;
    float fill = 0;
    platform::Color fillColour;
    bool bandShows = false;
};

bool red(Pixel p) {
    Rgb c = rgb(p);
    return c.r > 200 && c.g < 110 && c.b < 110;
}

// What one renderer adds to the picture: pixels of `box` that change when it is not drawn,
// those that pass `test` in the picture with it.
int drawnBy(DrawnTable& t, const std::string& path, platform::draw::PixelBox box,
            const std::function<bool(Pixel)>& test = [](Pixel) { return true; }) {
    const platform::draw::Framebuffer with = t.draw();
    auto* look = t.scene().findPath(path)->getComponent<platform::Renderer>();
    look->setEnabled(false);
    const platform::draw::Framebuffer& without = t.draw();
    look->setEnabled(true);
    box = box.intersect(with.box());
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += with.at(x, y) != without.at(x, y) && test(with.at(x, y));
    return n;
}

// Side one's unit pulled `pull` table units down and to the left: the shot goes up and right.
Aimed aimAt(platform::Vec2 screen, float pull) {
    DrawnTable t(screen);
    t.open();
    t.frames(70);
    platform::GameObject& unit = *Drovane::matchState().playerTeam[3];
    const Vec3 at = unit.transform().position();
    const Vec3 back = Vec3{-0.8f, -0.6f, 0};
    auto screenOf = [&](Vec3 w) {
        Vec3 s = t.camera().worldToScreenPoint(w);
        return platform::Vec2{s.x, s.y};
    };
    t.engine.input().queuePointer(screenOf(at), true);
    t.frames(1);
    t.engine.input().queuePointer(screenOf(at + back * pull), true);
    t.frames(3);
    Aimed a;
    auto* fill = t.scene().findPath("PowerRing/Fill")->getComponent<platform::Renderer>();
    a.fill = fill->fill;
    a.fillColour = fill->material.color;
    // Ahead of the unit, beyond its disc, and the same distance behind it.
    a.arrowAhead = drawnBy(t, "PowerArrow/Shape", t.around(at - back * 1.3f, 0.45f));
    a.arrowBehind = drawnBy(t, "PowerArrow/Shape", t.around(at + back * 1.3f, 0.45f));
    a.redRing = drawnBy(t, "PowerRing/Fill", t.around(at, 2.6f), red);
    // The band, past the ring toward the finger.
    const platform::Vec3 past = at + back * (pull - 0.3f);
    a.bandShows = drawnBy(t, "PullBand", t.around(past, 0.05f)) > 0;
    return a;
}

class AimingPicture : public testing::TestWithParam<platform::Vec2> {};

TEST_P(AimingPicture, ArrowAheadBandBackRingFullOnlyAtTheCap) {
    const Aimed shortest = aimAt(GetParam(), 0.76f), middle = aimAt(GetParam(), 2), cap = aimAt(GetParam(), 3);
    for (const Aimed* a : {&shortest, &middle, &cap}) {
        EXPECT_GT(a->arrowAhead, 0);
        EXPECT_EQ(a->arrowBehind, 0);  // nothing bold points back at the finger
    }
    // At the shortest pull the finger is still on the unit's rim; the band shows beyond it.
    EXPECT_TRUE(middle.bandShows);
    EXPECT_TRUE(cap.bandShows);
    EXPECT_LT(shortest.arrowAhead, cap.arrowAhead);
    EXPECT_NEAR(shortest.fill, 0.76f / 3, 0.01);
    EXPECT_NEAR(middle.fill, 2.0f / 3, 0.01);
    EXPECT_EQ(cap.fill, 1);
    EXPECT_FALSE(shortest.fillColour == cap.fillColour);
    EXPECT_TRUE(shortest.fillColour == middle.fillColour);
    EXPECT_EQ(shortest.redRing, 0);
    EXPECT_EQ(middle.redRing, 0);
    EXPECT_GT(cap.redRing, 200);
}

INSTANTIATE_TEST_SUITE_P(Draw, AimingPicture, testing::Values(platform::Vec2{1280, 720}, platform::Vec2{1920, 1080}));

}  // namespace
}  // namespace drawtest
