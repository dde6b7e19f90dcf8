#pragma once
// The computer's player, on the object tagged "opponentAI". It names and dresses the
// computer's units, lines them up, and whenever the match manager opens the computer's
// turn it picks one of its units and flicks it at the ball toward side one's goal.
#include <vector>

#include "match/side_hooks.h"
#include "match/unit_moves.h"
#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Drovane {

class GlobalGameManager;
class SettingsStore;

class OpponentAI : public platform::Component, public ComputerSide {
public:
    // Flag picture of each team id, drawn on the units.
    std::vector<platform::TextureRef> availableFlags;
    // Seconds before the computer may attempt another move on a crazy table.
    float forcedCrazyMoveDelay = 0.7f;
    // Base length of the shot impulse.
    float shootPower = 40;


    platform::GameObject* target = nullptr;              // the ball
    platform::GameObject* PlayerBasketCenter = nullptr;  // centre of the goal it attacks
    platform::GameObject* gameController = nullptr;
    int opponentFormation = 0;
    platform::GameObject* bestShooter = nullptr;
    platform::Vec3 directionToTarget;

    // The team list goes with the table that filled it, so that no later table (a
    // two-player one, where this component never wakes) finds units that are gone.
    ~OpponentAI() override;

    void describe(platform::Fields& f) override;
    void awake() override;   // finds the table, names and dresses the units
    void start() override;   // kick-off placement
    void update() override;  // turn trigger

    platform::Sequence changeFormation(int formationId, float speed) override;
    platform::Sequence goToPosition(platform::Vec3 destination, float speed) override;

    // One shot attempt: waits, chooses the shooter, flicks it, and hands the flick to the
    // match manager.
    platform::Sequence shoot();

private:
    bool filledTeam_ = false;
    SettingsStore& store() const;
    GlobalGameManager* manager() const;
    platform::GameObject* chooseShooter();
    platform::Vec3 shotImpulse(platform::GameObject& shooter);
};

}  // namespace Drovane
