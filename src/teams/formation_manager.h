#pragma once
// The five line-ups a side can take. Positions are side one's (defending the goal at
// negative x); the other side negates x. Slot 0 is the unit nearest its own goal.
#include <string>

#include "platform/core/math.h"

namespace Drovane {

class SettingsStore;

// Whether a formation can be chosen; price is what the shop asks.
struct FormationInfo {
    float price = 0;
    float unlocked = 0;  // 1 when free or bought
    float reserved1 = 0;
    float reserved2 = 0;
};

class FormationManager {
public:
    static const int formations;   // formation ids are 0 .. formations - 1
    static const float fixedZ;     // z of every unit a formation move places
    static const float yFixer;     // added to every y of the table

    // Side one's position of a slot; (0, 0, 0) for an id or slot outside 0-4.
    static platform::Vec3 getPositionInFormation(int formationId, int slot);
    // Bought formations ("shopItem-" + id holding 1) count as unlocked.
    static FormationInfo getFormationInfo(int formationId, const SettingsStore& store);
    // "1-2-2" for ids other than 1-4.
    static std::string getFormationString(int formationId);
};

}  // namespace Drovane
