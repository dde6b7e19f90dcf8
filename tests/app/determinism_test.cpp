// A seeded match played twice, each time in a fresh world from the same start, comes out
// the same: every log line and the whole store at the end. Nothing the match does may hang
// on the wall clock, the order of a hash table or memory addresses.
#include <gtest/gtest.h>

#include "match/match_state.h"
#include "match_table.h"
#include "platform/core/class_state.h"
#include "store/match_setup.h"

namespace {

struct Played {
    std::vector<std::string> log;
    std::map<std::string, Drovane::SettingsStore::Value, std::less<>> store;
};

// Against the computer, which plays its turns while side one lets each of its own run out.
Played playSeededMatch(std::uint32_t seed) {
    platform::resetClassWideState();
    matchtest::Table t;
    t.engine.random().seed(seed);
    Drovane::MatchSetup setup;
    setup.gameMode = 0;
    writeMatchSetup(t.store, setup);
    EXPECT_TRUE(t.load("Game")) << t.lastError;
    for (int frame = 0; frame < 200 * 60 && !Drovane::matchState().gameIsFinished; ++frame) t.frames(1);
    EXPECT_TRUE(Drovane::matchState().gameIsFinished);
    t.frames(120);  // the result and its rewards are stored
    return {t.log.lines(), t.store.entries()};
}

TEST(DeterminismTest, ASeededMatchPlayedTwiceLogsAndStoresTheSame) {
    const Played first = playSeededMatch(5);
    const Played second = playSeededMatch(5);
    EXPECT_GT(first.log.size(), 20u) << "a whole match was played";
    EXPECT_EQ(first.log, second.log);
    EXPECT_TRUE(first.store == second.store);
}

}  // namespace
