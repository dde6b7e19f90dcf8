#pragma once
// The match set-up screen. Side one picks a team and a formation; in a two-player match
// side two does too, with the match length and the pitch. A team or formation that is
// neither free nor bought shows its lock, and while any lock is active the start button
// cannot be pressed. Start writes the eight match settings and opens the next screen for
// the mode the menu chose; Back and Escape return to the menu and write nothing. Every
// other mode than two players uses the one-player layout, or goes straight on to the
// tournament while one is under way.
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class SettingsStore;
class TeamNames;

class ConfigController : public platform::Component {
public:
    platform::GameObject* startButton = nullptr;
    platform::GameObject* p1TeamSel = nullptr;
    platform::GameObject* p1LabelText = nullptr;
    platform::GameObject* p2TeamSel = nullptr;
    platform::GameObject* p2FormationSel = nullptr;
    platform::GameObject* timeSel = nullptr;
    platform::GameObject* fieldSel = nullptr;
    platform::GameObject* singlePlayerPic = nullptr;
    platform::GameObject* twoPlayerPic = nullptr;
    platform::SoundRef tapSfx;
    std::vector<platform::TextureRef> availableTeams;      // by team id
    std::vector<std::string> availableFormations;          // by formation id
    std::vector<std::string> availableTimes;               // by "GameTime"
    std::vector<std::string> availableTimes_CH;
    std::vector<platform::TextureRef> availableFields;     // by pitch id
    platform::GameObject* fieldIcon = nullptr;
    platform::GameObject* p1Team = nullptr;
    platform::GameObject* p2Team = nullptr;
    platform::GameObject* p1TeamLock = nullptr;
    platform::GameObject* p2TeamLock = nullptr;
    platform::GameObject* p1FormationLock = nullptr;
    platform::GameObject* p2FormationLock = nullptr;
    platform::GameObject* p1PowerBar = nullptr;
    platform::GameObject* p1TimeBar = nullptr;
    platform::GameObject* p1AimBar = nullptr;
    platform::GameObject* p2PowerBar = nullptr;
    platform::GameObject* p2TimeBar = nullptr;
    platform::GameObject* p2AimBar = nullptr;
    platform::GameObject* p1FormationLabel = nullptr;
    platform::GameObject* p2FormationLabel = nullptr;
    platform::GameObject* gameTimeLabel = nullptr;
    // Each side's team name under its flag, in the display language; optional.
    TeamNames* teamNames = nullptr;
    platform::GameObject* p1TeamName = nullptr;
    platform::GameObject* p2TeamName = nullptr;

    int isTournamentMode = 0;
    int barScaleDivider = 10;  // an attribute of 10 fills its bar
    int p1TeamCounter = 0;
    int p2TeamCounter = 0;
    int p1FormationCounter = 0;
    int p2FormationCounter = 0;
    int timeCounter = 0;
    int selectedFieldIndex = 0;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    // Escape returns to the menu; the start button follows the locks.
    void update() override;

    void ButtonP1TeamNext();
    void ButtonP1TeamPrevious();
    void ButtonP2TeamNext();
    void ButtonP2TeamPrevious();
    void ButtonP1FormationNext();
    void ButtonP1FormationPrevious();
    void ButtonP2FormationNext();
    void ButtonP2FormationPrevious();
    void ButtonDurationNext();
    void ButtonDurationPrevious();
    void ButtonFieldNext();
    void ButtonFieldPrevious();
    void ButtonStartGame();
    // Writes the eight match settings as the screen shows them (the start button does first).
    void saveMatchSettings();
    // Whether side 1's or side 2's column shows a team and a formation its player may play:
    // neither lock shown (a lock shows even where its selector group is hidden).
    bool columnOpen(int side) const;
    void ButtonBack();

    // A counter above the last index of its list becomes 0, one below 0 the last index.
    void fixCounterLengths();
    // Hides the lock when the team is free or bought, or "shopTeam-" + id holds 1.
    void checkTeamLockState(platform::GameObject* lock, int teamId);
    // The same for a formation, with "shopFormation-" + id.
    void checkFormationLockState(platform::GameObject* lock, int formationId);

private:
    bool leaving_ = false;  // on the way to the tournament: nothing more happens here
    void playSfx(const platform::SoundRef& clip);
    void showBars(int side);
    void showName(int side);
    void showTeam(int side);  // image, name, bars and lock
    void stepTeam(int side, int by);
    void stepFormation(int side, int by);
    void stepTimeOrField(int& counter, int by);  // timeCounter or selectedFieldIndex
    void showFormation(int side);
    void showTime();
    void showField();
    SettingsStore& store() const;
};

}  // namespace Drovane
