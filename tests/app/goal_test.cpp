// Goals and the end of the match: the goal sequence, the turn after it, the goal limit and
// what each result pays and stores.
#include <algorithm>

#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match_table.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "teams/formation_manager.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;

// The texture's name is its content path: the language folder, then the number of the result, as
// in result/en/2.
std::string picture(Table& t) {
    return t.path("GameStatusPlane/StatusTexture").getComponent<platform::Renderer>()->material.mainTexture.name;
}
// Returns a pointer, not a reference, because the banner exists only while a goal is being shown;
// null is an expected answer.
platform::GameObject* banner(Table& t) { return t.scene().find("GoalBanner"); }

TEST(Goal, SideOneScoresAndSideTwoMovesAboutFourAndThreeQuarterSecondsLater) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(3);  // the kick-off whistle has ended: the goal sound may start
    ASSERT_EQ(t.plays("sound/whistle-start"), 1);
    t.score(Table::kInSideTwoGoal);
    EXPECT_EQ(matchState().playerGoals, 1);
    EXPECT_EQ(matchState().opponentGoals, 0);
    // round already names the side that moves next, the one that conceded, although its turn opens
    // only at the end of the sequence.
    EXPECT_EQ(matchState().round, 2);
    EXPECT_EQ(t.plays("sound/goal"), 1);
    EXPECT_EQ(t.plays("sound/cheer"), 1);
    ASSERT_NE(banner(t), nullptr);
    // The banner starts beyond the right edge and slides through the middle, so its x alone shows
    // how far the sequence has come.
    EXPECT_GT(banner(t)->transform().position().x, 25);

    t.seconds(0.5);
    ASSERT_NE(banner(t), nullptr);
    EXPECT_NEAR(banner(t)->transform().position().x, 0, 0.5);  // in the middle after half a second
    t.seconds(1.5);  // the banner has gone by; the table is set up again
    EXPECT_TRUE(matchState().goalHappened);
    // The turn flags lag behind round: side one still holds the turn here while round is 2, and
    // they change over when play resumes.
    EXPECT_TRUE(matchState().playersTurn);
    EXPECT_EQ(t.ball().transform().position(), (Vec3{0, -0.81f, -0.5f}));  // back on the centre spot
    // The trail is off while the ball is put back and comes on again with the new turn; otherwise
    // the jump to the centre could draw a streak across the table.
    EXPECT_FALSE(t.ball().getComponent<platform::Trail>()->enabled());

    // The 2 is the 0.5 and 1.5 seconds already waited since the goal, so opened counts from the
    // goal itself.
    const double opened = 2 + t.secondsUntil([] { return matchState().opponentsTurn; }, 5);
    EXPECT_NEAR(opened, 4.75, 0.15);
    EXPECT_FALSE(matchState().goalHappened);
    EXPECT_FALSE(matchState().playersTurn);
    EXPECT_TRUE(matchState().canShoot);
    // Both bars are full again, not just that of the side about to move.
    EXPECT_FLOAT_EQ(t.manager().p1TimeBarCurrentScale, t.manager().p1TimeBarInitScale);
    EXPECT_FLOAT_EQ(t.manager().p2TimeBarCurrentScale, t.manager().p2TimeBarInitScale);
    EXPECT_EQ(t.plays("sound/whistle-start"), 2);
    EXPECT_TRUE(t.ball().getComponent<platform::Trail>()->enabled());
    EXPECT_EQ(t.path("Canvas/PlayerGoalsText").getComponent<platform::UIText>()->text, "1");
    t.seconds(1.6);
    EXPECT_EQ(banner(t), nullptr);  // the copy is gone
}

// Two sequences overlap here: the wait after a flick, which would hand the turn to side two, and
// the goal, which gives it to side one. The goal has to win.
TEST(Goal, AGoalDuringThePostShotWaitLeavesTheTurnToTheGoal) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
    auto& keeper = *matchState().playerTeam.front();
    t.flickToward(keeper, keeper.transform().position() + Vec3{0, 5, 0}, 1);
    ASSERT_TRUE(matchState().shootHappened);
    // Two seconds is still inside the wait after the flick, so the handover is pending when the
    // goal falls.
    t.seconds(2);
    t.score(Table::kInSideOneGoal);  // side one puts it in its own goal: side one moves next
    EXPECT_EQ(matchState().opponentGoals, 1);
    EXPECT_EQ(matchState().round, 1);
    // The goal clears the flick's flag at once and does not leave that to the wait it interrupts.
    EXPECT_FALSE(matchState().shootHappened);
    t.seconds(2);  // past the moment the flick would have handed the turn on
    // Had the flick's wait survived, it would have set round to 2 by now, some four seconds after
    // the flick.
    EXPECT_EQ(matchState().round, 1);
    EXPECT_TRUE(matchState().goalHappened);
    // Two seconds have passed since the goal, so the interrupted wait neither shortens nor
    // lengthens the usual 4.75.
    EXPECT_NEAR(2 + t.secondsUntil([] { return !matchState().goalHappened; }, 4), 4.75, 0.15);
    EXPECT_EQ(matchState().round, 1);
    EXPECT_TRUE(matchState().playersTurn);
    EXPECT_FALSE(matchState().opponentsTurn);
}

