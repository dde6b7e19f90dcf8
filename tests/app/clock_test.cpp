// The match clock: its text, and the end of the match by time.
#include "match/match_clock.h"
#include "match/match_state.h"
#include "match_table.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"

namespace matchtest {
namespace {

using Drovane::clockText;
using Drovane::readClock;

// What is left is rounded up to a whole second before it is split into minutes and seconds. 300 -
// 294.8 leaves 5.2 and shows 6; 300 - 239.5 leaves 60.5, becomes 61 and shows "01 : 01". So "00 :
// 00" appears only once nothing is left, and an overrun of one second reads "-01".
TEST(Clock, TextOfWhatIsLeft) {
    struct Case {
        double length, elapsed;
        const char* text;
    };
    const Case cases[] = {
        {300, 0, "05 : 00"},      {300, 294.8, "00 : 06"}, {300, 241, "00 : 59"}, {300, 239.5, "01 : 01"},
        {180, 179.99, "00 : 01"}, {180, 180, "00 : 00"},   {480, 0, "08 : 00"},   {10, 11, "00 : -01"},
        {240, 60.5, "03 : 00"},
    };
    for (const Case& c : cases) {
        auto r = readClock(c.length, c.elapsed);
        EXPECT_EQ(clockText(r.minutes, r.seconds), c.text) << c.length << " - " << c.elapsed;
    }
}

// Adding 1/60 1200 times need not give exactly 20. If the sum fell a hair short, a bare round-up
// would show 281, so the reading has to absorb that error.
TEST(Clock, SixtyFramesMakeAWholeSecond) {
    double elapsed = 0;
    for (int i = 0; i < 60 * 20; ++i) elapsed += 1.0 / 60;
    EXPECT_EQ(readClock(300, elapsed).remaining, 280);
}

std::string shown(Table& t) { return t.path("Canvas/TimeText").getComponent<platform::UIText>()->text; }

TEST(Clock, FiveMinuteMatchRunsToZeroAndEndsAsADraw) {
    Table t;
    // The second argument is the stored length choice; 1 gives the 300 s checked below.
    presetTwoPlayers(t.store, 1);
    t.open();
    t.frames(1);
    EXPECT_EQ(shown(t), "05 : 00");
    EXPECT_EQ(matchState().gameTimer, 300);
    // A level score makes the end of time a draw, which decides the log line, the result picture
    // and that no win or money is stored.
    matchState().playerGoals = matchState().opponentGoals = 2;
    t.seconds(299.9);
    EXPECT_FALSE(matchState().gameIsFinished);
    const double left = t.secondsUntil([] { return matchState().gameIsFinished; }, 1);
    // The one frame run before the 299.9 s is not part of this sum, hence a tolerance of a frame
    // and a half.
    EXPECT_NEAR(299.9 + left, 300, 1.5 / 60);
    EXPECT_EQ(shown(t), "00 : 00");
    EXPECT_EQ(t.path("Canvas/PlayerGoalsText").getComponent<platform::UIText>()->text, "2");
    EXPECT_TRUE(t.log.contains("GAME IS FINISHED."));
    EXPECT_TRUE(t.log.contains("(Two-Player) We have a Draw!"));
    EXPECT_TRUE(t.path("GameStatusPlane").activeSelf());
    EXPECT_EQ(t.path("GameStatusPlane/StatusTexture").getComponent<platform::Renderer>()->material.mainTexture.name,
              "result/en/4");
    EXPECT_EQ(t.plays("sound/whistle-end"), 1);
    // These ask whether the keys exist at all, so even a zero written for a draw would fail.
    EXPECT_FALSE(t.store.contains(keys::PlayerWins));
    EXPECT_FALSE(t.store.contains(keys::PlayerMoney));
    EXPECT_FALSE(t.store.contains(keys::TorunamentLevel));

    // Nothing runs on: the clock, the timers and the turns stand still.
    const int round = matchState().round;
    // Thirty seconds is longer than a turn, so a turn timer still running would change the round.
    t.seconds(30);
    EXPECT_EQ(shown(t), "00 : 00");
    EXPECT_EQ(matchState().round, round);
    EXPECT_EQ(t.plays("sound/whistle-end"), 1);
}

TEST(Clock, LeagueMatchRunsForTheLeaguesLength) {
    Table t;
    presetTwoPlayers(t.store, 2);
    // Written after the preset so that they replace its two-player mode. The league's 240 s then
    // wins over length choice 2.
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsLeague, 1);
    t.store.writeInt(keys::LeagueDuration, 240);
    t.store.writeInt(keys::LeaguePrize, 250);
    t.open();
    t.frames(1);
    EXPECT_TRUE(t.log.contains("This is a single-player league game..."));
    EXPECT_EQ(matchState().gameTimer, 240);
    EXPECT_EQ(t.manager().leaguePrize, 250);
    EXPECT_EQ(shown(t), "04 : 00");
}

TEST(Clock, UnknownLengthChoiceKeepsTheLastLength) {
    Table t;
    presetTwoPlayers(t.store, 7);
    // The match state outlives the opening of a table, so a length set beforehand is still there
    // when choice 7 matches no known length. 123 s reads as 2 minutes and 3 seconds.
    matchState().gameTimer = 123;
    t.open();
    t.frames(1);
    EXPECT_EQ(matchState().gameTimer, 123);
    EXPECT_EQ(shown(t), "02 : 03");
}

TEST(Clock, PenaltyTableShowsNinetyMinutesAndNeverEnds) {
    Table t;
    presetTwoPlayers(t.store, 0);
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsPenalty, 1);
    t.open();
    // Length choice 0 is the three-minute match on the set-up screen, so 181 s is past the point
    // where an ordinary match would have ended.
    t.seconds(181);
    EXPECT_EQ(shown(t), "90 : 00");
    EXPECT_TRUE(matchState().isPenaltyKick);
    EXPECT_FALSE(t.log.contains("GAME IS FINISHED."));
}

