/*
 * Turns a press, a pull and a release on a unit into one impulse on its rigid body. press clears
 * the last pull and arms the unit, drag measures distance and direction to the pointer follower
 * and moves the aiming aids, and release checks the turn again, spends the side's shot, adds the
 * impulse, counts it and starts the game manager's follow-up. Units share the aiming objects and
 * the flags in the match state, so awake must have picked the right set before a press.
 */
#include "match/player_controller.h"

#include "match/aiming_look.h"
#include "match/flick.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/text_form.h"
#include "platform/physics/physics.h"
#include "platform/ui/render.h"
#include "store/keys.h"
#include "store/settings_store.h"
#include "teams/teams_manager.h"

namespace Drovane {

using platform::GameObject;
using platform::Vec3;

namespace {
// Works down through all children and switches only components that are exactly Renderer; the
// objects themselves stay active and can still be moved while hidden.
void setDrawn(GameObject* o, bool on) {
    if (!o) return;
    for (auto& c : o->components())
        if (c->type() == typeid(platform::Renderer)) c->setEnabled(on);
    for (platform::Transform* child : o->transform().children()) setDrawn(&child->gameObject(), on);
}
}  // namespace

void playerController::describe(platform::Fields& f) {
    f.field("unitIndex", unitIndex);
    f.field("selectionCircle", selectionCircle);
}

void playerController::awake() {
    const std::string& tag = gameObject().tag;
    side_ = tag == "Player" ? 1 : tag == "Player_2" ? 2 : 0;
    const SettingsStore& store = engine().services().get<SettingsStore>();
    ownPointer_ = gameObject().tag == "Player_2" && store.readInt(keys::GameMode) == 1 &&
                  store.readInt(keys::IsCrazyMode) == 1;
    if (ownPointer_) {
        helperBegin = scene().findPath("SideTwoPointer");
        helperEnd = scene().findPath("SideTwoPointerEnd");
        arrowPlane = scene().findPath("PowerArrow2");
        shootCircle = scene().findPath("PowerRing2");
        aimPivot = scene().findPath("PowerArrow2/AimPivot");
        aimArrow = scene().findPath("AimArrow2");
        aimArrowBody = scene().findPath("AimArrow2/AimArrowBody");
    } else {
        helperBegin = scene().findWithTag("mouseHelperBegin");
        helperEnd = scene().findWithTag("mouseHelperEnd");
        arrowPlane = scene().findWithTag("helperArrow");
        shootCircle = scene().findWithTag("shootCircle");
        aimPivot = scene().findWithTag("aimPivot");
        aimArrow = scene().findWithTag("aimArrow");
        aimArrowBody = scene().findWithTag("aimArrowBody");
    }
    gameController = scene().findWithTag("GameController");
    currentDistance = 0;
    pwr = 0.1f;
    shootDirectionVector = {};
    // Must follow the choice of ownPointer_, which decides whether the side's shot is kept in
    // opponentCanShoot or canShoot.
    sideMayShoot() = true;
    showAids(false);
}

bool playerController::mayMove() const {
    return (matchState().playersTurn && side_ == 1) || (matchState().opponentsTurn && side_ == 2);
}

// Returned by reference so that awake and release can write it. Units that share a flag share the
// shot: once one has flicked, the others are refused until the flag is set again.
bool& playerController::sideMayShoot() const {
    return ownPointer_ ? matchState().opponentCanShoot : matchState().canShoot;
}

void playerController::update() {
    if (!selectionCircle) return;
    const bool shown = mayMove() && !matchState().goalHappened && !matchState().gameIsFinished;
    // The stored value is empty at first and equals neither true nor false, so the first update
    // sets the ring whatever its state in the scene.
    if (ringShown_.value == shown) return;
    ringShown_.value = shown;
    setDrawn(selectionCircle, shown);
}

void playerController::showAids(bool on) {
    setDrawn(arrowPlane, on);
    setDrawn(shootCircle, on);
    setDrawn(aimArrowBody, on);
}

std::optional<int> playerController::activeTeam() const {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    const std::string& tag = gameObject().tag;
    if (matchState().playersTurn && tag == "Player") return store.readInt(keys::PlayerFlag);
    if (matchState().opponentsTurn && tag == "Player_2") return store.readInt(keys::Player2Flag);
    return std::nullopt;
}

bool playerController::mayAim() const {
    return pressArmed_ && sideMayShoot() && mayMove() && !matchState().gameIsFinished;
}

void playerController::onMouseDown() {
    if (!ownPointer_) press();
}

void playerController::onMouseDrag() {
    if (!ownPointer_) drag();
}

void playerController::onMouseUp() {
    if (!ownPointer_) release();
}

// A new press starts from no pull: a tap released before any drag must not flick the
// unit again with the pull of its last flick.
void playerController::press() {
    currentDistance = 0;
    pressArmed_ = sideMayShoot() && mayMove() && !matchState().gameIsFinished;
}

// Splits the follower's offset from the unit into length and direction. With the unit at (0, 0,
// 0), the follower at (3, 4, 0) and maxDistance 4, currentDistance is 5, safeDistance 4, helperEnd
// goes to (-3, -4, -0.5) and the direction is (0.6, 0.8, 0). The distances are set before
// manageArrowTransform, which reads them.
void playerController::drag() {
    if (!mayAim() || !helperBegin) return;
    const Vec3 unit = transform().position();
    const Vec3 pull = helperBegin->transform().position() - unit;
    currentDistance = pull.length();
    safeDistance = std::min(currentDistance, matchState().maxDistance);
    pwr = flick::power(currentDistance, matchState().maxDistance);
    manageArrowTransform();
    const float length = pull.length();
    if (helperEnd && length > 0) {
        Vec3 aim = unit - pull / length * currentDistance;
        aim.z = -0.5f;
        helperEnd->transform().setPosition(aim);
    }
    shootDirectionVector = length > 0.00001f ? pull / length : Vec3{};
}

void playerController::manageArrowTransform() {
    if (currentDistance < flick::kMinimumDrag) {
        showAids(false);
        return;
    }
    showAids(true);
    const Vec3 unit = transform().position();
    if (arrowPlane) arrowPlane->transform().setPosition(unit + Vec3{0, 0, 0.03f});
    if (shootCircle) shootCircle->transform().setPosition(unit + Vec3{0, 0, 0.05f});

    const Vec3 pull = helperBegin->transform().position() - unit;
    const platform::Quat own = transform().rotation();
    const float a = flick::angleBetween(pull, own.rotate({0, 0, 1}));
    const float b = flick::angleBetween(pull, own.rotate({1, 0, 0}));
    // The size of the turn comes from b, its sign from the side of 90 degrees on which a falls:
    // with b = 30, a = 120 turns the arrow by 30 and a = 60 by -30.
    const float r = a > 90 ? b : -b;
    const float s = flick::powerArrowScale(safeDistance);
    if (arrowPlane) {
        arrowPlane->transform().setRotation(platform::Quat::euler({0, 0, r}));
        arrowPlane->transform().setLocalScale({s, s, 0.001f});
    }
    if (aimArrow) {
        // Read after the power arrow has been placed, turned and scaled: side two's pivot lies
        // under that arrow in the scene, so its position changes with it.
        if (aimPivot) aimArrow->transform().setPosition(aimPivot->transform().position());
        aimArrow->transform().setRotation(platform::Quat::euler({0, 0, r}));
        if (const std::optional<int> team = activeTeam()) {
            const SettingsStore& store = engine().services().get<SettingsStore>();
            const float k = flick::aimArrowScale(TeamsManager::getTeamSettings(*team, store).aim);
            aimArrow->transform().setLocalScale({-k, -k, -0.01f});
        }
    }
    if (shootCircle) {
        shootCircle->transform().setLocalScale({s, s, 0.001f});
        // The cap on safeDistance holds this share at 1 or less: with maxDistance 4, a pull of 3
        // shows 0.75 and a pull of 5 shows 1.
        if (auto* gauge = shootCircle->getComponent<PowerGauge>()) gauge->show(safeDistance / matchState().maxDistance);
    }
}

void playerController::release() {
    pressArmed_ = false;
    // A pull begun before the final whistle is not let go as a flick after it.
    if (matchState().gameIsFinished) {
        showAids(false);
        return;
    }
    const SettingsStore& store = engine().services().get<SettingsStore>();
    const std::string& tag = gameObject().tag;
    // Outside crazy mode a pull held into the other side's turn ends here; crazy mode lets it go
    // on to the checks below.
    const bool wrongSide =
        (matchState().playersTurn && tag == "Player_2") || (matchState().opponentsTurn && tag == "Player");
    if (wrongSide && store.readInt(keys::IsCrazyMode) == 0) {
        showAids(false);
        platform::log("<b>Exit here...</b>");
        return;
    }
    platform::log("currentDistance: " + platform::textForm(currentDistance));
    // Also ends presses that were not armed: press set the distance to 0 and drag, refused by
    // mayAim, left it there.
    if (currentDistance < flick::kMinimumDrag) {
        showAids(false);
        return;
    }
    if (!sideMayShoot()) return;
    sideMayShoot() = false;
    showAids(false);

    const std::optional<int> team = activeTeam();
    float teamPower = 0;
    if (team) teamPower = TeamsManager::getTeamSettings(*team, store).power;
    const Vec3 f = flick::impulse(shootDirectionVector, pwr, team ? &teamPower : nullptr);
    const float p = f.length();
    platform::log("shoot power: " + platform::textForm(p));
    if (auto* body = gameObject().getComponent<platform::RigidBody>()) body->addImpulse(f);

    const bool pass = p <= flick::kPassLimit;
    // In mode 0 the flick counts for the player; in mode 1 the unit's tag picks the side. In other
    // modes nothing is counted and no follow-up is started below.
    if (matchState().gameMode == 0 || (matchState().gameMode == 1 && tag == "Player")) {
        ++(pass ? matchState().playerPasses : matchState().playerShoots);
    } else if (matchState().gameMode == 1 && tag == "Player_2") {
        ++(pass ? matchState().opponentPasses : matchState().opponentShoots);
    }

    auto* manager = gameController ? gameController->getComponent<GlobalGameManager>() : nullptr;
    if (!manager) return;
    if (matchState().gameMode == 0) startSequence(manager->managePostShoot("Player"));
    else if (matchState().gameMode == 1) startSequence(manager->managePostShoot(tag));
}

}  // namespace Drovane
