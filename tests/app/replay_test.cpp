// Matches recorded as they are played and played again from their files.
#include <gtest/gtest.h>

#include <fstream>

#include "frontend/aspect_ratio_camera_fitter.h"
#include "match/match_state.h"
#include "match/replay_player.h"
#include "match/replay_recorder.h"
#include "match/replay_session.h"
#include "platform/core/display.h"
#include "platform/core/log.h"
#include "platform/run_screen.h"
#include "platform/ui/camera.h"
#include "match_table.h"
#include "support/error_text.h"

namespace {

using matchtest::Table;

// Binary mode keeps each byte as stored, without newline translation. A file that cannot be opened
// reads as an empty string.
std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A recording that does not decode is noted as a failure with its reason, and an empty one is
// returned so that the caller can go on.
platform::Recording readRecording(const std::filesystem::path& p) {
    auto decoded = platform::decodeRecording(readBytes(p));
    EXPECT_TRUE(decoded) << testsupport::errorText(decoded);
    return decoded.value_or(platform::Recording{});
}

// Plays a whole two-player match by touch and key: flicks from both sides, a pause and
// resume, until the final whistle, then leaves the table. Returns the replay written.
std::filesystem::path recordMatch(Table& t) {
    // Made before the table opens, so that the match is recorded from its first frame.
    Drovane::ReplayRecorder recorder(t.engine, t.store, t.dir.path() / "replays", "test");
    matchtest::presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.5);
    t.flickToward(t.object("PlayerUnit-5"), t.ball().transform().position(), 2.5f);
    t.seconds(4);
    t.tapKey("P");
    t.seconds(1);
    t.tapKey("P");
    // Sixty turns is only a stop for a match that never ends; the check after the loop tells the
    // two apart. Each turn flicks a unit of the side to move, going round units 1 to 5: turn 4
    // takes unit 5 and turn 5 takes unit 1 again.
    for (int turn = 0; turn < 60 && !Drovane::matchState().gameIsFinished; ++turn) {
        const std::string side = Drovane::matchState().playersTurn ? "PlayerUnit-" : "Player2Unit-";
        t.flickToward(t.object(side + std::to_string(1 + turn % 5)), t.ball().transform().position(), 2.0f);
        t.seconds(4);
    }
    EXPECT_TRUE(Drovane::matchState().gameIsFinished);
    EXPECT_TRUE(t.load("Game"));  // the next table ends this session
    t.frames(1);
    // Read while the recorder still lives, and after the reload has closed the match's session.
    return recorder.lastWritten();
}

// `inWindow`: as in the window, which says how it draws once the replay has started.
Drovane::ReplayVerdict replay(platform::Recording recording, bool inWindow = false) {
    Table t;
    Drovane::ReplayPlayer player(t.engine, t.store, std::move(recording), "test");
    EXPECT_EQ(testsupport::errorText(player.start()), "");
    if (inWindow) {
        platform::log("window: drawing in software");
        platform::warn("fonts: no font covers zh-tw; Chinese texts are not shown");
    }
    // Each step plays on until the recording has no more to give; the damage check afterwards
    // tells a proper end from an early stop.
    while (player.step()) {
    }
    EXPECT_EQ(player.damage(), "");
    return player.verdict();
}

TEST(ReplayTest, ARecordedMatchPlaysAgainToTheSameEnd) {
    Table t;
    const std::filesystem::path file = recordMatch(t);
    ASSERT_FALSE(file.empty());
    // Bounds the size of a whole match's file at 64 KiB.
    EXPECT_LT(std::filesystem::file_size(file), 64u * 1024);
    Drovane::ReplayVerdict v = replay(readRecording(file));
    EXPECT_TRUE(v.reproduced) << v.difference;
    EXPECT_EQ(v.replayedScore, v.recordedScore);
    v = replay(readRecording(file), true);
    EXPECT_TRUE(v.reproduced) << "the window's own lines are not the game's: " << v.difference;
}

// A replay in a window of another size and shape: its frames play on the recorded screen,
// which the recorded flicks belong to, and each picture is drawn at the window's own size,
// the table fitted to it, so the match still ends as recorded.
TEST(ReplayTest, AReplayInAWindowOfAnotherSizeDrawsAtItsSizeAndEndsAsRecorded) {
    platform::Recording recording;
    {
        // Only the decoded recording leaves this block; the table it was played on is gone before
        // the replay's table is made.
        Table t;
        const std::filesystem::path file = recordMatch(t);
        ASSERT_FALSE(file.empty());
        recording = readRecording(file);
    }
    Table t;
    platform::Display display{{1280, 800}};
    const auto shown = t.engine.services().provide(display);
    Drovane::ReplayPlayer player(t.engine, t.store, std::move(recording), "test");
    ASSERT_EQ(testsupport::errorText(player.start()), "");
    // Starting the replay has put the recorded screen size on the display in place of 1280 by 800.
    // It is kept here because the loop below sets the window's size again before each step.
    platform::Vec2 recorded = display.screenSize;
    EXPECT_TRUE(recorded == platform::kDefaultScreenSize);
    const platform::Vec2 window{1280, 800};
    const platform::Rect fitted = Drovane::AspectRatioCameraFitter::viewportFor(window);
    int draws = 0, misdrawn = 0;
    // Runs at each draw, where the display must show the window's size and the camera the viewport
    // fitted to it. Mismatches are tallied and checked once at the end, not reported frame by
    // frame.
    t.engine.draw = [&](platform::Scene& scene) {
        ++draws;
        const platform::Camera* camera = platform::Camera::main(scene);
        if (!(display.screenSize == window) || !camera || camera->rect.y != fitted.y) ++misdrawn;
    };
    const auto fit = [&](platform::Vec2 size) {
        Drovane::AspectRatioCameraFitter::fitMainCamera(t.engine.scene(), size);
    };
    for (bool more = true; more;) {
        // The window's size is set first, then RunScreen puts the recorded size in its place for
        // the step, using `fit` to refit the main camera when sizes change.
        display.screenSize = window;
        const platform::RunScreen onRecorded(t.engine, recorded, fit);
        more = player.step().has_value();
        // Read before onRecorded goes out of scope and the window's size returns, so a size change
        // made by the replay carries over to the next step.
        recorded = display.screenSize;
    }
    // The callback refers to locals that are destroyed before the table and its engine, so it is
    // taken off first.
    t.engine.draw = nullptr;
    // Shows that the zero below was counted over many pictures, more than ten seconds' worth at 60
    // a second.
    EXPECT_GT(draws, 600);
    EXPECT_EQ(misdrawn, 0);
    EXPECT_TRUE(display.screenSize == window);
    const Drovane::ReplayVerdict v = player.verdict();
    EXPECT_TRUE(v.reproduced) << v.difference;
    EXPECT_EQ(v.replayedScore, v.recordedScore);
}

