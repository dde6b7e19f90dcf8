// The penalty shoot-out on the real penalty table: rounds, lamps, the goal triggers, the
// computer's kick and the end after the tenth kick.
#include "penalty_table.h"

#include "match/match_state.h"
namespace matchtest {
namespace {

// Both goals carry two triggers, and which one is enabled tells whose goals count at the moment.
// Round 1 is the human's, so OpponentGoalTrigger must be on and PlayerGoalTrigger off.
TEST(PenaltyShootout, TableStartsOnRoundOneWithIdleLampsAndTheHumanKicking) {
    PenaltyTable t;
    t.openPenalty();
    t.frames(2);
    EXPECT_TRUE(matchState().isPenaltyKick);
    EXPECT_EQ(matchState().penaltyRound, 1);
    EXPECT_TRUE(t.log.contains("Penalty Round: 1"));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t.lampOf("P1Lamp" + std::to_string(i)), "lamp/idle");
        EXPECT_EQ(t.lampOf("P2Lamp" + std::to_string(i)), "lamp/idle");
    }
    // Only the goal that counts for the kicker is live.
    auto live = [&](const char* trigger) {
        return t.path(std::string("OpponentGoal/") + trigger).getComponent<platform::Collider>()->enabled();
    };
    EXPECT_TRUE(live("OpponentGoalTrigger"));
    EXPECT_FALSE(live("PlayerGoalTrigger"));
    EXPECT_TRUE(near(t.human().transform().position(), matchState().penaltyKickStartPosition));
    EXPECT_TRUE(near(t.computer().transform().position(), matchState().penaltyKickGKPosition));
    EXPECT_EQ(t.manager().remainingTime, "90 : 00");
}

TEST(PenaltyShootout, RoundsAlternateAndLampsRecordEachSide) {
    PenaltyTable t;
    t.openPenalty();
    // humanKick returns as soon as penaltyRound has risen, so the round, the goal count and the
    // lamp can be read straight away without extra frames.
    t.humanKick(true);
    EXPECT_EQ(matchState().penaltyRound, 2);
    EXPECT_EQ(matchState().playerGoals, 1);
    EXPECT_EQ(t.lampOf("P1Lamp1"), "lamp/goal");
    EXPECT_EQ(t.lampOf("P2Lamp1"), "lamp/idle");
    // The colliders are read one frame later than the score, because the kick helper returns on
    // the very frame the round changes.
    t.frames(1);
    EXPECT_FALSE(t.path("OpponentGoal/OpponentGoalTrigger").getComponent<platform::Collider>()->enabled());
    EXPECT_TRUE(t.path("OpponentGoal/PlayerGoalTrigger").getComponent<platform::Collider>()->enabled());

    t.computerKick(false);
    EXPECT_EQ(matchState().penaltyRound, 3);
    EXPECT_EQ(t.lampOf("P1Lamp1"), "lamp/goal");
    EXPECT_EQ(t.lampOf("P2Lamp1"), "lamp/miss");
    // Lamp 2 stays idle although round 3 has begun: a lamp changes when its kick is settled, not
    // when its turn opens.
    EXPECT_EQ(t.lampOf("P1Lamp2"), "lamp/idle");
    EXPECT_EQ(matchState().opponentGoals, 0);
    // The human kicks again, from the kick spot, with the computer back in goal.
    t.waitForHumanTurn();
    EXPECT_EQ(matchState().round % 2, 1);
    EXPECT_NEAR(t.human().transform().position().x, matchState().penaltyKickStartPosition.x, 1e-4);
    EXPECT_NEAR(t.computer().transform().position().x, matchState().penaltyKickGKPosition.x, 1e-4);
}

