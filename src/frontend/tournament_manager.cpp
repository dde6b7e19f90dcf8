/*
 * Runs the bracket screen as a state machine whose state lives in the settings store. On each load
 * awake reads the level, fills the rows decided so far, draws results not yet stored and sets up
 * the buttons. The start button then either stores the two teams' flags and loads the match, or
 * clears the bracket and goes back to the menu. The level in the frontend state is a copy taken in
 * awake, so a step forward writes the store and loads the scene again to take effect.
 */
#include "frontend/tournament_manager.h"

#include "frontend/frontend_state.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/check.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {

// The bracket has eight quarter-final slots, four and two winners.
constexpr int kSlots = 8;
constexpr int kPairsA = 4;
constexpr int kPairsB = 2;
// Teams out of the tournament are drawn greyed.
constexpr platform::Color kOutColour{0.42f, 0.42f, 0.42f, 1};

// Null for an index the row does not hold; showTeam and dim both skip a null slot, so a short row
// is harmless to them.
platform::GameObject* at(const std::vector<platform::GameObject*>& row, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < row.size() ? row[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

void TournamentManager::describe(platform::Fields& f) {
    f.field("availableFlags", availableFlags);
    f.field("LevelATeams", LevelATeams);
    f.field("LevelBTeams", LevelBTeams);
    f.field("LevelCTeams", LevelCTeams);
    f.field("LevelDTeams", LevelDTeams);
    f.field("btnStart", btnStart);
    f.field("btnStartText", btnStartText);
    f.field("btnExit", btnExit);
    f.field("tapSfx", tapSfx);
    f.field("startLabel", startLabel);
    f.field("startLabel_CH", startLabel_CH);
}

void TournamentManager::ops(platform::Ops& o) {
    o.op("ClickStart", [this] { ClickStart(); });
    o.op("ClickExit", [this] { ClickExit(); });
}

SettingsStore& TournamentManager::store() const { return engine().services().get<SettingsStore>(); }

void TournamentManager::playSfx(const platform::SoundRef& clip) {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), clip);
}

void TournamentManager::awake() {
    platform::Time& t = engine().time();
    t.timeScale = 1;
    t.fixedDeltaTime = 0.02;
    // With both labels empty, the text already on the button stays.
    if (!startLabel.empty() || !startLabel_CH.empty()) setLabel(startLabel_CH.c_str(), startLabel.c_str());
    frontendState().torunamentLevel = store().readInt(keys::TorunamentLevel, 0);
    switch (frontendState().torunamentLevel) {
        case 0:
            // The reset has to come before the new draw: winners left from an earlier bracket
            // would make the later levels take their draws as done and keep the old results.
            resetTournamentSettings();
            setLevelASettings();
            break;
        case 1: setLevelBSettings(); break;
        case 2: setLevelCSettings(); break;
        case 3: setLevelDSettings(); break;
        default: return;  // a level the game never writes: nothing to show
    }
    // Runs after the level's own set-up, because that is what writes the winners keys tested in
    // there.
    dimLosers();
}

void TournamentManager::update() {
    const platform::Input& in = input();
    // At level 3 the final is decided, so W and L do nothing more.
    if (frontendState().torunamentLevel <= 2) {
        if (in.getKeyDown("W")) AdvanceInTournament(1);
        else if (in.getKeyDown("L")) AdvanceInTournament(0);
    }
    if (in.getKeyDown("R")) reload();
    if (in.getKeyDown("Escape")) engine().loadScene(std::string(sceneIds::Menu));
    if (in.getKeyDown("P")) printTeams();
}

void TournamentManager::AdvanceInTournament(int result) {
    SettingsStore& s = store();
    s.writeInt(keys::TorunamentMatchResult, result);
    // Counts up from the stored level; the copy in the frontend state catches up when awake runs
    // in the reloaded scene.
    s.writeInt(keys::TorunamentLevel, s.readInt(keys::TorunamentLevel, 0) + 1);
    reload();
}