// The first entry sets goalHappened, and while that is set another entry must add neither a goal
// nor a sound.
TEST(Goal, TheBallEnteringTwiceCountsOnce) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
    t.score(Table::kInSideTwoGoal);
    // The frames between the moves let the game see the ball at each place; without them it would
    // never be seen to leave the goal and come back.
    t.frames(3);
    t.putBall({10, -1, -0.5f});
    t.frames(3);
    t.putBall(Table::kInSideTwoGoal);  // bounced out and in again
    t.frames(3);
    EXPECT_EQ(matchState().playerGoals, 1);
    EXPECT_EQ(t.plays("sound/goal"), 1);
    // Five seconds outlast the 4.75 of the sequence, so a second goal that was merely delayed
    // would show here too.
    t.seconds(5);
    EXPECT_EQ(matchState().playerGoals, 1);
    EXPECT_TRUE(matchState().opponentsTurn);
}

TEST(Goal, InATwoPlayerMatchAGoalInSideOnesGoalCountsForSideTwo) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
    t.score(Table::kInSideOneGoal);
    EXPECT_EQ(matchState().opponentGoals, 1);
    EXPECT_EQ(matchState().playerGoals, 0);
    // The side that concedes moves next, so round stays 1.
    EXPECT_EQ(matchState().round, 1);
}

TEST(Goal, SidesLineUpInTheirStoredFormationsAfterAGoal) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.2);
    // Written after open(), so the new line-up can only come from the store being read again when
    // the sides are set up after the goal.
    t.store.writeInt(keys::PlayerFormation, 3);   // as the in-match picker stores them
    t.store.writeInt(keys::Player2Formation, 2);
    t.score(Table::kInSideTwoGoal);
    // Four seconds lie before the turn opens at about 4.75: the units must be in place before
    // anyone may flick.
    t.seconds(4);
    const Vec3 one = Drovane::FormationManager::getPositionInFormation(3, 4);
    const Vec3 two = Drovane::FormationManager::getPositionInFormation(2, 4);
    EXPECT_NEAR(matchState().playerTeam[4]->transform().position().x, one.x, 1e-3);
    EXPECT_NEAR(matchState().playerTeam[4]->transform().position().y, one.y, 1e-3);
    // Formations are laid out for side one; side two stands mirrored, with x negated and y
    // unchanged.
    EXPECT_NEAR(matchState().player2Team[4]->transform().position().x, -two.x, 1e-3);
    EXPECT_NEAR(matchState().player2Team[4]->transform().position().y, two.y, 1e-3);
}

