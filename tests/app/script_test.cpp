/*
 * Feeds short scripts to the script runner on a small set of test scenes and checks the exit code
 * and the error text: 0 when all holds, 1 when a command or expectation fails, 2 when the script
 * cannot be accepted. The base fixture joins an engine, a settings store and the runner, and the
 * derived one adds object and pointer commands with a sound recorder. Each run starts with empty
 * error text, but the store, the log position and the mark last from one run to the next within a
 * test. Several tests build on that, so the order of their runs matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/script_commands.h"
#include "platform/audio/audio_recorder.h"
#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/headless/script.h"
#include "store/language_switch.h"
#include "store/settings_store.h"
#include "store/store_components.h"
#include "support/recorder.h"
#include "support/temp_dir.h"

namespace {

using platform::headless::ScriptRunner;

// Members are destroyed in reverse order, so the runner goes before the engine it drives, and the
// store before the folder it was opened on.
struct ScriptTest : ::testing::Test {
    testsupport::TempDir dir;
    platform::Engine engine{std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "tests/platform/scenes", 3};
    Drovane::SettingsStore store{dir.path()};
    ScriptRunner runner{engine};
    std::ostringstream err;
    // Component types must be registered before a scene that uses them loads, and commands before
    // a script is run, since an unknown command is refused while the script is being read.
    ScriptTest() {
        platform::registerBuiltinComponents(engine.registry());
        engine.registry().add<testsupport::Recorder>("Recorder");
        Drovane::registerStoreComponents(engine.registry(), engine.inspector());
        platform::headless::addEngineCommands(runner);
        app::addStoreCommands(runner, store);
    }
    // Clearing the stream first means the text afterwards comes from this run alone. The name
    // given here is the "t.script" that messages put before the line number.
    int run(const std::string& text) {
        err.str("");
        return runner.runText(text, "t.script", err);
    }
};

TEST_F(ScriptTest, APassingScriptExitsZero) {
    // Gone is stored and then removed, so its absence proves the removal. Greeting's value has a
    // space in it, which shows that a text value runs to the end of the line.
    EXPECT_EQ(run("# presets\n"
                  "store int PlayerWins 3\n"
                  "store text Greeting hello there\n"
                  "store int Gone 1\n"
                  "store remove Gone\n"
                  "scene First\n"
                  "wait 0.5\n"
                  "frames 2\n"
                  "expect Scene.id == First\n"
                  "expect Time.timeSinceLevelLoad >= 0.5\n"
                  "expect Time.timeScale == 1\n"
                  "expect LanguageSwitch.isChinese == true\n"
                  "expect-int PlayerWins 3\n"
                  "expect-text Greeting hello there\n"
                  "expect-absent Gone\n"
                  "tap Button\n"
                  "key tap Escape\n"),
              0)
        << err.str();
}

TEST_F(ScriptTest, FailingExpectationsExitOneNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // Stored values have a type: text "3" does not satisfy expect-int 3. The row with no message
    // is expected to pass and shows that a tab separates words as a space does.
    const Case cases[] = {
        {"store int PlayerWins 2\nexpect-int PlayerWins 3\n",
         "t.script:2: expect-int PlayerWins 3: FAILED: PlayerWins should be int 3, is int 2"},
        {"store text PlayerWins 3\nexpect-int PlayerWins 3\n",
         "t.script:2: expect-int PlayerWins 3: FAILED: PlayerWins should be int 3, is text \"3\""},
        {"expect-absent\tNeverWritten\n", nullptr},
        {"scene First\nexpect Time.timeScale < 1\n",
         "t.script:2: expect Time.timeScale < 1: FAILED: Time.timeScale < 1 does not hold: found 1"},
        {"scene First\nexpect-log nothing like this\n", "t.script:2: expect-log nothing like this: FAILED: no log line"},
        {"tap Nobody\n", "t.script:1: tap Nobody: FAILED: no active object named \"Nobody\""},
        {"scene Missing\n", "t.script:1: scene Missing: FAILED: Missing: no scene file"},
    };
    for (const Case& c : cases) {
        int code = run(c.script);
        if (!c.message) {
            EXPECT_EQ(code, 0) << c.script << err.str();
            continue;
        }
        EXPECT_EQ(code, 1) << c.script;
        // rfind with position 0 can match only at the very start, so this asks whether the error
        // text begins with the message.
        EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
    }
}

TEST_F(ScriptTest, MalformedScriptsExitTwoBeforeRunningAnything) {
    // In the first three rows a good store command stands before the bad line, so that the check
    // after the loop can tell whether it ran.
    const std::pair<const char*, const char*> cases[] = {
        {"store int A 1\nfly away\n", "t.script:2: fly away: unknown command"},
        {"store int A 1\nwait\n", "t.script:2: wait: usage: wait SECONDS"},
        {"store int A 1\nframes 2 3\n", "t.script:2: frames 2 3: usage: frames N"},
        {"store int A one\n", "t.script:1: store int A one: 'one' is not a whole number"},
        {"expect Nothing.here == 1\n", "t.script:1: expect Nothing.here == 1: no inspected field named Nothing.here"},
        {"expect Time.timeScale ~ 1\n", "t.script:1: expect Time.timeScale ~ 1: unknown comparison"},
    };
    for (auto [script, message] : cases) {
        EXPECT_EQ(run(script), 2) << script;
        EXPECT_EQ(err.str().rfind(message, 0), 0u) << err.str();
    }
    EXPECT_FALSE(store.contains("A")) << "nothing ran before the bad line was found";

    // A line of many words costs its length, not its square.
    std::string longLine = "wait";
    // Builds a wait with 200,001 arguments. Work growing with the square of that would be some 40
    // billion steps and would make the test crawl.
    for (int i = 0; i < 200000; ++i) longLine += " 1";
    EXPECT_EQ(run(longLine + "\n"), 2);
    // Looked for anywhere in the text, because a message gives the line itself before the reason.
    EXPECT_NE(err.str().find(": usage: wait SECONDS"), std::string::npos);
}

// Numbers no frame count, float or int can hold stop the run with a message, as bad lines do.
TEST_F(ScriptTest, NumbersOutOfRangeExitTwoNamingTheLine) {
    // 3.6e7 and -1 are numbers outside the range of a wait, while nan, inf and 1e400 are refused
    // as numbers, hence the two wordings. The frame limit is the same day as the wait limit: 86400
    // seconds at 60 frames is 5184000. 4294967296 is 2 to the 32nd, which would become 0 if cut to
    // 32 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"wait 3.6e7\n", "t.script:1: wait 3.6e7: a wait is from 0 to 86400 seconds"},
        {"wait -1\n", "t.script:1: wait -1: a wait is from 0 to 86400 seconds"},
        {"wait nan\n", "t.script:1: wait nan: 'nan' is not a number from -1000000000 to 1000000000"},
        {"wait inf\n", "t.script:1: wait inf: 'inf' is not a number from -1000000000 to 1000000000"},
        {"wait 1e400\n", "t.script:1: wait 1e400: '1e400' is not a number from -1000000000 to 1000000000"},
        {"frames 6000000\n", "t.script:1: frames 6000000: a frame count is from 0 to 5184000 (a day)"},
        {"store int A 4294967296\n", "t.script:1: store int A 4294967296: '4294967296' is not a whole number"},
    };
    for (auto [script, message] : cases) {
        EXPECT_EQ(run(script), 2) << script;
        // Compared whole, line end included, so a second message would fail this too.
        EXPECT_EQ(err.str(), std::string(message) + "\n");
    }
    // runFile is called directly here, without the helper that clears the error text.
    err.str("");
    EXPECT_EQ(runner.runFile(dir.path().string(), err), 2);
    EXPECT_EQ(err.str(), dir.path().string() + ": is a folder, not a script\n");
}

// A long session keeps only its recent log lines, still numbered from the first.
TEST_F(ScriptTest, TheRunnerKeepsTheRecentLogLinesOfALongSession) {
    // Five thousand lines more than are kept, so exactly the first 5000 must be dropped.
    const std::size_t total = ScriptRunner::kLogLinesKept + 5000;
    for (std::size_t i = 0; i < total; ++i) platform::log("line " + std::to_string(i));
    EXPECT_EQ(runner.log().end(), total);
    // Positions count from the first line ever logged: begin is now 5000, end is one past the
    // newest, and dropping lines renumbers nothing.
    EXPECT_EQ(runner.log().begin(), total - ScriptRunner::kLogLinesKept);
    EXPECT_EQ(runner.log().at(total - 1), "line " + std::to_string(total - 1));
    EXPECT_EQ(run("expect-log line " + std::to_string(total - 2) + "\n"), 0) << err.str();
    EXPECT_EQ(run("expect-log line 10\n"), 1);
}

TEST_F(ScriptTest, ExpectLogMatchesInOrderFromTheLastMatch) {
    EXPECT_EQ(run("scene First\n"
                  "expect-log scene: nothing\n"),
              1);
    platform::log("one");
    platform::log("two");
    platform::log("one again");
    // The first command stops at "one" and the second moves on to "one again", which passes over
    // "two" between them.
    EXPECT_EQ(run("expect-log one\nexpect-log-contains again\n"), 0) << err.str();
    // The position reached is kept between runs, so this search begins after "one again" and finds
    // nothing.
    EXPECT_EQ(run("expect-log two\n"), 1) << "two came before the last match";
}

TEST_F(ScriptTest, DumpStoreWritesEveryKeyAsJson) {
    auto file = dir.path() / "dump.json";
    // The dump is given a path in the temporary folder, so it goes away with the fixture.
    EXPECT_EQ(run("store int PlayerMoney 250\nstore text KeydateTimeText 2026/12/23 08:00\ndump-store " + file.string() + "\n"), 0)
        << err.str();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"PlayerMoney\": 250"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"KeydateTimeText\": \"2026/12/23 08:00\""), std::string::npos) << text.str();
}

}  // namespace

// Adds the object and pointer commands to the base fixture's runner. The base is built first, so
// the runner and the engine's clock exist when this part uses them.
struct ObjectCommandsTest : ScriptTest {
    platform::AudioRecorder audio{engine.time()};
    ObjectCommandsTest() {
        platform::headless::addObjectCommands(runner);
        platform::headless::addPointerCommands(runner);
        audioProvided = engine.services().provide<platform::AudioDevice>(audio);
        // The same recorder is provided under two types, as the AudioDevice interface and as
        // AudioRecorder itself, so a request for either reaches one object and one list of plays.
        recorderProvided = engine.services().provide(audio);
    }
    // Declared after the recorder and so released before it, which keeps the services from
    // outlasting the object they point to.
    platform::Services::Provision audioProvided, recorderProvided;
};

TEST_F(ObjectCommandsTest, ChecksWhatObjectsShowAndMovesThem) {
    // A puck placed at x 2 and moving at 3 a second should be near x 5 after one second. The
    // tolerance there is 0.2, against 0.001 for the placing, since the movement goes through the
    // simulation.
    EXPECT_EQ(run("scene Objects\n"
                  "expect-shown Title Hello there\n"
                  "expect-shown Sign Stop\n"
                  "expect-interactable Locked false\n"
                  "expect-interactable Ring true\n"
                  "expect-active Hidden false\n"
                  "expect-active Canvas/Title true\n"
                  "expect-drawn Flag true\n"
                  "expect-drawn Hidden false\n"
                  "expect-drawn Off false\n"
                  "expect-texture Flag flag/3\n"
                  "expect-scale Flag 2 3 1\n"
                  "expect-rotation Flag 0 0 -270\n"
                  "place Puck 2 1\n"
                  "frames 1\n"
                  "expect-position Puck 2 1 0.001\n"
                  "set-velocity Puck 3 0\n"
                  "wait 1\n"
                  "expect-position Puck 5 1 0.2\n"),
              0)
        << err.str();
}

TEST_F(ObjectCommandsTest, TapFindsAButtonByItsPath) {
    EXPECT_EQ(run("scene Objects\n"
                  "mark\n"
                  "tap Canvas/Ring\n"
                  "expect-heard sound/tap 1\n"),
              0)
        << err.str();
    // An inner name that does not exist fails when the tap runs, giving exit code 1, and the
    // message quotes the full path as written.
    EXPECT_EQ(run("scene Objects\ntap Canvas/Nobody\n"), 1);
    EXPECT_NE(err.str().find("no active object named \"Canvas/Nobody\""), std::string::npos) << err.str();
}

TEST_F(ObjectCommandsTest, MoreSoundsSinceTheMarkThanAreKeptIsAnErrorThatSaysSo) {
    std::string taps = "scene Objects\nmark\n";
    // The loop includes its limit, so it taps once more than the recorder keeps. The number of
    // plays since the mark can then no longer be told, and the script has to fail instead of
    // giving a count that is too low.
    for (std::size_t i = 0; i <= platform::AudioRecorder::kMostKept; ++i) taps += "tap Ring\n";
    EXPECT_EQ(run(taps + "expect-heard sound/tap\n"), 1);
    EXPECT_NE(err.str().find("more sounds were played since the mark than are kept"), std::string::npos) << err.str();
    // A new mark starts the count afresh, so the same fixture works again after the overflow.
    EXPECT_EQ(run("scene Objects\nmark\ntap Ring\nexpect-heard sound/tap 1\n"), 0) << err.str();
    EXPECT_EQ(audio.plays().size(), 1u) << "the mark let go of every play before it";
}

TEST_F(ObjectCommandsTest, SoundsAndLogLinesCountFromTheMark) {
    // The first tap and the scene's log line come before the mark and must not count. Without a
    // number, expect-heard asks for at least one play; with one, for exactly that many.
    EXPECT_EQ(run("scene Objects\n"
                  "tap Ring\n"
                  "mark\n"
                  "expect-heard sound/tap 0\n"
                  "tap Ring\n"
                  "expect-heard sound/tap\n"
                  "expect-heard sound/tap 1\n"
                  "expect-no-log scene:\n"),
              0)
        << err.str();
    // The rows run in order on one fixture and lean on each other. The second counts its single
    // tap from the mark set in the first, and the row without a message only sets a mark and logs
    // a failed scene load for the next row to find.
    const std::pair<const char*, const char*> failures[] = {
        {"scene Objects\nmark\nexpect-heard sound/tap\n", "FAILED: sound/tap played 0 times since the mark"},
        {"scene Objects\ntap Ring\nexpect-heard sound/tap 2\n", "FAILED: sound/tap played 1 times since the mark, not 2"},
        {"mark\nscene Missing\n", nullptr},
        {"expect-no-log Missing\n", "FAILED: the log line \"scene: Missing"},
        {"scene Objects\nexpect-shown Title Goodbye\n", "FAILED: Title shows \"Hello there\", not \"Goodbye\""},
        {"scene Objects\nexpect-drawn Flag false\n", "FAILED: Flag drawn is true, not false"},
        {"scene Objects\nexpect-texture Nobody flag/1\n", "FAILED: no object named \"Nobody\""},
        {"scene Objects\nexpect-scale Flag 1 1 1\n", "FAILED: Flag scale is (2.0, 3.0, 1.0), not (1.0, 1.0, 1.0)"},
    };
    for (auto [script, message] : failures) {
        int code = run(script);
        // Such a row is there for its effects alone, so its exit code is not checked.
        if (!message) continue;
        EXPECT_EQ(code, 1) << script;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}