void TournamentManager::reload() { engine().loadScene(std::string(sceneIds::Tournament)); }

void TournamentManager::ClickStart() {
    playSfx(tapSfx);
    processStart();
}

void TournamentManager::ClickExit() {
    playSfx(tapSfx);
    resetTournamentSettings();
    engine().loadScene(std::string(sceneIds::Menu));
}

// Removes the keys rather than writing zeros, because the first winners key of each round also
// marks that round as drawn, and a stored 0 would still count as present. The player's flag is
// kept, so the next bracket can start with the same team.
void TournamentManager::resetTournamentSettings() {
    SettingsStore& s = store();
    s.remove(keys::TorunamentLevel);
    s.remove(keys::TorunamentMatchResult);
    for (int i = 0; i < kSlots; ++i) s.remove(keys::tournamentTeams(i));
    for (int j = 0; j < kPairsA; ++j) {
        s.remove(keys::matchResultsLevelA(j));
        s.remove(keys::winnersLevelA(j));
    }
    for (int j = 0; j < kPairsB; ++j) {
        s.remove(keys::matchResultsLevelB(j));
        s.remove(keys::winnersLevelB(j));
    }
}

void TournamentManager::shuffleList(std::vector<int>& list) {
    // The size becomes an int before 1 is taken off, so an empty list starts at -1 and skips the
    // loop instead of wrapping round.
    for (int k = static_cast<int>(list.size()) - 1; k >= 1; --k) {
        const int r = random().range(0, k);
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(r)]);
    }
}

bool TournamentManager::coinToss() { return random().value() >= 0.5f; }

// With turnOn false the renderer stays on or off as it was, which row A relies on. A team id
// outside the flag list leaves the old texture in place.
void TournamentManager::showTeam(platform::GameObject* slot, int teamId, bool turnOn) {
    if (!slot) return;
    auto* renderer = slot->getComponent<platform::Renderer>();
    if (!renderer) return;
    if (turnOn) renderer->setEnabled(true);
    if (teamId >= 0 && static_cast<std::size_t>(teamId) < availableFlags.size())
        renderer->material.mainTexture = availableFlags[static_cast<std::size_t>(teamId)];
}

void TournamentManager::setLabel(const char* chinese, const char* english) {
    if (!btnStartText) return;
    if (auto* text = btnStartText->getComponent<platform::UIText>())
        text->text = languageState().isChinese ? chinese : english;
}

// Nothing in this class turns the button off again, so at a level outside 0 to 3 it stays as the
// scene set it.
void TournamentManager::setStartable() {
    if (!btnStart) return;
    if (auto* button = btnStart->getComponent<platform::UIButton>()) button->interactable = true;
}

// Seats the player's team in slot 0 and the seven others, shuffled, in slots 1 to 7. The later
// rounds rely on this: the player's match is pair 0 in each of them.
void TournamentManager::setLevelASettings() {
    SettingsStore& s = store();
    const int p = s.readInt(keys::PlayerFlag, 0);
    std::vector<int> opponents;
    for (int team = 0; team < kSlots; ++team)
        if (team != p) opponents.push_back(team);
    // A player's flag from 0 to 7 leaves seven others. With a flag of 12, say, none of the eight
    // is skipped, so team 7 is dropped to make room.
    if (opponents.size() == kSlots) opponents.pop_back();
    TABLEFOOTBALL_CHECK(opponents.size() == kSlots - 1);
    shuffleList(opponents);
    for (int i = 0; i < kSlots; ++i) {
        const int team = i == 0 ? p : opponents[static_cast<std::size_t>(i - 1)];
        showTeam(at(LevelATeams, i), team, false);
        s.writeInt(keys::tournamentTeams(i), team);
    }
    setLabel("開始", "Start");
    setStartable();
}

