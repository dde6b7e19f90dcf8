// The table's cues to the eye and ear on the real scene: whose turn it is, the turn bar's
// last seconds, the goal banner in the game's language, soft hits of the units, the result
// page's buttons and the dimmed table behind the pause page.
#include "match/global_game_manager.h"
#include "match/hit_sound.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match_table.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"

namespace matchtest {
namespace {

using Drovane::PlayerAI;

std::string bannerWords(Table& t) { return t.path("Canvas/TurnBanner/Words").getComponent<platform::UIText>()->text; }
bool bannerShown(Table& t) { return t.path("Canvas/TurnBanner").activeSelf(); }

// Each case opens a fresh Table with its mode and language set beforehand, then checks two turn
// openings: side one's at kick-off and side two's from a forced new round.
TEST(TurnBanner, NamesTheSideAtEachTurnOpeningInTheGamesLanguage) {
    struct Case {
        bool chinese, twoPlayers;
        const char *sideOne, *sideTwo;
    };
    const Case cases[] = {{false, true, "Player 1", "Player 2"},
                          {true, true, "玩家一", "玩家二"},
                          {false, false, "Player 1", "Computer"},
                          {true, false, "玩家一", "電腦"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sideTwo);
        Table t;
        presetTwoPlayers(t.store);
        // Overrides the preset: in mode 0 side two is the computer, so its banner must read
        // Computer instead of Player 2.
        if (!c.twoPlayers) t.store.writeInt(keys::GameMode, 0);
        Drovane::languageState().isChinese = c.chinese;
        t.open();
        t.frames(2);
        EXPECT_TRUE(bannerShown(t));
        EXPECT_EQ(bannerWords(t), c.sideOne);
        t.seconds(1.5);
        EXPECT_FALSE(bannerShown(t));  // a short banner
        t.manager().setNewRound(1);     // side one's time ran out
        t.frames(2);
        EXPECT_TRUE(bannerShown(t));
        EXPECT_EQ(bannerWords(t), c.sideTwo);
    }
}

TEST(TurnBar, PulsesWithATickEachOfItsLastFiveSeconds) {
    Table t;
    presetTwoPlayers(t.store);  // side one's turn time: 20 s
    t.open();
    auto* fill = t.path("P1TimeBar/Fill").getComponent<platform::Renderer>();
    const platform::Color authored = fill->material.color;
    // 20 s less 14.5 s leaves 5.5 s, half a second before the last five begin, so neither a tick
    // nor a change of colour is due yet.
    t.seconds(14.5);
    EXPECT_EQ(t.plays("sound/tick"), 0);
    EXPECT_TRUE(fill->material.color == authored);
    bool pulsed = false;
    // Five more seconds at 60 frames each bring the clock to 19.5 s, past all five ticks and short
    // of the hand-over at 20 s. The colour is checked after each frame because a pulse may be back
    // at the authored colour at the moment of a single look.
    for (int i = 0; i < 60 * 5; ++i) {
        t.frames(1);
        pulsed = pulsed || !(fill->material.color == authored);
    }
    EXPECT_TRUE(pulsed);
    EXPECT_EQ(t.plays("sound/tick"), 5);  // 5, 4, 3, 2, 1
    t.secondsUntil([] { return matchState().opponentsTurn; }, 1);
    t.frames(1);
    EXPECT_TRUE(fill->material.color == authored);  // side one's bar is full and calm again
}

TEST(GoalBanner, EachLanguageHasItsOwnBanner) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        Table t;
        presetTwoPlayers(t.store);
        Drovane::languageState().isChinese = chinese;
        t.open();
        t.seconds(1);
        t.score(Table::kInSideTwoGoal);
        t.frames(2);
        platform::GameObject* banner = t.scene().find("GoalBanner");
        ASSERT_NE(banner, nullptr);
        platform::GameObject* english = banner->transform().find("Ribbon") ? &banner->transform().find("Ribbon")->gameObject() : nullptr;
        platform::GameObject* chineseRibbon =
            banner->transform().find("RibbonCh") ? &banner->transform().find("RibbonCh")->gameObject() : nullptr;
        ASSERT_TRUE(english && chineseRibbon);
        EXPECT_EQ(english->activeInHierarchy(), !chinese);
        EXPECT_EQ(chineseRibbon->activeInHierarchy(), chinese);
        if (chinese) {
            EXPECT_EQ(chineseRibbon->transform().find("Words")->gameObject().getComponent<platform::TextMesh>()->text,
                      "進球！");
        }
    }
}

// Overwrites v at each match, so the answer is the volume of the clip's latest play, or 0 if it
// was never played.
float volumeOf(Table& t, const std::string& clip) {
    float v = 0;
    for (const auto& p : t.audio.plays())
        if (p.clip == clip) v = p.volume;
    return v;
}

