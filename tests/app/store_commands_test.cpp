// The store's script commands, as a scripted session gives them.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script_commands.h"
#include "platform/core/engine.h"
#include "platform/headless/script.h"
#include "store/keys.h"
#include "store/settings_store.h"
#include "support/temp_dir.h"

namespace {

namespace keys = Drovane::keys;

// The folder is declared before the store because members are built in that order and the store
// needs its path.
struct MatchSetupTest : ::testing::Test {
    testsupport::TempDir dir;
    Drovane::SettingsStore store{dir.path()};
    // A key that was never stored reads as -1, which none of the expected values is.
    int get(std::string_view key) { return store.readInt(key, -1); }
};

TEST_F(MatchSetupTest, TheScriptCommandChangesTheNamedKeysOfTheDefaultSetUp) {
    platform::Engine engine{"."};
    platform::headless::ScriptRunner runner{engine};
    app::addStoreCommands(runner, store);
    std::ostringstream err;
    ASSERT_EQ(runner.runText("match-setup GameTime=2 Player2Flag=4\n", "t.script", err), 0) << err.str();
    EXPECT_EQ(get(keys::GameTime), 2);
    EXPECT_EQ(get(keys::Player2Flag), 4);
    // The command did not name this key or the next, so their values come from the default set-up.
    EXPECT_EQ(get(keys::GameMode), 1);
    EXPECT_EQ(get(keys::OpponentFlag), 1);

    // An unknown key, no equals sign, a word for a number and an empty value: each must fail and
    // name the command in its message.
    for (const char* bad : {"match-setup Coins=5", "match-setup GameTime", "match-setup GameTime=two", "match-setup GameTime="}) {
        std::ostringstream e;
        EXPECT_NE(runner.runText(std::string(bad) + "\n", "t.script", e), 0) << bad;
        EXPECT_NE(e.str().find("match-setup"), std::string::npos) << e.str();
    }
}

}  // namespace
