// The pause page and the formation picker on a real match table: keys and buttons, the
// frozen game time, sound, scene requests and the stored formation choice.
#include "match/ingame_formation.h"
#include "match/match_state.h"
#include "match/pause_manager.h"
#include "match_table.h"
#include "penalty_table.h"
#include "platform/audio/audio.h"

namespace matchtest {
namespace {

using Drovane::IngameFormation;
using Drovane::PauseManager;

// Drives the pause page and the formation picker on a loaded table through key taps and button
// touches, then reads the results from the pause manager, the match state, the store, the log and
// the objects' active flags. Time scale belongs to the table's engine, while the audio volume is
// shared by the whole test process. A pause sets that volume to 0 and a test may end while paused,
// so it is put back to 1 both before and after each table. FormationPage adds the picker's paths
// on top.
class PausedTable : public PenaltyTable {
public:
    PausedTable() { platform::audioState().volume = 1; }
    ~PausedTable() { platform::audioState().volume = 1; }

    PauseManager& pause() { return *object("PauseManager").getComponent<PauseManager>(); }
    bool shown(const std::string& page) { return path(page).activeSelf(); }

    // A request counts in two ways: the scene is showing, or the log says that its file was not
    // there to load. The log line ends in "staying on Penalty", so this second way holds only for
    // a table opened as Penalty.
    bool sceneRequested(const std::string& id) {
        return scene().id() == id || log.contains("scene: " + id + ": no scene file " +
                                                  (engine.scenesDir() / (id + ".scene.json")).string() +
                                                  "; staying on Penalty");
    }
};

TEST(PausePage, TableStartsRunningWithBothPagesHidden) {
    PausedTable t;
    // Both values are put off their defaults first, so the checks below pass only if opening the
    // table sets them again.
    t.engine.time().timeScale = 0.25;
    t.engine.time().fixedDeltaTime = 0.05;
    t.openPenalty();
    EXPECT_EQ(t.engine.time().timeScale, 1);
    EXPECT_EQ(t.engine.time().fixedDeltaTime, 0.02);
    EXPECT_FALSE(t.pause().isPaused);
    EXPECT_EQ(t.pause().currentPage, PauseManager::Page::PLAY);
    EXPECT_FALSE(t.shown("PausePlane"));
    EXPECT_FALSE(t.shown("FormationPlane"));
}

TEST(PausePage, KeysAndButtonsToggleThePause) {
    struct Way {
        const char* what;
        std::function<void(PausedTable&)> pause, resume;
    };
    const Way ways[] = {
        {"P key", [](PausedTable& t) { t.tapKey("P"); }, [](PausedTable& t) { t.tapKey("P"); }},
        {"Escape on release", [](PausedTable& t) { t.tapKey("Escape"); }, [](PausedTable& t) { t.tapKey("Escape"); }},
        {"pause button twice", [](PausedTable& t) { t.touch("PauseBtn"); }, [](PausedTable& t) { t.touch("PauseBtn"); }},
        {"pause, then resume button", [](PausedTable& t) { t.touch("PauseBtn"); },
         [](PausedTable& t) { t.touch("PausePlane/ResumeBtn"); }},
    };
    // A new table for each way, so neither the pause nor the log lines of one way can satisfy the
    // checks of the next.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        PausedTable t;
        t.openPenalty();
        t.seconds(0.5);
        way.pause(t);
        EXPECT_TRUE(t.pause().isPaused);
        EXPECT_EQ(t.pause().currentPage, PauseManager::Page::PAUSE);
        EXPECT_EQ(t.engine.time().timeScale, 0);
        EXPECT_EQ(platform::audioState().volume, 0);
        EXPECT_TRUE(t.shown("PausePlane"));
        EXPECT_TRUE(t.log.contains("Game is Paused..."));
        way.resume(t);
        EXPECT_FALSE(t.pause().isPaused);
        EXPECT_EQ(t.pause().currentPage, PauseManager::Page::PLAY);
        EXPECT_EQ(t.engine.time().timeScale, 1);
        EXPECT_EQ(platform::audioState().volume, 1);
        EXPECT_FALSE(t.shown("PausePlane"));
        EXPECT_TRUE(t.log.contains("Unpause"));
    }
}

TEST(PausePage, EscapeActsOnReleaseNotOnPress) {
    PausedTable t;
    t.openPenalty();
    // Press and release are queued apart. The key is held for three frames without effect, and the
    // one frame after the release is enough to pause.
    t.engine.input().queueKey("Escape", true);
    t.frames(3);
    EXPECT_FALSE(t.pause().isPaused);
    t.engine.input().queueKey("Escape", false);
    t.frames(1);
    EXPECT_TRUE(t.pause().isPaused);
}

TEST(PausePage, PauseFreezesClockSequencesAndKeeperAndResumesWhereTheyStood) {
    PausedTable t;
    t.openPenalty();
    t.seconds(3.5);  // the computer's keeper is sweeping
    t.tapKey("P");
    // Game time is read after the pause has taken hold, so the next 20 seconds of frames must
    // leave it exactly equal.
    const double clock = t.now();
    const Vec3 keeper = t.computer().transform().position();
    const int round = matchState().penaltyRound;
    t.seconds(20);
    EXPECT_EQ(t.now(), clock);
    EXPECT_TRUE(near(t.computer().transform().position(), keeper, 1e-5f));
    EXPECT_EQ(matchState().penaltyRound, round);
    t.tapKey("P");
    t.seconds(0.3);
    // Game time moves on by the 0.3 s asked for plus one frame of 1/60 s, about 0.317 s in total.
    // A clock that had caught up on the paused 20 seconds would fail here.
    EXPECT_NEAR(t.now(), clock + 0.3 + 1.0 / 60, 1e-6);
    EXPECT_FALSE(near(t.computer().transform().position(), keeper, 1e-3f));
}

TEST(PausePage, ResumeRestoresTheTimeScaleOfBeforeThePause) {
    PausedTable t;
    t.openPenalty();
    t.engine.time().timeScale = 0.5;
    t.tapKey("P");
    // 0.5 has an exact float value, so plain equality holds although the saved scale is a float
    // and the engine's is compared as a double.
    EXPECT_EQ(t.pause().savedTimeScale, 0.5f);
    t.tapKey("P");
    // A resume that simply set the scale to 1 would pass the other tests and fail here.
    EXPECT_EQ(t.engine.time().timeScale, 0.5);
}

TEST(PausePage, RestartAndMenuResumeThenAskForTheirScene) {
    struct Way {
        const char* what;
        std::function<void(PausedTable&)> act;
        const char* scene;
    };
    const Way ways[] = {
        {"R key", [](PausedTable& t) { t.tapKey("R"); }, "Penalty"},
        {"restart button", [](PausedTable& t) { t.touch("PausePlane/RestartBtn"); }, "Penalty"},
        {"menu button", [](PausedTable& t) { t.touch("PausePlane/MenuBtn"); }, "Menu"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        PausedTable t;
        t.openPenalty();
        // The kick takes the table to round 2. Without it a restart could not be told from a table
        // that was merely resumed, since both would show round 1.
        t.humanKick(true);
        ASSERT_EQ(matchState().penaltyRound, 2);
        t.tapKey("P");
        ASSERT_EQ(t.engine.time().timeScale, 0);
        way.act(t);
        // The scene is asked for out of a pause, so time scale and volume must be back at 1, or
        // the next scene would start frozen and silent.
        EXPECT_EQ(t.engine.time().timeScale, 1);
        EXPECT_EQ(platform::audioState().volume, 1);
        EXPECT_TRUE(t.log.contains("Unpause"));
        EXPECT_TRUE(t.sceneRequested(way.scene));
        if (std::string(way.scene) == "Penalty") {
            EXPECT_EQ(matchState().penaltyRound, 1);  // a fresh table
            EXPECT_EQ(matchState().playerGoals, 0);
        }
    }
}

// An online table offers no restart: its menu button closes up under resume, where restart
// stands on a table of this device's own, and answers there.
TEST(PausePage, WithoutRestartTheMenuButtonClosesUpUnderResume) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online" : "this device's own");
        Table t;
        presetTwoPlayers(t.store);
        // Set before the table opens, as it describes the next table.
        matchState().nextTableOnline = online;
        t.open();
        auto y = [&](const char* button) { return t.path(std::string("PausePlane/") + button).transform().localPosition().y; };
        // Both places are read before the pause, as the baseline for the check after the page has
        // opened. They are local to the page, so the page's own position does not matter.
        const float restartPlace = y("RestartBtn"), menuPlace = y("MenuBtn");
        t.tapKey("P");
        t.seconds(0.1);
        EXPECT_EQ(t.path("PausePlane/RestartBtn").activeSelf(), !online);
        // Exact equality: online, the menu button takes over the restart button's height itself,
        // and otherwise it keeps its own.
        EXPECT_EQ(y("MenuBtn"), online ? restartPlace : menuPlace);
        t.touch("PausePlane/MenuBtn");
        EXPECT_EQ(t.scene().id(), "Menu") << "the menu button answers where it stands";
    }
}

