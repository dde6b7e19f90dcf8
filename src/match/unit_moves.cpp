/*
 * Runs position slides as coroutines that advance one step per frame from a remembered start.
 * Collision shapes go off before the first step and come back on one frame after the last, so a
 * slide has to run to its end. The unit pointers and the clock are used again after each pause and
 * must outlive the slide.
 */
#include "match/unit_moves.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "teams/formation_manager.h"

namespace Drovane {

using platform::GameObject;
using platform::Sequence;
using platform::Vec3;

void setCollidersEnabled(GameObject& unit, bool on) {
    // Compares the exact type, so a class derived from Collider would not be switched.
    for (auto& c : unit.components())
        if (c->type() == typeid(platform::Collider)) c->setEnabled(on);
}

Sequence slideIntoFormation(const platform::Time& time, Team units, int formationId, float speed, int direction) {
    std::vector<Vec3> start;
    start.reserve(units.size());
    for (GameObject* u : units) {
        start.push_back(u->transform().position());
        setCollidersEnabled(*u, false);
    }
    float t = 0;
    while (t < 1) {
        // A speed of 2 with frames of 0.125 s adds 0.25 a frame, so the slide takes four steps.
        t += static_cast<float>(time.deltaTime) * speed;
        const float s = platform::smoothStep(t);
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Vec3 p = FormationManager::getPositionInFormation(formationId, static_cast<int>(i));
            // Blends start and slot: start x 1, slot x 3, direction -1 and s 0.5 give -1.5 + 0.5 =
            // -1.
            units[i]->transform().setPosition({p.x * static_cast<float>(direction) * s + start[i].x * (1 - s),
                                               p.y * s + start[i].y * (1 - s), FormationManager::fixedZ});
        }
        co_await platform::nextFrame{};
    }
    for (GameObject* u : units) setCollidersEnabled(*u, true);
}

Sequence slideToSpot(const platform::Time& time, Team units, Vec3 destination, float speed) {
    if (units.empty()) co_return;
    GameObject& unit = *units.front();
    // Leftover speed could otherwise carry the unit on while the slide places it.
    if (auto* body = unit.getComponent<platform::RigidBody>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    platform::log(unit.name + " position is fixed.");
    const Vec3 start = unit.transform().position();
    setCollidersEnabled(unit, false);
    float t = 0;
    while (t < 1) {
        t += static_cast<float>(time.deltaTime) * speed;
        const float s = platform::smoothStep(t);
        unit.transform().setPosition(
            {destination.x * s + start.x * (1 - s), destination.y * s + start.y * (1 - s), start.z});
        co_await platform::nextFrame{};
    }
    setCollidersEnabled(unit, true);
}

}  // namespace Drovane