// Either side's eleventh goal ends a two-player match.
TEST(Goal, TheEleventhGoalOfEitherSideEndsTheMatch) {
    struct Case {
        const char* side;
        // Points into the match state, so that one test body can set and read either side's score.
        // The addresses are taken before any Table exists, which works because matchState() hands
        // out the same object throughout.
        int* goals;
        Vec3 inGoal;
        const char* line;
        const char* picture;
    };
    const Case cases[] = {
        {"side one", &matchState().playerGoals, Table::kInSideTwoGoal, "Player 1 is the winner!!",
         "result/en/2"},
        {"side two", &matchState().opponentGoals, Table::kInSideOneGoal, "Player 2 is the winner!!",
         "result/en/3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Table t;
        presetTwoPlayers(t.store);
        t.open();
        t.seconds(1.2);
        *c.goals = 10;
        // The score was set to 10 by hand, so this goal is the eleventh.
        t.score(c.inGoal);
        // Counted after the goal, so that the comparison below shows that no further kick-off
        // whistle follows it.
        const int whistles = t.plays("sound/whistle-start");
        EXPECT_EQ(*c.goals, 11);
        // The deciding goal still plays its sequence; the match ends at the moment when the next
        // turn would have opened.
        EXPECT_FALSE(matchState().gameIsFinished);
        const double ended = t.secondsUntil([] { return matchState().gameIsFinished; }, 6);
        EXPECT_NEAR(ended, 4.75, 0.15);
        EXPECT_TRUE(matchState().goalHappened);  // stays set: no turn opens any more
        t.seconds(1);
        EXPECT_EQ(t.plays("sound/whistle-start"), whistles);
        EXPECT_TRUE(t.log.contains("GAME IS FINISHED."));
        EXPECT_TRUE(t.log.contains(c.line));
        EXPECT_EQ(picture(t), c.picture);
        EXPECT_EQ(t.plays("sound/whistle-end"), 1);
        // A match between two players pays nothing: the wins key is not even created, whichever
        // side wins.
        EXPECT_FALSE(t.store.contains(keys::PlayerWins));
        EXPECT_FALSE(t.path("GameStatusPlane/ContinueTournamentBtn").activeSelf());
    }
}

// With game mode 0 the same goal limit applies, but here side one's win is rewarded, unlike in the
// two-player match above.
TEST(Goal, CrazyMatchAtTenToThreeEndsWithSideOnesEleventhGoal) {
    Table t;
    presetTwoPlayers(t.store);
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsCrazyMode, 1);
    t.store.writeInt(keys::PlayerMoney, 40);
    t.open();
    t.seconds(1.2);
    matchState().playerGoals = 10;
    matchState().opponentGoals = 3;
    t.score(Table::kInSideTwoGoal);
    EXPECT_NEAR(t.secondsUntil([] { return matchState().gameIsFinished; }, 6), 4.75, 0.15);
    EXPECT_EQ(picture(t), "result/en/0");
    EXPECT_EQ(t.store.readInt(keys::PlayerWins), 1);
    // 40 coins before the match and 100 for the win make 140.
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 140);
}

// The clock runs out during the goal sequence of side one's eleventh goal: the match ends once
// and pays once.
TEST(MatchEnd, AMatchTheClockEndedIsNotEndedAgainByAGoal) {
    Table t;
    presetTwoPlayers(t.store, 9);  // a length of its own: the clock the table already has
    t.store.writeInt(keys::GameMode, 0);
    t.store.writeInt(keys::IsCrazyMode, 1);
    t.store.writeInt(keys::PlayerMoney, 40);
    // The clock runs out about 3 seconds in, after the goal at 1.2 but well before its sequence
    // ends near 5.95, so both reasons to end the match come up in one run.
    matchState().gameTimer = 3;
    t.open();
    t.seconds(1.2);
    matchState().playerGoals = 10;
    t.score(Table::kInSideTwoGoal);
    // This reaches about 7.2 seconds, past both the clock's end and the end of the goal sequence.
    t.seconds(6);
    ASSERT_TRUE(matchState().gameIsFinished);
    EXPECT_EQ(matchState().playerGoals, 11);
    // The lines are counted, not just looked for, since a second ending would log the same words
    // again.
    EXPECT_EQ(std::count(t.log.lines().begin(), t.log.lines().end(), "GAME IS FINISHED."), 1);
    EXPECT_EQ(std::count(t.log.lines().begin(), t.log.lines().end(), "Player 1 is the winner!!"), 1);
    EXPECT_EQ(t.plays("sound/whistle-end"), 1);
    EXPECT_EQ(t.store.readInt(keys::PlayerWins), 1);
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 140);
    // A direct second call must not pay either, so the guard against paying twice does not depend
    // on who calls.
    t.manager().manageGameFinishState();
    EXPECT_EQ(t.store.readInt(keys::PlayerMoney), 140);
}

TEST(MatchEnd, ABallRollingInAfterTheFinalWhistleIsNoGoal) {
    Table t;
    presetTwoPlayers(t.store, 9);
    matchState().gameTimer = 2;
    t.open();
    t.seconds(2.5);
    ASSERT_TRUE(matchState().gameIsFinished);
    // The ball goes in after the whistle; the six seconds that follow would be enough for a whole
    // goal sequence, had one begun.
    t.putBall(Table::kInSideOneGoal);
    t.seconds(6);
    EXPECT_EQ(matchState().opponentGoals, 0);
    EXPECT_FALSE(matchState().goalHappened);
    EXPECT_EQ(std::count(t.log.lines().begin(), t.log.lines().end(), "GAME IS FINISHED."), 1);
}