TEST(PausePage, ResultPageButtonsLeaveTheFinishedTable) {
    PausedTable t;
    t.openPenalty();
    // The result page is raised by hand, which spares the test playing a match to its end.
    t.path("GameStatusPlane").setActive(true);
    t.path("GameStatusPlane/ContinueTournamentBtn").setActive(true);
    t.frames(1);
    t.touch("GameStatusPlane/ContinueTournamentBtn");
    EXPECT_TRUE(t.sceneRequested("Tournament"));
    // The first button may have left the table, so a new one is opened. The log may still hold the
    // earlier request, but that names Tournament and cannot answer for Menu.
    t.openPenalty();
    t.path("GameStatusPlane").setActive(true);
    t.frames(1);
    t.touch("GameStatusPlane/MenuBtn");
    EXPECT_TRUE(t.sceneRequested("Menu"));
}

class FormationPage : public PausedTable {
public:
    IngameFormation& picker() { return *path("FormationPlane").getComponent<IngameFormation>(); }
    // Formations count from 0 and buttons from 01: formation 3 is on BtnFormation-04. The fixed
    // "0" suits formations 0 to 8.
    std::string button(int formation) { return "FormationPlane/BtnFormation-0" + std::to_string(formation + 1); }
    Vec3 tick() { return path("FormationPlane/Tick").transform().position(); }
    Vec3 circleOf(int formation) { return path(button(formation) + "/circle").transform().position(); }
};

