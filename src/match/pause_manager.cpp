/*
 * Each frame update turns a touch into an object name by casting a ray at the table, hands that
 * name to press, and then reads the loss of focus and the keys. Pausing and resuming work on the
 * engine's time scale and the shared audio volume, while currentPage decides which of the two a
 * toggle does. awake must run first, since it learns whether the table is online, and that gates
 * both ways to restart. Leaving for another scene goes through a resume.
 */
#include "match/pause_manager.h"

#include <string>
#include <utility>

#include "match/global_game_manager.h"
#include "match/goal_replay.h"
#include "match/ingame_formation.h"
#include "match/match_state.h"
#include "match/pause_screen_ray.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "store/scene_ids.h"

namespace Drovane {

namespace {
void show(platform::GameObject* page, bool on) {
    if (page) page->setActive(on);
}
}  // namespace

void PauseManager::describe(platform::Fields& f) {
    f.field("pausePlane", pausePlane);
    f.field("formationPlane", formationPlane);
    f.field("goalReplay", goalReplay);
    f.field("restartButtons", restartButtons);
}

void PauseManager::ops(platform::Ops& o) {
    o.op("PauseGame", [this] { PauseGame(); });
    o.op("UnPauseGame", [this] { UnPauseGame(); });
}

void PauseManager::awake() {
    isPaused = false;
    platform::Time& t = engine().time();
    t.timeScale = 1;
    t.fixedDeltaTime = 0.02;
    show(pausePlane, false);
    show(formationPlane, false);
    // The flag is taken and cleared in one step, so it holds for this table alone; the next one
    // counts as offline unless the flag is set again.
    online_ = std::exchange(matchState().nextTableOnline, false);
    for (platform::GameObject* restart : restartButtons) show(restart, !online_);
    // a table of this device's own lists the formations its store opens, not those an online
    // match before it was given by the two devices
    if (!online_) matchState().formationsOpenToSide = {-1, -1};
    currentPage = Page::PLAY;
}

// Has to be entered from PLAY: a second call would save the scale of 0 set here, and resuming
// would then leave the game frozen. togglePause and update both check currentPage first.
void PauseManager::PauseGame() {
    platform::log("Game is Paused...");
    isPaused = true;
    platform::Time& t = engine().time();
    savedTimeScale = static_cast<float>(t.timeScale);
    t.timeScale = 0;
    platform::audioState().volume = 0;
    show(pausePlane, true);
    currentPage = Page::PAUSE;
}

void PauseManager::UnPauseGame() {
    platform::log("Unpause");
    isPaused = false;
    engine().time().timeScale = savedTimeScale;
    platform::audioState().volume = 1;
    show(pausePlane, false);
    show(formationPlane, false);
    currentPage = Page::PLAY;
}

void PauseManager::togglePause() {
    if (currentPage == Page::PAUSE)
        UnPauseGame();
    else
        PauseGame();
}

// Resumes before loading because awake resets the time scale but not the volume; without this,
// nothing in this class would unmute the sound after leaving from the pause page.
void PauseManager::resumeAndLoad(std::string_view sceneId) {
    UnPauseGame();
    engine().loadScene(std::string(sceneId));
}

// The request id, 1 or 2 from press, is stored before the page is shown, since showing it makes it
// refresh for that request.
void PauseManager::openFormationPage(int requestId) {
    matchState().formationChangeRequestID = requestId;
    if (!formationPlane) return;
    // Showing the page refreshes it; a page already up is refreshed for the new request.
    if (formationPlane->activeSelf()) {
        if (auto* picker = formationPlane->getComponent<IngameFormation>()) picker->FetchFormations();
    } else {
        formationPlane->setActive(true);
    }
}

// True means the name was recognised, even if the press had no effect, as with RestartBtn on an
// online table.
bool PauseManager::press(std::string_view name) {
    if (name == "PauseBtn" || name == "ResumeBtn") togglePause();
    else if (name == "RestartBtn") {
        if (!online_) resumeAndLoad(scene().id());
    }
    else if (name == "MenuBtn") resumeAndLoad(sceneIds::Menu);
    else if (name == "ContinueTournamentBtn") resumeAndLoad(sceneIds::Tournament);
    else if (name == "P1-newFormationButton") openFormationPage(1);
    else if (name == "P2-newFormationButton") openFormationPage(2);
    else if (name == "BtnDone") show(formationPlane, false);
    else if (name == "GoalReplayBtn") {
        if (goalReplay) goalReplay->ReplayLastGoal();
    }
    else return false;
    return true;
}

// Climbs from the touched object through its parents, the object itself included, until it meets
// the result page. Without a manager or a result page the answer is no, and a finished match then
// lets no button act.
bool PauseManager::onResultPage(const platform::GameObject& o) const {
    const platform::GameObject* controller = scene().findWithTag("GameController");
    const auto* manager = controller ? controller->getComponent<GlobalGameManager>() : nullptr;
    if (!manager || !manager->gameStatusPlane) return false;
    for (const platform::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == manager->gameStatusPlane) return true;
    return false;
}

void PauseManager::update() {
    if (goalReplay && goalReplay->holdsInput()) return;
    const platform::Input& in = input();
    // After the final whistle the result page is the only page: its buttons act, and
    // nothing else (pause, restart key, the table's own buttons) does.
    const bool finished = matchState().gameIsFinished;
    if (in.pointerDown())
        if (auto hit = hitUnderScreenPoint(scene(), in.pointerPosition());
            hit && hit->gameObject && (!finished || onResultPage(*hit->gameObject)))
            press(hit->gameObject->name);
    if (finished) return;
    // As a phone app does when another app comes to the front, a match in play pauses.
    if (in.focusLost() && currentPage == Page::PLAY) PauseGame();
    if (in.getKeyDown("P") || in.getKeyUp("Escape")) togglePause();
    if (in.getKeyDown("R") && !online_) resumeAndLoad(scene().id());
}

}  // namespace Drovane
