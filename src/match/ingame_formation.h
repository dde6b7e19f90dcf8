#pragma once
// The in-match formation picker: five formation buttons on which the side that opened the
// page picks its next formation. The choice is stored at once; the units take it up at the
// next kick-off after a goal. Locked formations show their lock and cannot be touched.
// In an online match the page lists its owner's formations, those of the device that plays
// the side, the same on both devices.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Drovane {

class SettingsStore;

// The formations the player of this device may pick (free, unlocked or bought), formation i
// as bit i.
int formationsOpenTo(const SettingsStore& store);

class IngameFormation : public platform::Component {
public:

    std::vector<platform::GameObject*> availableFormationButtons;  // formations 0-4
    platform::GameObject* tickGo = nullptr;          // marks the chosen formation
    platform::GameObject* requestByLabel = nullptr;  // children: side one's caption, side two's
    int player1Formation = 0;
    int player2Formation = 0;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void onEnable() override;  // each time the page is shown
    void update() override;

    void FetchFormations();
    void moveTickToPosition(platform::Vec3 position);
    void saveNewFormationSetting(int formationId);

private:
    void tickOn(int formationId);
};

}  // namespace Drovane