// The final whistle stops the players' hands, not what they started: a goal scored as the clock
// ends plays its sequence out and clears its flag, and a flick made just before the whistle
// hands the turn on; neither opens a turn or blows the kick-off whistle.
TEST(MatchEnd, SequencesRunningAtTheWhistleEndAsTheRulesSay) {
    {
        // The goal falls at about 2.4 seconds and the clock ends at 3, so the whistle comes early
        // in the goal sequence, which then has almost four seconds left.
        SCOPED_TRACE("a goal");
        Table t;
        presetTwoPlayers(t.store, 9);
        matchState().gameTimer = 3;
        t.open();
        t.seconds(2.4);
        t.score(Table::kInSideTwoGoal);
        t.seconds(1);
        ASSERT_TRUE(matchState().gameIsFinished);
        t.seconds(5);
        // This differs from a match ended by the eleventh goal, where the flag stays set: here the
        // clock ended the match, and the sequence still clears up after itself.
        EXPECT_FALSE(matchState().goalHappened);
        EXPECT_EQ(matchState().round, 2);
        EXPECT_EQ(t.ball().transform().position(), (Vec3{0, -0.81f, -0.5f}));
        EXPECT_EQ(t.plays("sound/whistle-start"), 1);  // the kick-off's alone
    }
    {
        // The flick is made at about 1.5 seconds and the whistle comes at 3, inside the wait that
        // follows a flick.
        SCOPED_TRACE("a flick");
        Table t;
        presetTwoPlayers(t.store, 9);
        matchState().gameTimer = 3;
        t.open();
        t.seconds(1.5);
        ASSERT_TRUE(matchState().playersTurn);
        t.flickToward(*matchState().playerTeam[1], {0, 8, -0.5f}, 1.5f);
        ASSERT_TRUE(matchState().shootHappened);
        t.seconds(2);
        ASSERT_TRUE(matchState().gameIsFinished);
        // The match is over but the wait is not, so the handover has yet to come.
        EXPECT_EQ(matchState().round, 1);
        t.seconds(3);
        EXPECT_EQ(matchState().round, 2);
        // round has moved on, yet side two is not given the turn: the number changes hands, but
        // the table stays closed.
        EXPECT_FALSE(matchState().opponentsTurn);
        EXPECT_FALSE(matchState().goalHappened);
    }
}

