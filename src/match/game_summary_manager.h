#pragma once
// The end-of-match statistics panel: both sides' flags and their goals, shots, passes and
// shots on goal. It fills itself before its first frame, so it shows the final counts when
// the panel is first shown at the end of the match.
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace platform {
class UIText;
}

namespace Drovane {

class GameSummaryManager : public platform::Component {
public:
    std::vector<platform::TextureRef> availableFlags;  // flag picture of each team id
    platform::GameObject* uiP1Flag = nullptr;
    platform::GameObject* uiP2Flag = nullptr;
    platform::UIText* uiP1Goals = nullptr;
    platform::UIText* uiP2Goals = nullptr;
    platform::UIText* uiP1Shoots = nullptr;
    platform::UIText* uiP2Shoots = nullptr;
    platform::UIText* uiP1Pass = nullptr;
    platform::UIText* uiP2Pass = nullptr;
    platform::UIText* uiP1ShootsToGate = nullptr;
    platform::UIText* uiP2ShootsToGate = nullptr;

    void describe(platform::Fields& f) override;
    void start() override { showSummary(); }

    void showSummary();

private:
    void showFlag(platform::GameObject* flagObject, int teamId);
};

}  // namespace Drovane
