#pragma once
// The pause page and the table's other buttons. Pausing freezes game time (physics, timed
// sequences, the clock, the turn timers) and mutes the sound; the buttons are objects of the
// table found by a ray from the main camera and recognised by their names. P, or releasing
// Escape (the device's back key), toggles the pause; R restarts the table. Losing the focus
// during play pauses. Once the match is finished only the result page's buttons act. A table
// played online offers no restart: its restart buttons are hidden and R does nothing.
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace Drovane {

class GoalReplay;

class PauseManager : public platform::Component {
public:
    enum class Page { PLAY = 0, PAUSE = 1 };

    bool isPaused = false;
    float savedTimeScale = 1;
    platform::GameObject* pausePlane = nullptr;
    platform::GameObject* formationPlane = nullptr;
    GoalReplay* goalReplay = nullptr;  // while it shows a goal, the table's buttons and keys wait
    std::vector<platform::GameObject*> restartButtons;  // the pause page's and the result page's
    Page currentPage = Page::PLAY;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;   // table start: running, nothing shown
    void update() override;  // buttons and keys

    void PauseGame();
    void UnPauseGame();

    // What a touch on the object of that name does; false for names that are not ours.
    bool press(std::string_view objectName);

private:
    // Played online: a table restarted here would be this device's alone and end the other's.
    bool online_ = false;
    void togglePause();
    void resumeAndLoad(std::string_view sceneId);
    void openFormationPage(int requestId);
    bool onResultPage(const platform::GameObject& o) const;
};

}  // namespace Drovane