// What the end of a match shows and stores, for each kind of result.
TEST(MatchEnd, ResultsPicturesAndRewards) {
    // One row per kind of result. The flags choose the kind of match, the goals choose the
    // outcome, and the rest is what must be shown and stored afterwards.
    struct Case {
        const char* name;
        int gameMode, league, tournament, playerGoals, opponentGoals;
        bool chinese;
        const char* line;
        const char* picture;
        // These are the values after the match. A win is meant to raise the wins by one, to 3, and
        // the money from 500 by what it pays; with -1 the key is not written beforehand and must
        // still be missing at the end.
        int wins, money;       // -1: the key stays absent
        // 1 for a win, 0 for anything else: a draw in a tournament is stored just like a defeat.
        int tournamentResult;  // -1: absent
        bool continueShown;
        const char* coins;   // the result page's words for the coins paid; "": hidden
        const char* reason;
    };
    // A plain win pays 100, so 500 becomes 600; a league win pays the prize of 250 in its place,
    // not on top, so 500 becomes 750. Defeats, draws and two-player matches pay nothing.
    const Case cases[] = {
        {"beat the computer", 0, 0, 0, 3, 1, false, "Player 1 is the winner!!", "result/en/0", 3, 600, -1, false, "+100 coins", ""},
        {"league win", 0, 1, 0, 2, 1, false, "LeaguePrize: 250", "result/en/0", 3, 750, -1, false, "+250 coins", "league prize"},
        {"computer wins", 0, 0, 0, 0, 2, false, "CPU is the winner!!", "result/en/1", -1, -1, -1, false, "", ""},
        {"single draw", 0, 0, 0, 1, 1, false, "(Single Player) We have a Draw!", "result/en/4", -1, -1, -1, false, "", ""},
        {"tournament lost", 0, 0, 1, 0, 1, false, "CPU is the winner!!", "result/en/1", -1, -1, 0, true, "", ""},
        {"tournament won", 0, 0, 1, 2, 0, false, "win@@", "result/en/0", 3, 600, 1, true, "+100 coins", ""},
        {"tournament draw", 0, 0, 1, 1, 1, true, "(Single Player) We have a Draw!", "result/ch/4", -1, -1, 0, true, "", ""},
        {"player two wins", 1, 0, 0, 1, 3, false, "Player 2 is the winner!!", "result/en/3", -1, -1, -1, false, "", ""},
        {"player one wins", 1, 0, 0, 4, 3, true, "Player 1 is the winner!!", "result/ch/2", -1, -1, -1, false, "", ""},
        {"league win in Chinese", 0, 1, 0, 2, 1, true, "LeaguePrize: 250", "result/ch/0", 3, 750, -1, false, "+250 金幣", "聯賽獎金"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table t;
        presetTwoPlayers(t.store);
        t.store.writeInt(keys::GameMode, c.gameMode);
        t.store.writeInt(keys::IsLeague, c.league);
        t.store.writeInt(keys::IsTournament, c.tournament);
        // The prize is stored for every row, so the rows outside a league also show that it is not
        // paid there by mistake.
        t.store.writeInt(keys::LeaguePrize, 250);
        t.store.writeInt(keys::LeagueDuration, 200);
        // Starts one below the expected value, 2 for an expected 3, so a win that overwrote the
        // count instead of adding to it would be caught.
        if (c.wins >= 0) t.store.writeInt(keys::PlayerWins, c.wins - 1);
        if (c.money >= 0) t.store.writeInt(keys::PlayerMoney, 500);
        if (c.tournamentResult >= 0) t.store.writeInt(keys::TorunamentLevel, 1);
        // The language state outlives the table, so each row sets it, whether true or false, and
        // sets it before the scene opens.
        Drovane::languageState().isChinese = c.chinese;
        t.open();
        t.frames(2);
        matchState().playerGoals = c.playerGoals;
        matchState().opponentGoals = c.opponentGoals;
        // The end is set by hand and the manager called directly, so no row has to wait for the
        // clock or score real goals.
        matchState().gameIsFinished = true;
        t.manager().manageGameFinishState();

        EXPECT_TRUE(t.log.contains("GAME IS FINISHED."));
        EXPECT_TRUE(t.log.contains(c.line));
        EXPECT_EQ(picture(t), c.picture);
        EXPECT_TRUE(t.path("GameStatusPlane").activeSelf());
        if (c.wins >= 0) {
            EXPECT_EQ(t.store.readInt(keys::PlayerWins), c.wins);
        } else {
            EXPECT_FALSE(t.store.contains(keys::PlayerWins));
        }
        if (c.money >= 0) {
            EXPECT_EQ(t.store.readInt(keys::PlayerMoney), c.money);
        } else {
            EXPECT_FALSE(t.store.contains(keys::PlayerMoney));
        }
        if (c.tournamentResult >= 0) {
            EXPECT_EQ(t.store.readInt(keys::TorunamentMatchResult), c.tournamentResult);
            // The level goes from 1 to 2 after a defeat or a draw as well; whether the side won is
            // told by the match result alone.
            EXPECT_EQ(t.store.readInt(keys::TorunamentLevel), 2);
        } else {
            EXPECT_FALSE(t.store.contains(keys::TorunamentMatchResult));
        }
        EXPECT_EQ(t.path("GameStatusPlane/ContinueTournamentBtn").activeSelf(), c.continueShown);
        // The first character of an empty string is the terminating zero, so an empty coins text
        // means that the caption must be hidden.
        EXPECT_EQ(t.path("GameStatusPlane/RewardCaption").activeSelf(), *c.coins != 0);
        if (*c.coins) {
            EXPECT_EQ(t.path("GameStatusPlane/RewardCaption/Coins").getComponent<platform::TextMesh>()->text, c.coins);
            EXPECT_EQ(t.path("GameStatusPlane/RewardCaption/Reason").getComponent<platform::TextMesh>()->text, c.reason);
        }
        // The Chinese pictures get their words from the caption.
        auto& caption = t.path("GameStatusPlane/StatusCaption");
        EXPECT_EQ(caption.activeSelf(), c.chinese);
        if (c.chinese) {
            // The order is that of the picture numbers: 0 won, 1 lost, 2 player one, 3 player two,
            // 4 draw.
            const std::string words[] = {"你贏了！", "你輸了", "玩家一獲勝！", "玩家二獲勝！", "平手！"};
            // Character 10 is the digit after "result/ch/", as both language folders have two
            // letters: "result/ch/4" gives 4, the words for a draw. A longer path or a number of
            // two digits would break this.
            const std::size_t shown = static_cast<std::size_t>(c.picture[10] - '0');
            EXPECT_EQ(caption.getComponent<platform::TextMesh>()->text, words[shown]);
        }
    }
}

}  // namespace
}  // namespace matchtest
