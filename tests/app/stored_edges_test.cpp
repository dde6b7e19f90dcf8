// Stored values at and beyond the edges of their range, as a scripted run or an old store
// can leave them: team ids outside the team table, a league length at the top of the
// 32-bit range, and wins and coins about to pass the largest stored number.
#include <limits>

#include "match/match_clock.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match_table.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

double lastNumber(Table& t, const std::string& prefix) {
    double found = -1;
    for (auto& l : t.log.lines())
        if (l.rfind(prefix, 0) == 0) found = std::stod(l.substr(prefix.size()));
    return found;
}

// Every id outside 0-32 is the default row (power 3, time 3, aim 0): in the turn time, the
// flick's power factor and the aim arrow alike.
TEST(StoredEdges, TeamIdsOutsideTheTableUseTheDefaultRowEverywhere) {
    struct Case {
        int team;
        float turnTime, power, aimScale;
    };
    const Case cases[] = {
        {0, 20, 9 * 2 * (1 + 7 / 35.0f), 3 / 2.5f + 1.5f},
        {32, 20, 9 * 2 * (1 + 5 / 35.0f), 5 / 2.5f + 1.5f},
        {-1, 18, 9 * 2 * (1 + 3 / 35.0f), 1.5f},
        {33, 18, 9 * 2 * (1 + 3 / 35.0f), 1.5f},
        {kMin, 18, 9 * 2 * (1 + 3 / 35.0f), 1.5f},
        {kMax, 18, 9 * 2 * (1 + 3 / 35.0f), 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "PlayerFlag " << c.team);
        Table t;
        presetTwoPlayers(t.store);
        t.store.writeInt(keys::PlayerFlag, c.team);
        t.open();
        t.seconds(1.1);
        EXPECT_FLOAT_EQ(t.manager().p1ShootTime, c.turnTime);
        auto& unit = *matchState().playerTeam[3];
        const Vec3 at = unit.transform().position();
        t.press(unit);
        t.pull(at - Vec3{0, 2, 0});
        EXPECT_NEAR(t.path("AimArrow").transform().localScale().y, -c.aimScale, 1e-5);
        t.release();
        EXPECT_NEAR(lastNumber(t, "shoot power: "), c.power, 1e-4);
    }
}

TEST(StoredEdges, LeagueLengthAtTheTopOfTheRangeRunsOn) {
    for (int length : {kMax, kMax - 1, 1'000'000'000}) {
        SCOPED_TRACE(length);
        Table t;
        presetTwoPlayers(t.store);
        t.store.writeInt(keys::GameMode, 0);
        t.store.writeInt(keys::IsLeague, 1);
        t.store.writeInt(keys::LeagueDuration, length);
        t.open();
        t.seconds(3);
        EXPECT_FALSE(matchState().gameIsFinished);
        EXPECT_FALSE(t.log.contains("GAME IS FINISHED."));
        EXPECT_GT(t.manager().minutes, 16'000'000);
        EXPECT_GE(t.manager().seconds, 0);
    }
}

TEST(StoredEdges, ClockReadingsStayInsideTheIntRange) {
    struct Case {
        double length, elapsed;
        int remaining;
    };
    const Case cases[] = {{2147483648.0, 0, kMax}, {1e12, 5, kMax}, {-1e12, 0, kMin}, {10, 1e12, kMin}, {300, 0, 300}};
    for (const Case& c : cases) {
        auto r = Drovane::readClock(c.length, c.elapsed);
        EXPECT_EQ(r.remaining, c.remaining) << c.length << " - " << c.elapsed;
        EXPECT_EQ(r.minutes, c.remaining / 60);
        EXPECT_EQ(r.seconds, c.remaining % 60);
    }
}

// A win against the computer at the end of a one-second league or a normal match.
TEST(StoredEdges, WinsAndCoinsStopAtTheLargestStoredNumber) {
    struct Case {
        bool league;
        int prize, money, wins;
        int moneyAfter, winsAfter;
    };
    const Case cases[] = {
        {false, 0, kMax - 50, kMax - 1, kMax, kMax},
        {false, 0, kMax, kMax, kMax, kMax},
        {true, kMax, kMax, 0, kMax, 1},
        {true, kMax, 1, 5, kMax, 6},
        {true, 250, kMax - 250, 7, kMax, 8},
        {true, -100, kMin + 50, 0, kMin, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.league ? "league" : "match") << ", prize " << c.prize << ", money "
                                        << c.money << ", wins " << c.wins);
        Table t;
        presetTwoPlayers(t.store);
        t.store.writeInt(keys::GameMode, 0);
        t.store.writeInt(keys::PlayerMoney, c.money);
        t.store.writeInt(keys::PlayerWins, c.wins);
        if (c.league) {
            t.store.writeInt(keys::IsLeague, 1);
            t.store.writeInt(keys::LeagueDuration, 1);
            t.store.writeInt(keys::LeaguePrize, c.prize);
        }
        t.open();
        if (!c.league) matchState().gameTimer = 1;
        matchState().playerGoals = 1;
        t.secondsUntil([] { return matchState().gameIsFinished; }, 2);
        ASSERT_TRUE(t.log.contains("Player 1 is the winner!!"));
        EXPECT_EQ(t.store.readInt(keys::PlayerMoney), c.moneyAfter);
        EXPECT_EQ(t.store.readInt(keys::PlayerWins), c.winsAfter);
    }
}

}  // namespace
}  // namespace matchtest