// The cases run in rising speed and last carries the previous volume across their separate tables,
// so each heard hit must be strictly louder than the slower one before it. With 0.7 as the
// ceiling, the hits at speeds 4 and 9 must stay below it, or the next could not be louder.
TEST(HitSounds, UnitsKnockOnTheBorderAsLoudAsTheyHitAndSlowTouchesAreSilent) {
    struct Case {
        float speed;
        bool heard;
    };
    float last = 0;
    for (Case c : {Case{0.8f, false}, Case{4, true}, Case{9, true}, Case{16, true}}) {
        SCOPED_TRACE(c.speed);
        Table t;
        presetTwoPlayers(t.store);
        t.open();
        t.seconds(1.1);
        platform::GameObject& unit = *matchState().playerTeam[1];
        unit.transform().setPosition({0, 6.5f, -0.5f});  // below the top border
        unit.getComponent<platform::RigidBody>()->setVelocity({0, c.speed, 0});
        t.seconds(1);
        EXPECT_EQ(t.plays("sound/knock") > 0, c.heard);
        if (c.heard) {
            EXPECT_GT(volumeOf(t, "sound/knock"), last);
            EXPECT_LE(volumeOf(t, "sound/knock"), 0.7f);
            last = volumeOf(t, "sound/knock");
        }
    }
}

TEST(HitSounds, APileUpPlaysOneSoundNotNoise) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1.1);
    // Two units driven into each other and a third into the border, all in the same instant.
    platform::GameObject &a = *matchState().playerTeam[1], &b = *matchState().playerTeam[2],
                         &c = *matchState().playerTeam[3];
    // The centres start 4 apart and close at 24 a second, so the two units meet early in the
    // second that follows.
    a.transform().setPosition({-2, 0, -0.5f});
    b.transform().setPosition({2, 0, -0.5f});
    c.transform().setPosition({5, 6.5f, -0.5f});
    a.getComponent<platform::RigidBody>()->setVelocity({12, 0, 0});
    b.getComponent<platform::RigidBody>()->setVelocity({-12, 0, 0});
    c.getComponent<platform::RigidBody>()->setVelocity({0, 10, 0});
    t.seconds(1);
    // The two units meeting are one clack, however many of them hear it.
    EXPECT_EQ(t.plays("sound/clack"), 1);
    const auto& plays = t.audio.plays();
    // Knocks and clacks share one gap: two neighbours in the play list that are both hits, of the
    // same clip or not, must start at least kGap apart. The 1e-9 absorbs rounding in the
    // subtraction. Starting at 1 gives each play a predecessor and skips a list of none or one.
    for (std::size_t i = 1; i < plays.size(); ++i) {
        const bool hits = (plays[i].clip == "sound/clack" || plays[i].clip == "sound/knock") &&
                          (plays[i - 1].clip == "sound/clack" || plays[i - 1].clip == "sound/knock");
        if (hits) {
            EXPECT_GE(plays[i].time - plays[i - 1].time, Drovane::HitSound::kGap - 1e-9);
        }
    }
}

TEST(ResultPage, ItsButtonsStandCentredWhicheverAreShown) {
    for (bool tournament : {false, true}) {
        SCOPED_TRACE(tournament ? "tournament" : "two players");
        Table t;
        presetTwoPlayers(t.store);
        if (tournament) {
            t.store.writeInt(keys::GameMode, 0);
            t.store.writeInt(keys::IsTournament, 1);
        }
        t.open();
        // Cuts the match to its last second, so the result page comes up within the 2 s allowed
        // below.
        matchState().gameTimer = 1;
        t.secondsUntil([] { return matchState().gameIsFinished; }, 2);
        t.frames(1);
        float sum = 0;
        int shown = 0;
        for (const char* name : {"RestartBtn", "MenuBtn", "ContinueTournamentBtn"}) {
            platform::GameObject& button = t.path(std::string("GameStatusPlane/") + name);
            if (!button.activeSelf()) continue;
            // Only shown buttons count. A row centred on 0 has x positions that cancel out: with
            // two buttons Menu at 3 needs its partner at -3, and with three Menu stands at 0
            // between the others.
            sum += button.transform().localPosition().x;
            ++shown;
        }
        EXPECT_EQ(shown, tournament ? 3 : 2);
        EXPECT_NEAR(sum, 0, 1e-4);
        EXPECT_NEAR(t.path("GameStatusPlane/MenuBtn").transform().localPosition().x, tournament ? 0 : 3, 1e-4);
    }
}

TEST(PausePage, DimsTheTableBehindIt) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(1);
    t.tapKey("P");
    platform::GameObject& dim = t.path("PausePlane/Dim");
    ASSERT_TRUE(dim.activeInHierarchy());
    auto* look = dim.getComponent<platform::Renderer>();
    EXPECT_GT(look->material.color.a, 0.3f);
    EXPECT_GE(look->size.x * dim.transform().lossyScale().x, 34);  // the whole table, edge to edge
    // Behind the page and in front of the table.
    EXPECT_GT(dim.transform().position().z, t.path("PausePlane").transform().position().z);
    // Smaller z is nearer the viewer. The units stand at -0.5, so the dimming sheet has to lie
    // below that value to cover them, yet above the page's own z to leave the page bright.
    EXPECT_LT(dim.transform().position().z, -0.5f);
}

}  // namespace
}  // namespace matchtest
