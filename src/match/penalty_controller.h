#pragma once
// The penalty scoreboard, on the match manager's object of the penalty table. It counts the
// rounds (the human kicks in odd rounds, the computer in even ones), lets only the kicker's
// goal count, shows every kick on the kicking side's row of lamps and ends the match after
// the tenth kick.
#include <string>
#include <vector>

#include "match/side_hooks.h"
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class PenaltyController : public platform::Component, public PenaltyScoreboard {
public:
    static constexpr int kKicks = 10;
    static constexpr double kEndDelaySeconds = 0.2;


    std::vector<platform::GameObject*> player1Lights;  // one lamp per kick of each side
    std::vector<platform::GameObject*> player2Lights;
    std::vector<platform::MaterialRef> resultMat;      // not kicked yet, goal, miss
    platform::GameObject* playerGoalTrigger = nullptr;    // a goal here counts for "Opponent"
    platform::GameObject* opponentGoalTrigger = nullptr;  // a goal here counts for "Player"

    void describe(platform::Fields& f) override;
    void awake() override;
    void update() override;  // switches the goal triggers for the round

    platform::Sequence updateResultArray(std::string player, int result) override;

private:
    void paintLamps();
    void paint(platform::GameObject* lamp, std::size_t material);
};

}  // namespace Drovane
