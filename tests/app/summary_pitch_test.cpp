// The table's dressing: the end-of-match statistics, the pitch look and the rotator.
#include <set>

#include "match/game_summary_manager.h"
#include "match/match_state.h"
#include "match/rotator.h"
#include "match/soccer_field_bg_controller.h"
#include "penalty_table.h"
#include "platform/ui/ui.h"

namespace matchtest {
namespace {

// The look is told by the name of the material on the pitch's renderer.
std::string pitchOf(Table& t) { return t.object("Pitch").getComponent<platform::Renderer>()->material.ref.name; }

TEST(PitchDressing, ChosenFieldOutsideTournaments) {
    for (int field : {0, 1, 2}) {
        PenaltyTable t;
        t.store.writeInt(keys::GameField, field);
        t.openPenalty();
        t.frames(1);
        EXPECT_EQ(pitchOf(t), "pitch/" + std::to_string(field));
        EXPECT_TRUE(t.log.contains("selectedFieldId: " + std::to_string(field)));
    }
}

TEST(PitchDressing, TournamentMatchTakesARandomField) {
    // Twelve fixed seeds give the same draws on every run, and between them all three fields must
    // turn up.
    std::set<std::string> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        PenaltyTable t(seed);
        t.store.writeInt(keys::GameField, 1);
        t.store.writeInt(keys::IsTournament, 1);
        t.openPenalty();
        t.frames(1);
        auto& dressing = *t.object("Pitch").getComponent<Drovane::SoccerFieldBgController>();
        // The player's choice is still read and kept as 1, but the pitch wears the random field.
        EXPECT_EQ(dressing.selectedFieldId, 1);
        EXPECT_GE(dressing.randomFieldId, 0);
        EXPECT_LE(dressing.randomFieldId, 2);
        EXPECT_EQ(pitchOf(t), "pitch/" + std::to_string(dressing.randomFieldId));
        seen.insert(pitchOf(t));
    }
    EXPECT_EQ(seen.size(), 3u);
}

class Summary : public PenaltyTable {
public:
    std::string text(const std::string& name) {
        return path("GameStatusPlane/SummaryCanvas/" + name).getComponent<platform::UIText>()->text;
    }
    // The flags are textures on objects directly under the plane, while the numbers are texts on
    // its canvas.
    std::string flag(const std::string& name) {
        return path("GameStatusPlane/" + name).getComponent<platform::Renderer>()->material.mainTexture.name;
    }
};

TEST(MatchSummary, FillsWhenTheResultPageFirstShows) {
    Summary t;
    t.store.writeInt(keys::PlayerFlag, 6);
    t.store.writeInt(keys::Player2Flag, 9);
    t.store.writeInt(keys::OpponentFlag, 4);
    t.openPenalty();
    t.humanKick(true);
    t.computerKick(false);
    // Written straight into the match state, and before the plane is switched on, because the page
    // fills in its numbers when it first shows.
    matchState().playerShootToGate = 3;
    matchState().opponentShootToGate = 1;
    t.path("GameStatusPlane").setActive(true);
    t.frames(1);
    EXPECT_EQ(t.flag("P1Flag"), "flag/6");
    EXPECT_EQ(t.flag("P2Flag"), "flag/9");  // side two's team outside tournaments
    const std::pair<const char*, std::string> cases[] = {
        {"P1Goals", "1"}, {"P2Goals", "0"}, {"P1Shoots", "0"}, {"P2Shoots", "1"},
        {"P1Pass", "1"},  {"P2Pass", "0"},  {"P1ShootsToGate", "3"}, {"P2ShootsToGate", "1"},
    };
    for (auto& [name, value] : cases) EXPECT_EQ(t.text(name), value) << name;
}

TEST(MatchSummary, TournamentShowsTheOpponentsFlag) {
    Summary t;
    t.store.writeInt(keys::IsTournament, 1);
    // The two stored teams differ, so the flag shown tells which of them was used.
    t.store.writeInt(keys::Player2Flag, 0);
    t.store.writeInt(keys::OpponentFlag, 4);
    t.openPenalty();
    t.path("GameStatusPlane").setActive(true);
    t.frames(1);
    EXPECT_EQ(t.flag("P2Flag"), "flag/4");
}

// The rotation that turns `from` into `to`, applied to the x axis.
Vec3 turnBetween(platform::Quat from, platform::Quat to) {
    // For a rotation of length 1, turning the vector part's sign gives the inverse.
    const platform::Quat inverse{-from.x, -from.y, -from.z, from.w};
    // This leaves only the turn made since from, seen in the object's own axes. No turn at all
    // gives {1, 0, 0} back.
    return (inverse * to).rotate({1, 0, 0});
}

TEST(Rotator, TurnsWithGameTimeAboutTheViewingAxis) {
    PenaltyTable t;
    t.openPenalty();
    platform::GameObject& spinner = t.scene().createObject("Spinner");
    auto& rotator = spinner.addComponent<Drovane::Rotator>();
    rotator.speed = 90;
    rotator.dir = -1;
    // The rotation is first read after a frame has run with the new speed and direction.
    t.frames(1);
    const platform::Quat before = spinner.transform().rotation();
    // Facing the camera: turned half round about y.
    EXPECT_TRUE(near(before.rotate({0, 0, 1}), {0, 0, -1}));
    t.seconds(1);
    // A speed of 90 with direction -1 makes -90 degrees in one second, which takes the x axis from
    // {1, 0, 0} to {0, -1, 0}.
    const Vec3 turned = turnBetween(before, spinner.transform().rotation());
    EXPECT_TRUE(near(turned, {0, -1, 0}, 1e-3f)) << platform::textForm(turned);

    const platform::Quat paused = spinner.transform().rotation();
    // With the time scale at 0 game time stands still, so two more seconds must add no turn.
    t.engine.time().timeScale = 0;
    t.seconds(2);
    EXPECT_TRUE(near(turnBetween(paused, spinner.transform().rotation()), {1, 0, 0}, 1e-5f));
}

}  // namespace
}  // namespace matchtest