void TournamentManager::dim(platform::GameObject* slot) {
    if (!slot) return;
    if (auto* renderer = slot->getComponent<platform::Renderer>()) renderer->material.color = kOutColour;
}

void TournamentManager::dimLosers() {
    const SettingsStore& s = store();
    // A result of 1 means the first of the pair won, so the second is greyed. For pair 2 a result
    // of 1 greys slot 5 and a result of 0 greys slot 4.
    if (s.contains(keys::winnersLevelA(0)))
        for (int j = 0; j < kPairsA; ++j) dim(at(LevelATeams, s.readInt(keys::matchResultsLevelA(j), 0) == 1 ? 2 * j + 1 : 2 * j));
    if (s.contains(keys::winnersLevelB(0)))
        for (int j = 0; j < kPairsB; ++j) dim(at(LevelBTeams, s.readInt(keys::matchResultsLevelB(j), 0) == 1 ? 2 * j + 1 : 2 * j));
    // The final has no result key of its own. The last match result stands for it only at level 3;
    // at levels 1 and 2 it belongs to an earlier round.
    if (frontendState().torunamentLevel == 3)
        dim(at(LevelCTeams, s.readInt(keys::TorunamentMatchResult, 0) == 1 ? 1 : 0));
}

void TournamentManager::showRowA() {
    for (int i = 0; i < kSlots; ++i) showTeam(at(LevelATeams, i), store().readInt(keys::tournamentTeams(i), 0), false);
}

void TournamentManager::showRowB() {
    for (int j = 0; j < kPairsA; ++j) showTeam(at(LevelBTeams, j), store().readInt(keys::winnersLevelA(j), 0), true);
}

void TournamentManager::showRowC() {
    for (int j = 0; j < kPairsB; ++j) showTeam(at(LevelCTeams, j), store().readInt(keys::winnersLevelB(j), 0), true);
}

// After a loss the label set in awake stays and the exit button is hidden, since processStart then
// leaves the tournament by the start button anyway.
void TournamentManager::offerNext() {
    if (store().readInt(keys::TorunamentMatchResult, 0) == 1) {
        setLabel("繼續", "Continue");
        setStartable();
    } else {
        setStartable();
        if (btnExit) btnExit->setActive(false);
    }
}

void TournamentManager::setLevelBSettings() {
    SettingsStore& s = store();
    showRowA();
    // Only the first visit after the quarter-finals decides results: pair 0 takes the match just
    // played, pairs 1 to 3 a coin toss. On later visits the winners key exists, so the stored
    // results are used and the bracket does not change.
    if (!s.contains(keys::winnersLevelA(0))) {
        s.writeInt(keys::matchResultsLevelA(0), s.readInt(keys::TorunamentMatchResult, 0));
        for (int j = 1; j < kPairsA; ++j) s.writeInt(keys::matchResultsLevelA(j), coinToss() ? 1 : 0);
    }
    for (int j = 0; j < kPairsA; ++j) {
        // The same reading of results as in dimLosers, but picking the winner: pair 1 with result
        // 0 sends the team in slot 3 on as winner 1. Repeating this on a later visit writes the
        // same teams again.
        const int slot = s.readInt(keys::matchResultsLevelA(j), 0) == 1 ? 2 * j : 2 * j + 1;
        const int team = s.readInt(keys::tournamentTeams(slot), 0);
        s.writeInt(keys::winnersLevelA(j), team);
        showTeam(at(LevelBTeams, j), team, true);
    }
    offerNext();
}