TEST(FormationPicker, SideOneOpensThePageOnItsCurrentFormation) {
    FormationPage t;
    // The two sides start on different formations, 0 and 2, so a tick placed for the wrong side
    // would show.
    t.store.writeInt(keys::PlayerFormation, 0);
    t.store.writeInt(keys::Player2Formation, 2);
    t.openPenalty();
    t.frames(1);
    t.touch("P1-newFormationButton");
    ASSERT_TRUE(t.shown("FormationPlane"));
    EXPECT_FALSE(t.pause().isPaused);  // the page does not pause the match
    EXPECT_EQ(matchState().formationChangeRequestID, 1);
    EXPECT_TRUE(t.log.contains("formationChangeRequestID: 1"));
    EXPECT_TRUE(t.log.contains("player1FormationID: 0 | player2FormationID: 2"));
    EXPECT_TRUE(t.shown("FormationPlane/Tick"));
    EXPECT_TRUE(near(t.tick(), t.circleOf(0)));
    EXPECT_TRUE(t.shown("FormationPlane/RequestByLabel/SideOne"));
    EXPECT_FALSE(t.shown("FormationPlane/RequestByLabel/SideTwo"));
    // Only formation 0 is free.
    for (int f = 0; f < 5; ++f) EXPECT_EQ(t.shown(t.button(f) + "/lock"), f != 0) << f;
    t.touch("FormationPlane/BtnDone");
    EXPECT_FALSE(t.shown("FormationPlane"));
}

