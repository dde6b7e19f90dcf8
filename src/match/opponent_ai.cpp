/*
 * Plays the computer's side, from lining up its units to flicking one at the ball. awake() fills
 * the shared opponent team list that the later steps work on, start() slides the units into place,
 * and update() starts one shoot() sequence when the match state opens the turn. shoot() waits,
 * picks a unit, gets its impulse from the opponentShot geometry, applies it and passes control to
 * the match manager. Turn, penalty and crazy-move flags are shared through matchState(), so their
 * order of change matters.
 */
#include "match/opponent_ai.h"

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/opponent_shot.h"
#include "match/opponent_unit_controller.h"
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
using platform::Sequence;
using platform::Vec3;

namespace {
// The computer's units wear team 1 when no opponent was ever chosen.
constexpr int kDefaultOpponentFlag = 1;
// Extra thinking time before a penalty kick, seconds.
constexpr float kPenaltyWaitMin = 2.5f, kPenaltyWaitMax = 5;
// The penalty kick aims scale / divisor off the ball's centre.
constexpr float kPenaltyDivisorMin = 1.55f, kPenaltyDivisorMax = 4.75f;

// A missing object counts as standing at the origin, so the aiming code runs on without a ball or
// goal centre.
Vec3 positionOf(const GameObject* o) { return o ? o->transform().position() : Vec3{}; }
}  // namespace

// Clears the list only if this component filled it; one that never woke must not empty a list it
// does not own.
OpponentAI::~OpponentAI() {
    if (filledTeam_) matchState().opponentTeam.clear();
}

void OpponentAI::describe(platform::Fields& f) {
    f.field("availableFlags", availableFlags);
    f.field("forcedCrazyMoveDelay", forcedCrazyMoveDelay);
}

SettingsStore& OpponentAI::store() const { return engine().services().get<SettingsStore>(); }

// Null when there is no controller object or it has no manager, so callers test the result before
// use.
GlobalGameManager* OpponentAI::manager() const {
    return gameController ? gameController->getComponent<GlobalGameManager>() : nullptr;
}

void OpponentAI::awake() {
    target = scene().findWithTag("ball");
    PlayerBasketCenter = scene().findWithTag("PlayerBasketCenter");
    gameController = scene().findWithTag("GameController");
    matchState().opponentCanShoot = true;
    matchState().canPerformCrazyMove = true;

    const SettingsStore& s = store();
    opponentFormation = s.readInt(keys::OpponentFormation, 0);
    const int flag = s.readInt(keys::OpponentFlag, kDefaultOpponentFlag);
    matchState().opponentTeam = scene().findAllWithTag("Opponent");
    filledTeam_ = true;
    // Units are numbered from 1 in the order the tag search returns them: index 0 becomes
    // "Opponent-Player-1" with unitIndex 1. A flag outside availableFlags leaves the unit's
    // picture unchanged.
    for (std::size_t i = 0; i < matchState().opponentTeam.size(); ++i) {
        GameObject& unit = *matchState().opponentTeam[i];
        const int number = static_cast<int>(i) + 1;
        unit.name = "Opponent-Player-" + std::to_string(number);
        if (auto* control = unit.getComponent<OpponentUnitController>()) control->unitIndex = number;
        auto* look = unit.getComponentInChildren<platform::Renderer>();
        if (look && flag >= 0 && static_cast<std::size_t>(flag) < availableFlags.size())
            look->material.mainTexture = availableFlags[static_cast<std::size_t>(flag)];
    }
}

// Needs the team list from awake(). For a penalty, AIDestination must already be set when this
// runs.
void OpponentAI::start() {
    if (matchState().isPenaltyKick)
        startSequence(goToPosition(matchState().AIDestination, 1));
    else
        startSequence(changeFormation(opponentFormation, 1));
}

void OpponentAI::update() {
    if (!matchState().opponentsTurn || !matchState().opponentCanShoot) return;
    // Lowered before the sequence starts, or the next frame would start a second shot during the
    // first one's wait. After awake() this class does not raise it again, so the next attempt
    // depends on the flag being set elsewhere.
    matchState().opponentCanShoot = false;
    startSequence(shoot());
}

Sequence OpponentAI::changeFormation(int formationId, float speed) {
    return slideIntoFormation(time(), matchState().opponentTeam, formationId, speed, -1);
}

