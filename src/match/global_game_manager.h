#pragma once
// The match manager, on the object tagged "GameController". It reads the match set-up from
// the settings store when the table is created, runs the clock, the turn timers and the
// passing of the turn, plays out every flick and goal, and ends the match.
//
// The class-wide state of the match it shares with the other parts is MatchState.
#include <string>
#include <vector>

#include "match/match_state.h"
#include "match/unit_moves.h"
#include "platform/core/asset_names.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class AudioSource;
class UIText;
}  // namespace platform

namespace Drovane {

class PlayerAI;
class SettingsStore;

class GlobalGameManager : public platform::Component {
public:
    // --- scene fields ---
    platform::GameObject* p2FormationButton = nullptr;
    platform::GameObject* p1TimeBar = nullptr;
    platform::GameObject* p2TimeBar = nullptr;
    platform::GameObject* goalPlane = nullptr;  // goal banner template
    platform::SoundRef startWistle;
    platform::SoundRef finishWistle;
    std::vector<platform::SoundRef> goalSfx;
    std::vector<platform::SoundRef> goalHappenedSfx;
    std::vector<platform::SoundRef> crowdChants;
    platform::GameObject* gameStatusPlane = nullptr;  // the result page
    platform::GameObject* continueTournamentBtn = nullptr;
    platform::GameObject* statusTextureObject = nullptr;
    std::vector<platform::TextureRef> statusModes;     // result pictures, English
    std::vector<platform::TextureRef> statusModes_CH;  // result pictures, Chinese
    // The Chinese pictures leave their band empty for words drawn in the interface's font:
    // this 3D text, with the words of each picture.
    platform::GameObject* statusCaption = nullptr;
    std::vector<std::string> statusCaptions_CH;
    // The result page's words for the coins the match paid: 3D texts "Coins" (the amount)
    // and "Reason" (a league's prize) under it; hidden when the match paid none.
    platform::GameObject* rewardCaption = nullptr;
    platform::UIText* timeText = nullptr;
    platform::UIText* playerGoalsText = nullptr;
    platform::UIText* opponentGoalsText = nullptr;
    platform::GameObject* playerOneName = nullptr;  // side labels (3D text)
    platform::GameObject* playerTwoName = nullptr;
    platform::GameObject* p1 = nullptr;  // side labels shown instead in Chinese
    platform::GameObject* p2 = nullptr;
    platform::GameObject* cpu = nullptr;

    // --- per table ---
    int leaguePrize = 0;
    int leagueDuration = 0;
    float p1ShootTime = 0, p2ShootTime = 0;
    float p1TimeBarInitScale = 1, p2TimeBarInitScale = 1;
    float p1TimeBarCurrentScale = 1, p2TimeBarCurrentScale = 1;
    std::string remainingTime;
    int seconds = 0, minutes = 0;
    platform::GameObject* playerAIController = nullptr;
    platform::GameObject* opponentAIController = nullptr;
    platform::GameObject* ball = nullptr;
    platform::Vec3 ballStartingPosition{0, -0.81f, -0.7f};
    bool canPlayCrowdChants = true;
    Team player2Team;  // switched off against the computer
    Team cpuTeam;      // switched off in a two-player match

    void describe(platform::Fields& f) override;
    void awake() override;   // table creation
    void start() override;   // kick-off
    void update() override;  // frame step

    void manageGameModes();
    void manageGameStatus();
    void roundTurnManager();
    void updateTimeBars();
    void fillTimeBar(int _ID);
    void setNewRound(int _ID);
    static void setDestinationForPenaltyMode();

    // Timed sequences: the caller starts them on its own component.
    platform::Sequence managePostShoot(std::string _shootBy);
    platform::Sequence managePostGoal(std::string _goalBy);
    platform::Sequence EnableCrazyMoveForAI(float _delay);
    platform::Sequence crowdChant();

    void manageGameFinishState();
    void playSfx(const platform::SoundRef& _clip);

private:
    platform::AudioSource* audio_ = nullptr;
    int shownMinutes_ = 0, shownSeconds_ = 0;  // what remainingTime reads
    // A count into a text, the text changed only when the count did.
    static void showCount(platform::UIText* text, int count);
    bool resultGiven_ = false;  // the table's match end has run: it pays and shows once
    SettingsStore& store() const;
    bool crazyTable() const;
    platform::Sequence kickOff();
    PlayerAI* lineUpComponent() const;
    void lineUpAfterGoal();
    void resetBall(platform::Vec3 spot);
    void showSideLabels();
    void showResult(std::size_t picture);
    void showReward(int coins, bool leaguePrize);
    void setTimeBarScale(platform::GameObject* bar, float xScale);
};

}  // namespace Drovane