TEST(PenaltyShootout, TenKicksEndInADrawAFifthOfASecondAfterTheLast) {
    PenaltyTable t;
    t.openPenalty();
    // The two patterns differ but hold three goals each, so the result is a 3-3 draw while a kick
    // filed under the other side or in another place would still show up in the arrays and lamps.
    const bool human[5] = {true, false, true, false, true};
    const bool computer[5] = {false, true, true, true, false};
    for (int k = 0; k < 5; ++k) {
        t.humanKick(human[k]);
        t.computerKick(computer[k]);
    }
    // Ten kicks take the round from 1 to 11. The checks below rest on that count, so a shortfall
    // ends the test here.
    ASSERT_EQ(matchState().penaltyRound, 11);
    EXPECT_EQ(matchState().p1ResultArray, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(matchState().p2ResultArray, (std::vector<int>{0, 1, 1, 1, 0}));
    // Indexed by the kick's bool: false picks entry 0, the miss, and true picks entry 1, the goal.
    const std::string lamp[2] = {"lamp/miss", "lamp/goal"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(t.lampOf("P1Lamp" + std::to_string(k + 1)), lamp[human[k]]) << k;
        EXPECT_EQ(t.lampOf("P2Lamp" + std::to_string(k + 1)), lamp[computer[k]]) << k;
    }
    t.seconds(0.5);
    const double last = t.timeOfLine("Penalty Round: 11");
    const double finished = t.timeOfLine("GAME IS FINISHED.");
    ASSERT_GE(finished, 0);
    // The tolerance is one and a half frames at 60 a second, 0.025 s, so a gap from 0.175 to 0.225
    // s passes.
    EXPECT_NEAR(finished - last, 0.2, 1.5 / 60);
    EXPECT_TRUE(matchState().gameIsFinished);
    EXPECT_EQ(matchState().playerGoals, 3);
    EXPECT_EQ(matchState().opponentGoals, 3);
    EXPECT_TRUE(t.log.contains("(Single Player) We have a Draw!"));
    EXPECT_TRUE(t.path("GameStatusPlane").activeSelf());
    EXPECT_EQ(t.path("GameStatusPlane/StatusTexture").getComponent<platform::Renderer>()->material.mainTexture.name,
              "result/en/4");
    // Neither key was stored beforehand, so finding them absent shows that a draw writes no win
    // and no money.
    EXPECT_FALSE(t.store.contains(keys::PlayerWins));
    EXPECT_FALSE(t.store.contains(keys::PlayerMoney));

    // Nothing more happens: no eleventh kick, no more rounds.
    const std::size_t from = t.lines.size();
    // Ten seconds outlast the longest wait before a computer kick, about six, so an eleventh kick
    // would have had time to appear.
    t.seconds(10);
    EXPECT_EQ(matchState().penaltyRound, 11);
    EXPECT_FALSE(t.logged(" shot the ball with a power of ", from));
}

TEST(PenaltyShootout, HumanWinPaysLikeAnyWinAgainstTheComputer) {
    PenaltyTable t;
    t.store.writeInt(keys::PlayerMoney, 40);
    t.openPenalty();
    for (int k = 0; k < 5; ++k) {
        t.humanKick(true);
        t.computerKick(false);
    }
    t.seconds(0.5);
    EXPECT_TRUE(t.log.contains("Player 1 is the winner!!"));
    EXPECT_EQ(t.store.readInt(keys::PlayerWins), 1);
    // The 40 stored before the match plus a prize of 100.
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 140);
}

// A stored mode the game does not have plays as a match against the computer, to its end.
TEST(PenaltyShootout, AnUnknownGameModePlaysAgainstTheComputerToTheEnd) {
    for (int mode : {2, -1, 1000000}) {
        SCOPED_TRACE(mode);
        PenaltyTable t;
        // The constructor has already stored mode 0, so this overwrites it, and it has to happen
        // before openPenalty loads the table.
        t.store.writeInt(keys::GameMode, mode);
        t.openPenalty();
        EXPECT_EQ(matchState().gameMode, 0);
        EXPECT_TRUE(t.log.contains("match: GameMode " + std::to_string(mode) +
                                   " is not a mode; playing against the computer"));
        for (int k = 0; k < 5; ++k) {
            // One goal in the first round and none after gives 1-0, enough for a winner instead of
            // a draw.
            t.humanKick(k == 0);
            t.computerKick(false);
        }
        t.seconds(0.5);
        EXPECT_TRUE(matchState().gameIsFinished);
        EXPECT_TRUE(t.log.contains("Player 1 is the winner!!"));
    }
}

TEST(PenaltyShootout, ComputerKicksThreeAndAHalfToSixSecondsAfterItsTurnOpens) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        PenaltyTable t(seed);
        t.openPenalty();
        for (int k = 0; k < 2; ++k) {
            t.humanKick(false);
            // The helper returns -1 when it saw no turn open or no shot, so the lower bound also
            // catches a kick that never came.
            const double wait = t.computerKick(k == 0);
            EXPECT_GE(wait, 3.5 - 1e-6) << "seed " << seed;
            // Times are noted once a frame, so the upper bound allows a frame and a half more than
            // six seconds.
            EXPECT_LE(wait, 6.0 + 1.5 / 60) << "seed " << seed;
        }
    }
}

TEST(PenaltyShootout, ComputerKickHasFixedStrengthAndCountsAsAShot) {
    PenaltyTable t;
    t.openPenalty();
    t.humanKick(false);
    // Lines are searched from here on, which leaves out the human's own shot just before.
    const std::size_t from = t.lines.size();
    t.computerKick(false);
    bool found = false;
    for (std::size_t i = from; i < t.lines.size(); ++i)
        if (t.lines[i].text == "Opponent-Player-1 shot the ball with a power of 36") found = true;
    EXPECT_TRUE(found);
    EXPECT_EQ(matchState().opponentShoots, 1);
    EXPECT_EQ(matchState().opponentPasses, 0);
}

}  // namespace
}  // namespace matchtest