// One changed input byte fails the checksum; with the checksum mended (a hand-made file),
// the replay plays what the bytes say or stops as damaged, and nothing crashes.
TEST(ReplayTest, AChangedInputIsCaughtAndNeverCrashes) {
    Table recorded;
    const std::filesystem::path file = recordMatch(recorded);
    platform::Recording good = readRecording(file);
    std::string bytes = readBytes(file);
    // Flips the lowest bit of one byte near the end of the file, so exactly one stored bit
    // differs.
    bytes[bytes.size() - 20] = static_cast<char>(bytes[bytes.size() - 20] ^ 1);
    EXPECT_NE(testsupport::errorText(platform::decodeRecording(bytes)).find("checksum"), std::string::npos);

    // The start, a third, the middle and the last byte but one: for 900 bytes of frames these are
    // 0, 300, 450 and 898.
    for (std::size_t at : {std::size_t{0}, good.frames.size() / 3, good.frames.size() / 2, good.frames.size() - 2}) {
        // Changed after decoding, so no checksum stands between the altered byte and the player.
        // Each round starts from the good copy.
        platform::Recording changed = good;
        changed.frames[at] = static_cast<char>(changed.frames[at] ^ 0x41);
        Table t;
        Drovane::ReplayPlayer player(t.engine, t.store, changed, "test");
        ASSERT_EQ(testsupport::errorText(player.start()), "");
        while (player.step()) {
        }
        const Drovane::ReplayVerdict v = player.verdict();
        // Three ends are accepted: stopped as damaged, the same result, or another result with its
        // difference named. Ending differently without a word is not.
        EXPECT_TRUE(!player.damage().empty() || v.reproduced || !v.difference.empty()) << "byte " << at;
    }
}

TEST(ReplayTest, AReplayOfAnotherVersionOrKindIsRefusedWithItsReason) {
    Table recorded;
    platform::Recording r = readRecording(recordMatch(recorded));
    struct Case {
        const char* member;
        nlohmann::json value;
        const char* reason;
    };
    for (const Case& c : {Case{"version", "0.0.9", "the replay was made by version 0.0.9 of the game, this is test"},
                          Case{"scene", "Menu", "the replay is not of a match table"},
                          Case{"random", "12 13", "the replay's random state is damaged"},
                          Case{"screen", {0, 1080}, "the replay's screen size is out of range"},
                          Case{"outcome", nullptr, "the replay's header is incomplete"}}) {
        platform::Recording changed = r;
        // One header member is replaced in a fresh copy, so each refusal has a single cause. A
        // null value leaves the member present but without content.
        changed.header[c.member] = c.value;
        Table t;
        Drovane::ReplayPlayer player(t.engine, t.store, changed, "test");
        EXPECT_EQ(testsupport::errorText(player.start()), c.reason) << c.member;
    }
}

TEST(ReplayTest, TheFolderKeepsTheNewestReplaysOnly) {
    Table t;
    matchtest::presetTwoPlayers(t.store);
    const auto folder = t.dir.path() / "replays";
    std::filesystem::create_directories(folder);
    // A leftover of an unfinished write. It must be cleared away, and its number 99 must not push
    // the new replays' numbers up, which run to 22.
    std::ofstream(folder / ".match-000099.replay.part") << "cut short";
    {
        Drovane::ReplayRecorder recorder(t.engine, t.store, folder, "test");
        // Each open ends the session before it. The 21 opens and the penalty table make 22
        // sessions, and the last one ends with the recorder at the close of the block.
        for (int i = 0; i < 21; ++i) {
            t.open();
            t.frames(2);
        }
        t.load("Penalty");
    }
    auto kept = Drovane::listReplays(folder);
    // Stops here on another count, since front and back need a list that is not empty.
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().filename(), "match-000003.replay");  // 22 sessions: the first two went
    EXPECT_EQ(kept.back().filename(), "match-000022.replay");
    EXPECT_FALSE(std::filesystem::exists(folder / ".match-000099.replay.part"));

    // With the limit lowered to 5, a single further session trims the 20 kept replays down to it.
    t.store.writeInt(Drovane::keys::SettingsReplaysKept, 5);
    {
        Drovane::ReplayRecorder recorder(t.engine, t.store, folder, "test");
        t.open();
    }
    EXPECT_EQ(Drovane::listReplays(folder).size(), 5u);
}

}  // namespace