// Works like the round before, one row further on: the semi-final just played decides pair 0 and a
// coin toss pair 1. Rows A and B are only read back from the store.
void TournamentManager::setLevelCSettings() {
    SettingsStore& s = store();
    showRowA();
    showRowB();
    if (!s.contains(keys::winnersLevelB(0))) {
        s.writeInt(keys::matchResultsLevelB(0), s.readInt(keys::TorunamentMatchResult, 0));
        s.writeInt(keys::matchResultsLevelB(1), coinToss() ? 1 : 0);
    }
    for (int j = 0; j < kPairsB; ++j) {
        // An index into the quarter-final winners, not into the eight slots: pair 1 with result 1
        // gives winner 2, who came from slots 4 and 5.
        const int winner = s.readInt(keys::matchResultsLevelB(j), 0) == 1 ? 2 * j : 2 * j + 1;
        const int team = s.readInt(keys::winnersLevelA(winner), 0);
        s.writeInt(keys::winnersLevelB(j), team);
        showTeam(at(LevelCTeams, j), team, true);
    }
    offerNext();
}

void TournamentManager::setLevelDSettings() {
    SettingsStore& s = store();
    showRowA();
    showRowB();
    showRowC();
    const bool won = s.readInt(keys::TorunamentMatchResult, 0) == 1;
    // The champion is not stored but worked out from the last match result on each visit: finalist
    // 0 after a win, finalist 1 after a loss.
    showTeam(at(LevelDTeams, 0), s.readInt(won ? keys::winnersLevelB(0) : keys::winnersLevelB(1), 0), true);
    if (won) setLabel("完成", "Finish");
    else setLabel("噢 不！", "Oh No!!");
    setStartable();
    // Hidden after a win too, because ClickExit clears the bracket without paying the prize; the
    // start button goes through processStart, which pays it.
    if (btnExit) btnExit->setActive(false);
}

void TournamentManager::processStart() {
    SettingsStore& s = store();
    const int result = s.readInt(keys::TorunamentMatchResult, 0);
    // Takes the keys under which the two teams are stored, not the team ids, and copies those
    // teams into the flags for the match before loading it.
    auto play = [&](const std::string& mine, const std::string& theirs) {
        s.writeInt(keys::PlayerFlag, s.readInt(mine, 0));
        s.writeInt(keys::OpponentFlag, s.readInt(theirs, 0));
        s.writeInt(keys::GameMode, 0);
        engine().loadScene(std::string(sceneIds::Game));
    };
    auto leave = [&] {
        resetTournamentSettings();
        engine().loadScene(std::string(sceneIds::Menu));
    };
    // The order of the tests matters. Level 0 ignores the result, as no match has been played yet.
    // A result of 0 at levels 1 to 3 leaves next, so the branches after it can take a win for
    // granted.
    if (frontendState().torunamentLevel == 0) {
        play(keys::tournamentTeams(0), keys::tournamentTeams(1));
    } else if (frontendState().torunamentLevel >= 1 && frontendState().torunamentLevel <= 3 && result == 0) {
        leave();
    } else if (frontendState().torunamentLevel == 1) {
        play(keys::winnersLevelA(0), keys::winnersLevelA(1));
    } else if (frontendState().torunamentLevel == 2) {
        play(keys::winnersLevelB(0), keys::winnersLevelB(1));
    } else if (frontendState().torunamentLevel == 3) {
        // Paid before leaving, which removes the match result. A second click before the scene
        // changes would read result 0 and leave without paying again.
        addToCounter(s, keys::PlayerMoney, kPrize);
        leave();
    }
}

// A key not yet written is logged as 0, which looks the same as team 0.
void TournamentManager::printTeams() {
    const SettingsStore& s = store();
    for (int i = 0; i < kSlots; ++i)
        platform::log("Team " + std::to_string(i) + " Flag Index = " + std::to_string(s.readInt(keys::tournamentTeams(i), 0)));
    for (int i = 0; i < kPairsA; ++i)
        platform::log("Winners A " + std::to_string(i) + " Flag Index = " + std::to_string(s.readInt(keys::winnersLevelA(i), 0)));
    for (int i = 0; i < kPairsB; ++i)
        platform::log("Winners B " + std::to_string(i) + " Flag Index = " + std::to_string(s.readInt(keys::winnersLevelB(i), 0)));
}

}  // namespace Drovane
