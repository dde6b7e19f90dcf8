/*
 * Writes match choices to a settings store in a temporary folder and reads them back, first
 * overwriting everything, then keeping what was already chosen.
 */
#include "store/match_setup.h"

#include <gtest/gtest.h>

#include "store/settings_store.h"
#include "support/temp_dir.h"

namespace {

using Drovane::MatchSetup;
namespace keys = Drovane::keys;

struct MatchSetupTest : ::testing::Test {
    testsupport::TempDir dir;
    Drovane::SettingsStore store{dir.path()};
    // The fallback of -1 shows up a key that was never written.
    int get(std::string_view key) { return store.readInt(key, -1); }
};

TEST_F(MatchSetupTest, WritesEveryChoiceOrKeepsWhatWasChosen) {
    MatchSetup setup;
    setup.gameMode = 0;
    setup.playerFlag = 7;
    writeMatchSetup(store, setup);
    for (const auto& [key, field] : MatchSetup::kFields) EXPECT_EQ(get(key), setup.*field) << key;

    MatchSetup twoPlayers;
    twoPlayers.playerFlag = 3;
    twoPlayers.gameTime = 2;
    writeMatchSetup(store, twoPlayers, Drovane::SetupWrite::KeepChosen);
    EXPECT_EQ(get(keys::GameMode), 1) << "the mode is always written";
    EXPECT_EQ(get(keys::PlayerFlag), 7) << "the chosen team stays";
    // The 0 stored by the first write counts as a choice, so the 2 is not written.
    EXPECT_EQ(get(keys::GameTime), 0);
}

}  // namespace
