// The ball as the player sees it: round at every frame of a spinning roll, its panels
// turning with it, and lit like a ball.
#include <algorithm>

#include "app/drawn_table.h"
#include "match/match_state.h"
#include "match/player_ai.h"

namespace drawtest {
namespace {

using platform::Vec3;
using platform::draw::Framebuffer;
using platform::draw::PixelBox;

// The pixels that differ between two pictures of the same frame.
PixelBox differing(const Framebuffer& a, const Framebuffer& b) {
    PixelBox box{a.width(), a.height(), 0, 0};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.at(x, y) != b.at(x, y)) {
                box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x + 1), box.y1 = std::max(box.y1, y + 1);
            }
    return box;
}

TEST(BallPicture, StaysRoundAtEveryFrameOfASpinningRollAndItsPanelsTurn) {
    DrawnTable t({1280, 720});
    t.open();
    t.frames(70);  // the units have slid into place
    platform::GameObject& ball = *t.scene().findWithTag("ball");
    ball.getComponent<platform::Trail>()->setEnabled(false);
    auto* look = ball.getComponent<platform::Renderer>();
    // A unit runs into the ball from the left: the ball rolls away spinning.
    platform::GameObject& unit = *Drovane::matchState().playerTeam[3];
    const Vec3 at = ball.transform().position();
    unit.transform().setPosition(at - Vec3{1.2f, 0, 0});
    unit.getComponent<platform::RigidBody>()->setVelocity({12, 1, 0});

    const float diameter = t.pixelsPerUnit();  // the ball is one table unit across
    Framebuffer withBall, previous;
    int turned = 0, frames = 0;
    for (int i = 0; i < 155; ++i) {  // the whole 2.5 s spin
        t.frames(1);
        withBall = t.draw();
        look->setEnabled(false);
        const Framebuffer& without = t.draw();
        look->setEnabled(true);
        const PixelBox box = differing(withBall, without);
        ASSERT_FALSE(box.empty()) << "frame " << i;
        const float w = static_cast<float>(box.x1 - box.x0), h = static_cast<float>(box.y1 - box.y0);
        EXPECT_LE(std::abs(w - h), 0.05f * std::max(w, h)) << "frame " << i << ": " << w << " x " << h;
        EXPECT_NEAR(w, diameter, 3) << "frame " << i;
        if (i > 0 && !(withBall == previous)) ++turned;
        previous = withBall;
        ++frames;
    }
    EXPECT_FALSE(ball.transform().rotation() == platform::Quat::identity());
    EXPECT_GT(turned, frames / 2);  // the picture moved and turned
}

// A ball at rest is a lit sphere: brighter toward the top left, darker at the bottom right,
// whatever way it was last turned.
TEST(BallPicture, IsLitFromTheTopLeftWhateverItsTurn) {
    for (Vec3 turn : {Vec3{0, 0, 0}, Vec3{90, 0, 0}, Vec3{35, 120, 70}}) {
        SCOPED_TRACE(testing::Message() << turn.x << " " << turn.y << " " << turn.z);
        DrawnTable t({1920, 1080});
        t.open();
        t.putBall({2, 2, -0.5f});
        t.scene().findWithTag("ball")->transform().setRotation(platform::Quat::euler(turn));
        t.frames(1);
        const Framebuffer& picture = t.draw();
        auto brightness = [&](Vec3 offset) {
            platform::Vec2 p = t.pixelOf(Vec3{2, 2, -0.5f} + offset);
            int sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    Rgb c = rgb(picture.at(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy));
                    sum += std::max({c.r, c.g, c.b});
                }
            return sum;
        };
        EXPECT_GT(brightness({-0.2f, 0.25f, 0}), brightness({0.3f, -0.3f, 0}));
    }
}

}  // namespace
}  // namespace drawtest
