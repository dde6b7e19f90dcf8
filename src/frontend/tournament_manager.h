#pragma once
// The tournament bracket: eight teams, side one against the computer in the quarter-final,
// the semi-final and the final; every other match is a coin toss, drawn once when the bracket
// moves on and kept in the store, so that the bracket survives leaving the screen and
// restarting the game until the tournament ends or the player leaves it by the exit button.
//
// Rows A to D show the eight quarter-finalists, the four semi-finalists, the two finalists
// and the champion as flags on their renderers; rows B to D stay off until filled. The start
// button begins side one's next match, or, after a lost match or the final, resets the
// bracket and returns to the menu; winning the final pays 5000 coins. Keys: W and L count a
// match won or lost (up to the final), R shows the bracket again, P writes it to the log,
// Escape returns to the menu and keeps the tournament. Teams already out are drawn greyed.
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace Drovane {

class SettingsStore;

class TournamentManager : public platform::Component {
public:
    static constexpr int kPrize = 5000;

    std::vector<platform::TextureRef> availableFlags;  // by team id
    std::vector<platform::GameObject*> LevelATeams;     // 8
    std::vector<platform::GameObject*> LevelBTeams;     // 4
    std::vector<platform::GameObject*> LevelCTeams;     // 2
    std::vector<platform::GameObject*> LevelDTeams;     // 1
    platform::GameObject* btnStart = nullptr;
    platform::GameObject* btnStartText = nullptr;
    platform::GameObject* btnExit = nullptr;
    platform::SoundRef tapSfx;
    // The start button's label before a level sets it (it keeps it after a lost quarter- or
    // semi-final, when the button leads back to the menu), in both languages.
    std::string startLabel;
    std::string startLabel_CH;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void awake() override;
    void update() override;  // the keys

    void ClickStart();
    void ClickExit();

    // Shuffles in place so that every entry leaves its position: for k from the last index
    // down to 1, swaps k with a random r, 0 <= r < k.
    void shuffleList(std::vector<int>& list);

private:
    SettingsStore& store() const;
    void playSfx(const platform::SoundRef& clip);
    void resetTournamentSettings();
    void setLevelASettings();
    void setLevelBSettings();
    void setLevelCSettings();
    void setLevelDSettings();
    void processStart();
    void AdvanceInTournament(int result);
    void printTeams();
    void showRowA();
    void showRowB();
    void showRowC();
    void showTeam(platform::GameObject* slot, int teamId, bool turnOn);
    // Greys the teams that lost a match already decided, so the bracket reads who went on.
    void dimLosers();
    void dim(platform::GameObject* slot);
    void setLabel(const char* chinese, const char* english);
    void offerNext();  // the label and buttons once row B or C is shown
    void setStartable();
    bool coinToss();
    void reload();
};

}  // namespace Drovane
