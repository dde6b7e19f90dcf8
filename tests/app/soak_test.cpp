// A long headless session: 200 matches of every mode in one process, driven through the
// script runner as a scripted session is. Every match ends exactly once and pays at most
// once, and the memory the process holds stops growing once every table has been played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_world.h"
#include "app/script_commands.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/penalty_controller.h"
#include "platform/core/log.h"
#include "platform/headless/script.h"
#include "store/keys.h"

namespace {

namespace keys = Drovane::keys;

constexpr int kMatchesPerMode = 200;

struct Mode {
    const char* name;
    const char* script;  // the menu's and the set-up screen's keys, then the table
    bool penalty;
    float seconds = 1;   // the match's length on the Game table; longer ones vary by a few seconds
    int goalLimit = 10;  // a score above it ends the match
};

// Matches on the Game table are short: the clock the table keeps when "GameTime" names no
// length of its own, or a league's length. Crazy matches run long enough for the computer to
// score, and end at their first goal, so that goals and the clock's end meet in every order.
const Mode kModes[] = {
    {"two players", "store int GameMode 1\nstore int IsLeague 0\nstore int IsCrazyMode 0\nstore int IsTournament 0\n"
                    "store int IsPenalty 0\nstore int GameTime 9\nscene Game\n", false},
    {"league", "store int GameMode 0\nstore int IsLeague 1\nstore int LeagueDuration 1\nstore int LeaguePrize 10\n"
               "store int IsCrazyMode 0\nstore int IsTournament 0\nstore int IsPenalty 0\nscene Game\n", false},
    {"tournament", "store int GameMode 0\nstore int IsLeague 0\nstore int IsCrazyMode 0\nstore int IsTournament 1\n"
                   "store int IsPenalty 0\nstore int GameTime 9\nscene Game\n", false},
    {"crazy", "store int GameMode 0\nstore int IsLeague 0\nstore int IsCrazyMode 1\nstore int IsTournament 0\n"
              "store int IsPenalty 0\nstore int GameTime 9\nscene Game\n", false, 6, 0},
    {"penalty kicks", "store int GameMode 0\nstore int IsLeague 0\nstore int IsCrazyMode 0\nstore int IsTournament 0\n"
                      "store int IsPenalty 1\nscene Penalty\n", true},
};

// The human's kick from the spot: a pull back from the unit and a release.
const char* kHumanKick = "wait 2\npress 0 -1\nmove -2 -1\nmove -2 -1\nrelease\n";

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizer holds freed memory back on purpose
#else
constexpr bool kSanitized = false;
#endif

TEST(Soak, TwoHundredMatchesOfEveryModeEachEndOnceAndMemoryStopsGrowing) {
    testsupport::GameWorld world;
    platform::headless::ScriptRunner runner(world.engine);
    platform::headless::addEngineCommands(runner);
    platform::headless::addPointerCommands(runner);
    app::addStoreCommands(runner, world.store);
    int finishes = 0;
    platform::LogSubscription counter([&finishes](std::string_view line) { finishes += line == "GAME IS FINISHED."; });
    std::ostringstream err;
    auto run = [&](const std::string& text) {
        err.str("");
        return runner.runText(text, "soak", err);
    };
    auto finishedWithin = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds) && !Drovane::matchState().gameIsFinished; ++i) run("wait 1\n");
        return Drovane::matchState().gameIsFinished;
    };

    std::size_t warm = 0;
    for (int round = 0; round < kMatchesPerMode; ++round) {
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(std::string(mode.name) + ", match " + std::to_string(round + 1));
            Drovane::matchState().gameTimer =
                mode.seconds > 1 ? mode.seconds + static_cast<float>(round % 9) : mode.seconds;
            Drovane::matchState().goalLimit = mode.goalLimit;
            finishes = 0;
            const int money = world.store.readInt(keys::PlayerMoney);
            const int wins = world.store.readInt(keys::PlayerWins);
            ASSERT_EQ(run(mode.script), 0) << err.str();
            if (mode.penalty) {
                Drovane::matchState().penaltyRound = 9;  // the last two kicks of the shoot-out
                ASSERT_EQ(run(kHumanKick), 0) << err.str();
            }
            ASSERT_TRUE(finishedWithin(mode.penalty ? 20 : Drovane::matchState().gameTimer + 2));
            ASSERT_EQ(run("wait 2\n"), 0) << err.str();  // long enough for a second ending to show
            ASSERT_EQ(finishes, 1);
            const int paid = world.store.readInt(keys::PlayerMoney) - money;
            const int won = world.store.readInt(keys::PlayerWins) - wins;
            ASSERT_TRUE(won == 0 || won == 1) << won;
            ASSERT_EQ(paid, won * (std::string(mode.name) == "league" ? 10 : 100));
            world.log.clear();  // the test's own capture; the runner keeps its recent lines itself
        }
        if (round == 40) warm = residentBytes();
    }
    Drovane::matchState().goalLimit = 10;
    // The session logged more than the runner keeps: it holds its recent lines only.
    EXPECT_GT(runner.log().end(), platform::headless::ScriptRunner::kLogLinesKept);
    EXPECT_EQ(runner.log().end() - runner.log().begin(), platform::headless::ScriptRunner::kLogLinesKept);
    const std::size_t now = residentBytes();
    const std::size_t grown = now > warm ? now - warm : 0;
    std::printf("%d matches; the runner heard %zu log lines; memory grew by %zu KiB after the warm-up\n",
                kMatchesPerMode * static_cast<int>(std::size(kModes)), runner.log().end(), grown / 1024);
    if (kSanitized) {
        std::printf("(memory is not checked under the sanitizer)\n");
    } else {
        EXPECT_LT(grown, 8u << 20) << "memory grew by " << grown / 1024 << " KiB after the warm-up";
    }
}

}  // namespace