// In English the two text names are shown; in Chinese they are hidden and label objects stand in
// for them, with side two's label depending on the mode. The names' texts are filled in either
// way, which is why they are checked even when hidden.
TEST(SideLabels, NameBothSidesInTheDisplayLanguage) {
    struct Case {
        int gameMode;
        bool chinese;
        const char* secondName;
        const char* chineseSecond;  // the Chinese label shown for side two, if any
    };
    const Case cases[] = {{1, false, "Player_2", nullptr}, {0, false, "AI", nullptr},
                          {1, true, "Player_2", "P2Label"}, {0, true, "AI", "CpuLabel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.gameMode << (c.chinese ? ", Chinese" : ", English"));
        Table t;
        presetTwoPlayers(t.store);
        t.store.writeInt(keys::GameMode, c.gameMode);
        // The language is shared by the whole program, so every case sets it, and does so before
        // the table opens.
        Drovane::languageState().isChinese = c.chinese;
        t.open();
        t.frames(1);
        auto text = [&](const char* name) { return t.path(name).getComponent<platform::TextMesh>()->text; };
        EXPECT_EQ(text("PlayerOneName"), "Player_1");
        EXPECT_EQ(text("PlayerTwoName"), c.secondName);
        EXPECT_EQ(t.path("PlayerOneName").activeSelf(), !c.chinese);
        EXPECT_EQ(t.path("PlayerTwoName").activeSelf(), !c.chinese);
        EXPECT_EQ(t.path("P1Label").activeSelf(), c.chinese);
        // The null check must come first, because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(t.path("P2Label").activeSelf(), c.chineseSecond && std::string(c.chineseSecond) == "P2Label");
        EXPECT_EQ(t.path("CpuLabel").activeSelf(), c.chineseSecond && std::string(c.chineseSecond) == "CpuLabel");
    }
}

}  // namespace
}  // namespace matchtest