TEST(FormationPicker, LockedFormationCannotBeChosen) {
    FormationPage t;
    t.openPenalty();
    t.frames(1);
    t.touch("P1-newFormationButton");
    t.touch(t.button(1));
    // A refused choice must leave no trace in three places: the stored formation, the log and the
    // tick.
    EXPECT_EQ(t.store.readInt(keys::PlayerFormation), 0);
    EXPECT_FALSE(t.log.contains("New formation setting has been saved for Player 1 | Formation ID: 1"));
    EXPECT_TRUE(near(t.tick(), t.circleOf(0)));
}

TEST(FormationPicker, BoughtOrOwnedFormationsOpen) {
    FormationPage t;
    // Two different keys open a formation, and the test uses one of each.
    t.store.writeInt(keys::shopItem(3), 1);      // bought in the shop
    t.store.writeInt(keys::shopFormation(1), 1);  // owned
    t.openPenalty();
    t.frames(1);
    t.touch("P1-newFormationButton");
    // Formation 0 is free, 3 has its shop item and 1 its shop formation, which leaves the locks on
    // 2 and 4.
    for (int f = 0; f < 5; ++f) EXPECT_EQ(t.shown(t.button(f) + "/lock"), f == 2 || f == 4) << f;
    t.touch(t.button(3));
    EXPECT_EQ(t.store.readInt(keys::PlayerFormation), 3);
    EXPECT_TRUE(t.log.contains("New formation setting has been saved for Player 1 | Formation ID: 3"));
    EXPECT_TRUE(near(t.tick(), t.circleOf(3)));
    // Choosing again on the same open page replaces the first choice, and the formation opened by
    // the other key is accepted too.
    t.touch(t.button(1));
    EXPECT_EQ(t.store.readInt(keys::PlayerFormation), 1);
}

TEST(FormationPicker, SideTwoChoiceLeavesSideOneAlone) {
    FormationPage t;
    t.store.writeInt(keys::PlayerFormation, 0);
    // One purchase serves both sides: the item has no side in its key, and side two can choose
    // formation 3 with it below.
    t.store.writeInt(keys::shopItem(3), 1);
    t.openPenalty();
    t.frames(1);
    t.touch("P2-newFormationButton");
    EXPECT_EQ(matchState().formationChangeRequestID, 2);
    EXPECT_TRUE(t.shown("FormationPlane/RequestByLabel/SideTwo"));
    EXPECT_FALSE(t.shown("FormationPlane/RequestByLabel/SideOne"));
    t.touch("FormationPlane/BtnFormation-04");
    EXPECT_EQ(t.store.readInt(keys::Player2Formation), 3);
    // Side one's entry was written as 0 above, so a choice saved under the wrong key would turn it
    // into 3.
    EXPECT_EQ(t.store.readInt(keys::PlayerFormation), 0);
    EXPECT_TRUE(t.log.contains("New formation setting has been saved for Player 2 | Formation ID: 3"));
}

TEST(FormationPicker, ResumingClosesThePageOpenedWhilePaused) {
    FormationPage t;
    t.openPenalty();
    t.frames(1);
    t.touch("P1-newFormationButton");
    // The picker is already open when the pause begins and stays up through it. It is the resume
    // that hides it, without a touch on Done.
    t.tapKey("P");
    EXPECT_TRUE(t.shown("FormationPlane"));
    t.tapKey("P");
    EXPECT_FALSE(t.shown("FormationPlane"));
}

}  // namespace
}  // namespace matchtest
