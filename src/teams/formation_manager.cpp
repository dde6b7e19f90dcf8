/*
 * Answers questions about a formation from constant tables indexed by its id: where each unit
 * stands, its price and whether it is unlocked, and its name. Only the unlocked answer depends on
 * the settings store. Ids outside the tables get a fallback instead of an error.
 */
#include "teams/formation_manager.h"

#include <array>

#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

const int FormationManager::formations = 5;
const float FormationManager::fixedZ = -0.5f;
const float FormationManager::yFixer = -0.75f;

namespace {

struct Slot {
    float x, yOffset;
};

constexpr std::array<std::array<Slot, 5>, 5> kSlots{{
    {{{-15, 0}, {-10, 5}, {-10, -5}, {-4.5f, 2}, {-4.5f, -2}}},
    {{{-14, 0}, {-9.5f, 0}, {-7, 3.5f}, {-7, -3.5f}, {-3, 0}}},
    {{{-15, 0}, {-11, 3.5f}, {-11, -3.5f}, {-6, 0}, {-3, 0}}},
    {{{-14, 0}, {-11, 5.5f}, {-11, 2}, {-11, -2}, {-11, -5.5f}}},
    {{{-15, 0}, {-12.5f, 2.5f}, {-9, 4.5f}, {-5, 5.5f}, {-1.5f, 5.5f}}},
}};

struct Availability {
    float price;
    bool free;
};
constexpr std::array<Availability, 5> kAvailability{{{100, true}, {100, false}, {100, false}, {200, false}, {300, false}}};
constexpr Availability kUnknownFormation{300, false};

constexpr std::array<const char*, 5> kNames{"1-2-2", "1-3-1", "1-2-1-1", "1-4-0", "1-1-1-1-1"};

// One bound serves both formation ids and slots because kSlots is 5 by 5. It has to be checked
// before the casts to size_t, which would turn -1 into a huge index.
bool inTable(int i) { return i >= 0 && i < 5; }

}  // namespace

platform::Vec3 FormationManager::getPositionInFormation(int formationId, int slot) {
    if (!inTable(formationId) || !inTable(slot)) return {};
    const Slot& s = kSlots[static_cast<std::size_t>(formationId)][static_cast<std::size_t>(slot)];
    // Formation 0, slot 1 holds {-10, 5}, which gives (-10, 4.25, -0.5).
    return {s.x, yFixer + s.yOffset, fixedZ};
}

FormationInfo FormationManager::getFormationInfo(int formationId, const SettingsStore& store) {
    // An id such as 7 gets price 300 and stays locked whatever the store holds.
    const Availability a = inTable(formationId) ? kAvailability[static_cast<std::size_t>(formationId)] : kUnknownFormation;
    // Only ids of the table have a shop item: higher item numbers belong to teams.
    bool bought = inTable(formationId) && store.readInt(keys::shopItem(formationId)) == 1;
    return {a.price, (a.free || bought) ? 1.0f : 0.0f, 0, 0};
}

std::string FormationManager::getFormationString(int formationId) {
    return (formationId >= 1 && formationId <= 4) ? kNames[static_cast<std::size_t>(formationId)] : kNames[0];
}

}  // namespace Drovane
