/*
 * Runs the formation page of a match: shows which formations the requesting side may take, marks
 * the current one and stores a new pick. Enabling the page calls FetchFormations, which turns the
 * open set into locks and colliders and places the tick; update then maps a released press to a
 * button name, moves the tick and writes the store. Both paths choose the side from
 * matchState().formationChangeRequestID, so it must be set before the page is enabled.
 */
#include "match/ingame_formation.h"

#include <algorithm>
#include <optional>
#include <string>

#include "match/match_state.h"
#include "match/pause_screen_ray.h"
#include "match/side_two_pointer.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "store/keys.h"
#include "store/settings_store.h"
#include "teams/formation_manager.h"

namespace Drovane {

// Builds a bit set: with formations 0 and 2 open, 1 | 4 gives 5. Either source opens a formation,
// the manager's own record or the shop entry in the store.
int formationsOpenTo(const SettingsStore& store) {
    int open = 0;
    for (int id = 0; id < FormationManager::formations; ++id)
        if (FormationManager::getFormationInfo(id, store).unlocked == 1 || store.readInt(keys::shopFormation(id)) == 1)
            open |= 1 << id;
    return open;
}

namespace {
constexpr std::string_view kButtonPrefix = "BtnFormation-0";

// Takes components whose type() is exactly Collider, and sets every one, so a button with several
// colliders switches as a whole.
void setColliders(platform::GameObject& o, bool on) {
    for (auto& c : o.components())
        if (c->type() == typeid(platform::Collider)) c->setEnabled(on);
}

void setChildActive(platform::GameObject* parent, std::string_view child, bool on) {
    if (!parent) return;
    if (platform::Transform* t = parent->transform().find(child)) t->gameObject().setActive(on);
}

// "BtnFormation-01" .. "BtnFormation-05" name formations 0-4; anything else is -1.
int formationOfButton(const std::string& name) {
    // The length is tested first so that a longer name such as "BtnFormation-012" is refused
    // instead of being read by its last digit.
    if (name.size() != kButtonPrefix.size() + 1 || name.compare(0, kButtonPrefix.size(), kButtonPrefix) != 0) return -1;
    const char digit = name.back();
    return digit >= '1' && digit <= '5' ? digit - '1' : -1;
}
}  // namespace

void IngameFormation::describe(platform::Fields& f) {
    f.field("availableFormationButtons", availableFormationButtons);
    f.field("tickGo", tickGo);
    f.field("requestByLabel", requestByLabel);
}

void IngameFormation::ops(platform::Ops& o) { o.op("FetchFormations", [this] { FetchFormations(); }); }

void IngameFormation::onEnable() { FetchFormations(); }

void IngameFormation::FetchFormations() {
    const SettingsStore& store = engine().services().get<SettingsStore>();
    const int side = matchState().formationChangeRequestID == 2 ? 1 : 0;
    const int listed = matchState().formationsOpenToSide[side];
    // Zero is a valid list with nothing open; only a negative value falls back to this device's
    // store.
    const int openTo = listed >= 0 ? listed : formationsOpenTo(store);
    for (std::size_t i = 0; i < availableFormationButtons.size(); ++i) {
        platform::GameObject* button = availableFormationButtons[i];
        if (!button) continue;
        // The shift binds before the &: openTo 5 gives 5 >> 2 = 1 for button 2, which is open, and
        // 5 >> 1 = 2, so 2 & 1 = 0, for button 1, which is locked.
        const bool open = (openTo >> i & 1) != 0;
        setChildActive(button, "lock", !open);
        // The colliders are what keep a locked button from being picked: update saves the button
        // it hits without looking at the lock.
        setColliders(*button, open);
    }
    player1Formation = store.readInt(keys::PlayerFormation, 0);
    player2Formation = store.readInt(keys::Player2Formation, 0);
    platform::log("formationChangeRequestID: " + std::to_string(matchState().formationChangeRequestID));
    platform::log("player1FormationID: " + std::to_string(player1Formation) +
                  " | player2FormationID: " + std::to_string(player2Formation));
    if (matchState().formationChangeRequestID == 1)
        tickOn(player1Formation);
    else if (matchState().formationChangeRequestID == 2)
        tickOn(player2Formation);
}

void IngameFormation::tickOn(int formationId) {
    // A stored number outside the button list leaves the tick where it was.
    if (formationId < 0 || static_cast<std::size_t>(formationId) >= availableFormationButtons.size()) return;
    platform::GameObject* button = availableFormationButtons[static_cast<std::size_t>(formationId)];
    if (!button) return;
    if (platform::Transform* circle = button->transform().find("circle")) moveTickToPosition(circle->position());
}

void IngameFormation::moveTickToPosition(platform::Vec3 position) {
    if (!tickGo) return;
    tickGo->setActive(true);
    tickGo->transform().setPosition(position);
}

void IngameFormation::saveNewFormationSetting(int formationId) {
    SettingsStore& store = engine().services().get<SettingsStore>();
    if (matchState().formationChangeRequestID == 1)
        store.writeInt(keys::PlayerFormation, formationId);
    else if (matchState().formationChangeRequestID == 2)
        store.writeInt(keys::Player2Formation, formationId);
    platform::log("New formation setting has been saved for Player " +
                  std::to_string(matchState().formationChangeRequestID) +
                  " | Formation ID: " + std::to_string(formationId));
}

void IngameFormation::update() {
    const platform::Input& in = input();
    std::optional<platform::Vec2> released;
    // side two's own pointer on a crazy table flicks its units, it presses no page
    const auto touch = std::ranges::find_if(
        in.touches(), [](const platform::Touch& t) { return t.id != SideTwoPointer::kTouch; });
    // Only the first touch that is not side two's is looked at; if it has not ended, or there is
    // none, a pointer release counts instead.
    if (touch != in.touches().end() && touch->phase == platform::TouchPhase::Ended)
        released = touch->position;
    else if (in.pointerUp())
        released = in.pointerPosition();
    if (released)
        if (auto hit = hitUnderScreenPoint(scene(), *released); hit && hit->gameObject) {
            const int id = formationOfButton(hit->gameObject->name);
            if (id >= 0) {
                if (platform::Transform* circle = hit->gameObject->transform().find("circle"))
                    moveTickToPosition(circle->position());
                // Writes the store only; player1Formation and player2Formation keep their old
                // values until the next FetchFormations.
                saveNewFormationSetting(id);
            }
        }
    if (requestByLabel) {
        if (platform::Transform* one = requestByLabel->transform().child(0))
            one->gameObject().setActive(matchState().formationChangeRequestID == 1);
        // Tests for "not 1" rather than for 2, so with both captions present exactly one shows,
        // whatever the request value.
        if (platform::Transform* two = requestByLabel->transform().child(1))
            two->gameObject().setActive(matchState().formationChangeRequestID != 1);
    }
}

}  // namespace Drovane
