// The crazy table of an online match (and the two-player one where the same rule holds) on
// the real Game scene, headless: both sides' pointer events go through the match's input
// merge, as the lockstep hands them over, and the frame runs with what the merge made of them.
#include <gtest/gtest.h>

#include <string>

#include "match/online_table.h"
#include "match_table.h"
#include "store/match_setup.h"

namespace {

using matchtest::matchState;
using platform::FrameInput;
using platform::InputEvent;
using platform::Vec3;

class CrazyOnline : public matchtest::Table {
public:
    explicit CrazyOnline(int crazy = 1) {
        Drovane::MatchSetup setup;
        setup.isCrazyMode = crazy;
        writeMatchSetup(store, setup);
        online.starting();
        open();
        frames(90);  // the kick-off opens the first turn, the units stand in their formation
    }

    platform::GameObject& unit(const char* tag) { return *scene().findAllWithTag(tag).front(); }
    Vec3 at(platform::GameObject& o) { return o.transform().position(); }
    static InputEvent pointer(platform::Vec2 p, bool down) { return {InputEvent::Pointer, {}, down, p, 0, {}}; }
    static InputEvent move(platform::Vec2 p) { return {InputEvent::Move, {}, false, p, 0, {}}; }

    // One frame with each side's events, merged as both devices merge them.
    void frame(FrameInput one, FrameInput two = {}) {
        for (const InputEvent& e : online.merge({std::move(one), std::move(two)})) engine.input().queue(e);
        frames(1);
    }
    // Side `side` presses a unit, pulls it back by 2.5 table units and lets go; the other
    // side does the same at the same frames with `other`, when given.
    void flick(int side, platform::GameObject& u, platform::GameObject* other = nullptr) {
        auto steps = [&](platform::GameObject* o, int step) -> FrameInput {
            if (!o) return {};
            const Vec3 pulled = at(*o) + Vec3{o->tag == "Player" ? -2.5f : 2.5f, 0, 0};
            if (step == 0) return {pointer(screenOf(at(*o)), true)};
            if (step < 3) return {move(screenOf(pulled))};
            return {pointer(screenOf(pulled), false)};
        };
        for (int step = 0; step < 4; ++step) {
            FrameInput mine = steps(&u, step), theirs = steps(other, step);
            if (side == 0) frame(std::move(mine), std::move(theirs));
            else frame(std::move(theirs), std::move(mine));
        }
    }
    float speed(platform::GameObject& o) { return o.getComponent<platform::RigidBody>()->velocity().length(); }
    int flicks(int side) {
        return side == 0 ? matchState().playerShoots + matchState().playerPasses
                         : matchState().opponentShoots + matchState().opponentPasses;
    }

    Drovane::OnlineTable online{engine, 1, {1, 1}};
};

TEST(OnlineCrazyTable, BothSidesFlickAtTheSameFrameAndEachOnlyOncePerTurnOpening) {
    CrazyOnline t;
    ASSERT_TRUE(matchState().playersTurn && matchState().opponentsTurn);
    platform::GameObject &one = t.unit("Player"), &two = t.unit("Player_2");
    t.flick(0, one, &two);
    EXPECT_GT(t.speed(one), 0);
    EXPECT_GT(t.speed(two), 0);
    EXPECT_EQ(t.flicks(0), 1);
    EXPECT_EQ(t.flicks(1), 1);
    // each side's flick spent its own flag; a second flick waits for the next opening
    t.frames(30);
    t.flick(0, *t.scene().findAllWithTag("Player")[1], t.scene().findAllWithTag("Player_2")[1]);
    EXPECT_EQ(t.flicks(0), 1);
    EXPECT_EQ(t.flicks(1), 1);
}

TEST(OnlineCrazyTable, ASidesFlickLeavesTheOtherSideArmed) {
    for (int first : {0, 1}) {
        CrazyOnline t;
        t.flick(first, t.unit(first == 0 ? "Player" : "Player_2"));
        t.frames(10);
        t.flick(1 - first, t.unit(first == 0 ? "Player_2" : "Player"));
        EXPECT_EQ(t.flicks(0), 1) << "side " << first << " first";
        EXPECT_EQ(t.flicks(1), 1) << "side " << first << " first";
    }
}

TEST(OnlineCrazyTable, EachSidesPointerReachesItsOwnUnitsAlone) {
    for (int side : {0, 1}) {
        CrazyOnline t;
        platform::GameObject& theirs = t.unit(side == 0 ? "Player_2" : "Player");
        const Vec3 before = t.at(theirs);
        t.flick(side, theirs);
        t.frames(5);
        EXPECT_EQ(t.flicks(0) + t.flicks(1), 0) << "side " << side;
        EXPECT_EQ(t.at(theirs), before) << "side " << side;
    }
}

TEST(OnlineCrazyTable, WhileSideTwoHasPausedItsPressReachesThePageButNotSideOnesUnits) {
    // on the two-player table too, where it is side one's turn
    for (int crazy : {1, 0}) {
        CrazyOnline t(crazy);
        ASSERT_TRUE(matchState().playersTurn);
        t.frame({}, {InputEvent{InputEvent::Key, "P", true, {}, 0, {}}});
        t.frame({}, {InputEvent{InputEvent::Key, "P", false, {}, 0, {}}});
        ASSERT_EQ(t.engine.time().timeScale, 0);
        ASSERT_EQ(t.online.pausedBy(), 1);
        platform::GameObject& one = t.unit("Player");
        const Vec3 before = t.at(one);
        t.flick(1, one);
        EXPECT_EQ(t.flicks(0), 0) << "crazy " << crazy;
        EXPECT_EQ(t.at(one), before) << "crazy " << crazy;
        // the pause page's resume button is side two's to press
        const platform::Vec2 resume = t.screenOf(t.path("PausePlane/ResumeBtn").transform().position());
        t.frame({}, {CrazyOnline::pointer(resume, true)});
        t.frame({}, {CrazyOnline::pointer(resume, false)});
        EXPECT_EQ(t.engine.time().timeScale, 1) << "crazy " << crazy;
    }
}

}  // namespace
