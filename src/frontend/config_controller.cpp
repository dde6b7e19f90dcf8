/*
 * Drives the set-up screen from a few counters, each an index into a list of teams, formations,
 * times or pitches. awake() reads the stored mode, picks the layout and draws both sides. A
 * selector button then goes through stepTeam(), stepFormation() or stepTimeOrField(), which change
 * a counter, wrap it and redraw what depends on it. The lock objects carry the result of the lock
 * checks: update() reads their active state back to enable the start button. ButtonStartGame()
 * stores the counters before it loads the next scene.
 */
#include "frontend/config_controller.h"

#include "frontend/team_names.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/text_form.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"
#include "teams/formation_manager.h"
#include "teams/teams_manager.h"

namespace Drovane {

namespace {

// Takes null, so a widget the scene leaves unbound is skipped; the three setters below do the
// same, and also skip an object without the component they need.
void show(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setText(platform::GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* t = o->getComponent<platform::UIText>()) t->text = text;
}

void setImage(platform::GameObject* o, const platform::TextureRef& texture) {
    if (!o) return;
    if (auto* i = o->getComponent<platform::UIImage>()) i->texture = texture;
}

void setFill(platform::GameObject* o, float amount) {
    if (!o) return;
    if (auto* i = o->getComponent<platform::UIImage>()) i->fillAmount = amount;
}

// The wrap rule. An empty list leaves its counter at 0, which then shows nothing.
void wrap(int& counter, std::size_t size) {
    // Signed arithmetic turns an empty list into last = -1. With 8 entries last is 7, so a counter
    // stepped to 8 becomes 0 and one stepped to -1 becomes 7.
    const int last = static_cast<int>(size) - 1;
    if (last < 0) counter = 0;
    else if (counter > last) counter = 0;
    else if (counter < 0) counter = last;
}

// Null for an index outside the list, which makes the callers leave the widget as it is.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// A null lock counts as inactive, so a lock that is not bound never holds back the start button.
bool activeSelf(const platform::GameObject* o) { return o && o->activeSelf(); }

}  // namespace

void ConfigController::describe(platform::Fields& f) {
    f.field("startButton", startButton);
    f.field("p1TeamSel", p1TeamSel);
    f.field("p1LabelText", p1LabelText);
    f.field("p2TeamSel", p2TeamSel);
    f.field("p2FormationSel", p2FormationSel);
    f.field("timeSel", timeSel);
    f.field("fieldSel", fieldSel);
    f.field("singlePlayerPic", singlePlayerPic);
    f.field("twoPlayerPic", twoPlayerPic);
    f.field("tapSfx", tapSfx);
    f.field("availableTeams", availableTeams);
    f.field("availableFormations", availableFormations);
    f.field("availableTimes", availableTimes);
    f.field("availableTimes_CH", availableTimes_CH);
    f.field("availableFields", availableFields);
    f.field("fieldIcon", fieldIcon);
    f.field("p1Team", p1Team);
    f.field("p2Team", p2Team);
    f.field("p1TeamLock", p1TeamLock);
    f.field("p2TeamLock", p2TeamLock);
    f.field("p1FormationLock", p1FormationLock);
    f.field("p2FormationLock", p2FormationLock);
    f.field("p1PowerBar", p1PowerBar);
    f.field("p1TimeBar", p1TimeBar);
    f.field("p1AimBar", p1AimBar);
    f.field("p2PowerBar", p2PowerBar);
    f.field("p2TimeBar", p2TimeBar);
    f.field("p2AimBar", p2AimBar);
    f.field("p1FormationLabel", p1FormationLabel);
    f.field("p2FormationLabel", p2FormationLabel);
    f.field("gameTimeLabel", gameTimeLabel);
    f.field("teamNames", teamNames);
    f.field("p1TeamName", p1TeamName);
    f.field("p2TeamName", p2TeamName);
}

void ConfigController::ops(platform::Ops& o) {
    o.op("ButtonP1TeamNext", [this] { ButtonP1TeamNext(); });
    o.op("ButtonP1TeamPrevious", [this] { ButtonP1TeamPrevious(); });
    o.op("ButtonP2TeamNext", [this] { ButtonP2TeamNext(); });
    o.op("ButtonP2TeamPrevious", [this] { ButtonP2TeamPrevious(); });
    o.op("ButtonP1FormationNext", [this] { ButtonP1FormationNext(); });
    o.op("ButtonP1FormationPrevious", [this] { ButtonP1FormationPrevious(); });
    o.op("ButtonP2FormationNext", [this] { ButtonP2FormationNext(); });
    o.op("ButtonP2FormationPrevious", [this] { ButtonP2FormationPrevious(); });
    o.op("ButtonDurationNext", [this] { ButtonDurationNext(); });
    o.op("ButtonDurationPrevious", [this] { ButtonDurationPrevious(); });
    o.op("ButtonFieldNext", [this] { ButtonFieldNext(); });
    o.op("ButtonFieldPrevious", [this] { ButtonFieldPrevious(); });
    o.op("ButtonStartGame", [this] { ButtonStartGame(); });
    o.op("ButtonBack", [this] { ButtonBack(); });
}

SettingsStore& ConfigController::store() const { return engine().services().get<SettingsStore>(); }

void ConfigController::playSfx(const platform::SoundRef& clip) {
    playOnSource(gameObject().getComponent<platform::AudioSource>(), clip);
}

void ConfigController::awake() {
    const SettingsStore& s = store();
    selectedFieldIndex = 0;
    isTournamentMode = s.readInt(keys::IsTournament, 0);
    // One-player layout for a tournament, for GameMode 0 and for penalties. Otherwise, say with
    // IsTournament 0, GameMode 1 and IsPenalty 0, nothing is shown or hidden here and the objects
    // keep the state the scene gave them.
    if (isTournamentMode == 1 || s.readInt(keys::GameMode, 0) == 0 || s.readInt(keys::IsPenalty, 0) == 1) {
        if (s.readInt(keys::TorunamentLevel, 0) >= 1) {
            // Set before the load is asked for: should update() still run on this component, the
            // flag keeps it from answering Escape by asking for the menu instead.
            leaving_ = true;
            engine().loadScene(std::string(sceneIds::Tournament));
            return;
        }
        show(p2TeamSel, false);
        show(p2FormationSel, false);
        show(timeSel, false);
        show(fieldSel, false);
        show(singlePlayerPic, true);
        show(twoPlayerPic, false);
        if (p1TeamSel) p1TeamSel->transform().setLocalPosition({0, 150, 0});
        setText(p1LabelText, "Select your team");
    }
    showFormation(1);
    showName(1);
    showBars(1);
    checkTeamLockState(p1TeamLock, p1TeamCounter);
    checkFormationLockState(p1FormationLock, p1FormationCounter);
    // Side two is drawn and checked even when its selectors are hidden, because update() needs
    // both columns open. Its counters start at 0, so in the one-player layout team 0 and formation
    // 0 decide whether its half is open.
    showFormation(2);
    showName(2);
    showBars(2);
    checkTeamLockState(p2TeamLock, p2TeamCounter);
    checkFormationLockState(p2FormationLock, p2FormationCounter);
    showTime();
    // Steps side one back from 0, which wraps to the last team, so the screen opens on that one.
    // The step also draws the flag, which the calls above leave out, and plays the tap sound.
    ButtonP1TeamPrevious();
}

void ConfigController::update() {
    if (leaving_) return;
    if (input().getKeyDown("Escape")) {
        engine().loadScene(std::string(sceneIds::Menu));
        return;
    }
    if (!startButton) return;
    // Worked out again from the locks on each update, so the code that changes a lock need not
    // know about the button.
    if (auto* button = startButton->getComponent<platform::UIButton>())
        button->interactable = columnOpen(1) && columnOpen(2);
}

bool ConfigController::columnOpen(int side) const {
    return side == 1 ? !activeSelf(p1TeamLock) && !activeSelf(p1FormationLock)
                     : !activeSelf(p2TeamLock) && !activeSelf(p2FormationLock);
}

void ConfigController::fixCounterLengths() {
    wrap(p1TeamCounter, availableTeams.size());
    wrap(p2TeamCounter, availableTeams.size());
    wrap(p1FormationCounter, availableFormations.size());
    wrap(p2FormationCounter, availableFormations.size());
    // availableTimes sets the range in both languages, so availableTimes_CH needs a label for each
    // of the same indices; showTime() leaves the old label where one is absent.
    wrap(timeCounter, availableTimes.size());
    wrap(selectedFieldIndex, availableFields.size());
}

void ConfigController::showBars(int side) {
    const TeamSettings t = TeamsManager::getTeamSettings(side == 1 ? p1TeamCounter : p2TeamCounter, store());
    // The float divider keeps the fraction: with barScaleDivider at 10, an attribute of 7 fills
    // 0.7 of the bar.
    const float divider = static_cast<float>(barScaleDivider);
    setFill(side == 1 ? p1PowerBar : p2PowerBar, t.power / divider);
    setFill(side == 1 ? p1TimeBar : p2TimeBar, t.time / divider);
    setFill(side == 1 ? p1AimBar : p2AimBar, t.aim / divider);
}

void ConfigController::showName(int side) {
    if (const std::string* name = teamNames ? teamNames->nameOf(side == 1 ? p1TeamCounter : p2TeamCounter) : nullptr)
        setText(side == 1 ? p1TeamName : p2TeamName, *name);
}

void ConfigController::showTeam(int side) {
    const int team = side == 1 ? p1TeamCounter : p2TeamCounter;
    if (const auto* flag = entry(availableTeams, team)) setImage(side == 1 ? p1Team : p2Team, *flag);
    showName(side);
    showBars(side);
    checkTeamLockState(side == 1 ? p1TeamLock : p2TeamLock, team);
}

void ConfigController::showFormation(int side) {
    const int formation = side == 1 ? p1FormationCounter : p2FormationCounter;
    if (const auto* label = entry(availableFormations, formation)) setText(side == 1 ? p1FormationLabel : p2FormationLabel, *label);
}

void ConfigController::showTime() {
    const auto& labels = languageState().isChinese ? availableTimes_CH : availableTimes;
    if (const auto* label = entry(labels, timeCounter)) setText(gameTimeLabel, *label);
}

void ConfigController::showField() {
    if (const auto* field = entry(availableFields, selectedFieldIndex)) setImage(fieldIcon, *field);
}

void ConfigController::checkTeamLockState(platform::GameObject* lock, int teamId) {
    if (!lock) return;
    // The team's own unlocked value is asked first. Only when it is not 1 does the shop key count,
    // read with 0 as its default, so a team without a stored purchase keeps its lock.
    const TeamSettings t = TeamsManager::getTeamSettings(teamId, store());
    platform::log(lock->name + " (" + std::to_string(teamId) + ") state is: " + platform::textForm(t.unlocked));
    if (t.unlocked == 1) {
        lock->setActive(false);
    } else if (store().readInt(keys::shopTeam(teamId), 0) == 1) {
        platform::log("Player has already purchased this team!");
        lock->setActive(false);
    } else {
        lock->setActive(true);
    }
}

void ConfigController::checkFormationLockState(platform::GameObject* lock, int formationId) {
    if (!lock) return;
    const FormationInfo f = FormationManager::getFormationInfo(formationId, store());
    platform::log(lock->name + " (" + std::to_string(formationId) + ") state is: " + platform::textForm(f.unlocked));
    if (f.unlocked == 1) {
        lock->setActive(false);
    } else if (store().readInt(keys::shopFormation(formationId), 0) == 1) {
        platform::log("Player has already purchased this formation!");
        lock->setActive(false);
    } else {
        lock->setActive(true);
    }
}

void ConfigController::stepTeam(int side, int by) {
    playSfx(tapSfx);
    (side == 1 ? p1TeamCounter : p2TeamCounter) += by;
    // Wrapped before anything is drawn or looked up, since the counter can be -1 or one past the
    // end at this point.
    fixCounterLengths();
    showTeam(side);
}

void ConfigController::stepFormation(int side, int by) {
    playSfx(tapSfx);
    (side == 1 ? p1FormationCounter : p2FormationCounter) += by;
    fixCounterLengths();
    showFormation(side);
    // showFormation() sets the label alone, so the lock is checked here with the new id;
    // showTeam() does both for a team.
    checkFormationLockState(side == 1 ? p1FormationLock : p2FormationLock, side == 1 ? p1FormationCounter : p2FormationCounter);
}

void ConfigController::ButtonP1TeamNext() { stepTeam(1, 1); }
void ConfigController::ButtonP1TeamPrevious() { stepTeam(1, -1); }
void ConfigController::ButtonP2TeamNext() { stepTeam(2, 1); }
void ConfigController::ButtonP2TeamPrevious() { stepTeam(2, -1); }
void ConfigController::ButtonP1FormationNext() { stepFormation(1, 1); }
void ConfigController::ButtonP1FormationPrevious() { stepFormation(1, -1); }
void ConfigController::ButtonP2FormationNext() { stepFormation(2, 1); }
void ConfigController::ButtonP2FormationPrevious() { stepFormation(2, -1); }

void ConfigController::stepTimeOrField(int& counter, int by) {
    playSfx(tapSfx);
    counter += by;
    fixCounterLengths();
    // counter is a reference, so its address tells which member was stepped. Callers must pass the
    // member itself: a copy would redraw the pitch and leave the time label stale.
    if (&counter == &timeCounter) showTime();
    else showField();
}

void ConfigController::ButtonDurationNext() { stepTimeOrField(timeCounter, 1); }
void ConfigController::ButtonDurationPrevious() { stepTimeOrField(timeCounter, -1); }
void ConfigController::ButtonFieldNext() { stepTimeOrField(selectedFieldIndex, 1); }
void ConfigController::ButtonFieldPrevious() { stepTimeOrField(selectedFieldIndex, -1); }

void ConfigController::saveMatchSettings() {
    SettingsStore& s = store();
    s.writeInt(keys::PlayerFormation, p1FormationCounter);
    s.writeInt(keys::PlayerFlag, p1TeamCounter);
    s.writeInt(keys::Player2Formation, p2FormationCounter);
    s.writeInt(keys::Player2Flag, p2TeamCounter);
    // Side two's choice goes under the Opponent keys as well as the Player2 keys, so both pairs
    // hold the same values.
    s.writeInt(keys::OpponentFormation, p2FormationCounter);
    s.writeInt(keys::OpponentFlag, p2TeamCounter);
    s.writeInt(keys::GameTime, timeCounter);
    s.writeInt(keys::GameField, selectedFieldIndex);
}

void ConfigController::ButtonStartGame() {
    playSfx(tapSfx);
    // Stored before the scene change, so the next scene can read them.
    saveMatchSettings();
    SettingsStore& s = store();
    // The first match wins, and isTournamentMode is the value awake() read. GameMode other than 0
    // leads to Game even with IsPenalty at 1; with GameMode 0, IsCrazyMode 0 and IsPenalty 1 the
    // result is Penalty, and with none of them set it is Leagues.
    std::string_view next = isTournamentMode == 1                                                       ? sceneIds::Tournament
                            : s.readInt(keys::GameMode, 0) != 0 || s.readInt(keys::IsCrazyMode, 0) == 1 ? sceneIds::Game
                            : s.readInt(keys::IsPenalty, 0) == 1                                         ? sceneIds::Penalty
                                                                                                         : sceneIds::Leagues;
    engine().loadScene(std::string(next));
}

void ConfigController::ButtonBack() {
    playSfx(tapSfx);
    engine().loadScene(std::string(sceneIds::Menu));
}

}  // namespace Drovane