Sequence OpponentAI::goToPosition(Vec3 destination, float speed) {
    return slideToSpot(time(), matchState().opponentTeam, destination, speed);
}

Sequence OpponentAI::shoot() {
    if (store().readInt(keys::IsCrazyMode) == 1) {
        // Both sides hold the turn at once: an attempt too soon after the last is dropped.
        if (!matchState().canPerformCrazyMove) co_return;
        // The flag drops at once, and the manager's sequence is started without being awaited, so
        // its delay runs alongside this shot.
        matchState().canPerformCrazyMove = false;
        if (GlobalGameManager* gm = manager()) startSequence(gm->EnableCrazyMoveForAI(forcedCrazyMoveDelay));
    }
    // An ordinary shot comes after 1 second, a penalty kick after 3.5 to 6 seconds in all.
    co_await platform::waitSeconds(1);
    if (matchState().isPenaltyKick) co_await platform::waitSeconds(random().range(kPenaltyWaitMin, kPenaltyWaitMax));
    // The clock may have run out while the computer took aim: no shot after the final whistle.
    if (matchState().gameIsFinished) co_return;

    // Chosen after the waits, so that the choice rests on where the units and the ball are now.
    GameObject* shooter = chooseShooter();
    if (!shooter) co_return;
    bestShooter = shooter;
    const Vec3 impulse = shotImpulse(*shooter);
    if (auto* body = shooter->getComponent<platform::RigidBody>()) body->addImpulse(impulse);
    // Measured on the impulse actually applied, after any halving. A base of 40 with team power 30
    // grows to 60 and is halved to 30, which is above 15 and counts as a shot; exactly 15 counts
    // as a pass.
    const float power = impulse.length();
    platform::log(shooter->name + " shot the ball with a power of " + platform::textForm(power));
    if (power > opponentShot::kShotThreshold)
        ++matchState().opponentShoots;
    else
        ++matchState().opponentPasses;
    if (GlobalGameManager* gm = manager()) startSequence(gm->managePostShoot("Opponent"));
}

GameObject* OpponentAI::chooseShooter() {
    const Team& team = matchState().opponentTeam;
    if (team.empty()) return nullptr;
    std::vector<Vec3> positions;
    positions.reserve(team.size());
    for (GameObject* u : team) positions.push_back(u->transform().position());
    // positions follows the team's order, so the index returned fits team as well. If no unit is
    // behind the ball, one is drawn at random, so a team that is not empty always yields a
    // shooter.
    if (auto best = opponentShot::chooseShooter(positions, positionOf(target))) return team[*best];
    return team[static_cast<std::size_t>(random().range(0, static_cast<int>(team.size())))];
}

// The open-play impulse is worked out and logged even for a penalty, which then replaces both the
// direction and the result. The penalty ignores the team's power.
Vec3 OpponentAI::shotImpulse(GameObject& shooter) {
    const Vec3 s = shooter.transform().position();
    const Vec3 ball = positionOf(target);
    const float scaleZ = shooter.transform().localScale().z;

    const Vec3 aim = opponentShot::aimPoint(s, ball, positionOf(PlayerBasketCenter), scaleZ);
    directionToTarget = aim - s;
    // The side's power comes from the team the set-up screen stored for side two, which in
    // a tournament need not be the team whose flag the units wear.
    const SettingsStore& st = store();
    const float teamPower = TeamsManager::getTeamSettings(st.readInt(keys::Player2Flag, 0), st).power;
    const opponentShot::Impulse open = opponentShot::openPlayImpulse(directionToTarget, shootPower, teamPower);
    platform::log("OLD appliedPower: " + platform::textForm(open.basePower));
    platform::log("NEW appliedPower: " + platform::textForm(open.teamPower));
    if (!matchState().isPenaltyKick) return open.impulse;

    // Picks the side of the ball's centre to strike, -1 for a draw of exactly 0.5. The sign is
    // drawn before the divisor, and swapping them would change the kicks a given seed produces.
    const float sign = random().value() > 0.5f ? 1.0f : -1.0f;
    const float divisor = random().range(kPenaltyDivisorMin, kPenaltyDivisorMax);
    const Vec3 kickAim = opponentShot::penaltyAim(ball, scaleZ, sign, divisor);
    directionToTarget = kickAim - s;
    return opponentShot::penaltyImpulse(s, kickAim, shootPower);
}

}  // namespace Drovane
