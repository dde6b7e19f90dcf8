/*
 * Sets up a match table from the stored settings and runs its frame step. awake() clears the
 * counts in MatchState, chooses the length, the mode and the turn times, and switches off the side
 * that does not play; start() then gives out the first turn. From there update() drives the clock,
 * the score texts, the time bars and the crowd. When the clock runs out it sets gameIsFinished,
 * after which update() starts nothing but chants.
 */
#include "match/global_game_manager.h"

#include <charconv>
#include <string_view>

#include "match/match_clock.h"
#include "match/match_state.h"
#include "match/player_controller.h"
#include "match/side_hooks.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/text_form.h"
#include "platform/ui/render.h"
#include "platform/ui/ui.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/scene_ids.h"
#include "store/settings_store.h"
#include "teams/teams_manager.h"

namespace Drovane {

using platform::GameObject;
using platform::Vec3;

void GlobalGameManager::describe(platform::Fields& f) {
    f.field("p2FormationButton", p2FormationButton);
    f.field("p1TimeBar", p1TimeBar);
    f.field("p2TimeBar", p2TimeBar);
    f.field("goalPlane", goalPlane);
    f.field("startWistle", startWistle);
    f.field("finishWistle", finishWistle);
    f.field("goalSfx", goalSfx);
    f.field("goalHappenedSfx", goalHappenedSfx);
    f.field("crowdChants", crowdChants);
    f.field("gameStatusPlane", gameStatusPlane);
    f.field("continueTournamentBtn", continueTournamentBtn);
    f.field("statusTextureObject", statusTextureObject);
    f.field("statusModes", statusModes);
    f.field("statusModes_CH", statusModes_CH);
    f.field("statusCaption", statusCaption);
    f.field("statusCaptions_CH", statusCaptions_CH);
    f.field("rewardCaption", rewardCaption);
    f.field("timeText", timeText);
    f.field("playerGoalsText", playerGoalsText);
    f.field("opponentGoalsText", opponentGoalsText);
    f.field("playerOneName", playerOneName);
    f.field("playerTwoName", playerTwoName);
    f.field("p1", p1);
    f.field("p2", p2);
    f.field("cpu", cpu);
}

SettingsStore& GlobalGameManager::store() const { return engine().services().get<SettingsStore>(); }

bool GlobalGameManager::crazyTable() const { return store().readInt(keys::IsCrazyMode) == 1; }

namespace {
// Scene fields may be left unset, so a null object is passed over.
void setShown(GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

// The order matters: isPenaltyKick is settled before the time bars and manageGameModes() look at
// it, and gameMode and opponentAIController before manageGameModes() uses them.
void GlobalGameManager::awake() {
    const SettingsStore& s = store();
    audio_ = gameObject().getComponent<platform::AudioSource>();

    // MatchState is shared and outlives a table, so the flags and counts of the match before would
    // carry over into this one without this reset.
    matchState().goalHappened = matchState().shootHappened = matchState().gameIsFinished = false;
    matchState().playerGoals = matchState().opponentGoals = 0;
    matchState().playerPasses = matchState().playerShoots = matchState().playerShootToGate = 0;
    matchState().opponentPasses = matchState().opponentShoots = matchState().opponentShootToGate = 0;
    matchState().round = 1;
    seconds = minutes = 0;
    canPlayCrowdChants = true;

    const bool league = s.readInt(keys::IsLeague) == 1;
    if (league) {
        platform::log("This is a single-player league game...");
        leaguePrize = s.readInt(keys::LeaguePrize);
        leagueDuration = s.readInt(keys::LeagueDuration);
    }

    matchState().isPenaltyKick = s.readInt(keys::IsPenalty) == 1;
    // The penalty scene is a penalty match whatever the setting says; on any other scene the
    // setting alone decides.
    if (scene().id() == sceneIds::Penalty) matchState().isPenaltyKick = true;

    setDestinationForPenaltyMode();

    // Each side's turn lasts the shared base time plus the time of its own team, looked up by the
    // flag chosen for that side.
    p1ShootTime = matchState().baseShootTime + TeamsManager::getTeamSettings(s.readInt(keys::PlayerFlag), s).time;
    p2ShootTime = matchState().baseShootTime + TeamsManager::getTeamSettings(s.readInt(keys::Player2Flag), s).time;
    platform::log("P1 shoot time: " + platform::textForm(p1ShootTime) +
                  " // P2 shoot time: " + platform::textForm(p2ShootTime));

    setShown(gameStatusPlane, false);
    setShown(continueTournamentBtn, false);

    switch (s.readInt(keys::GameTime)) {
        case 0: matchState().gameTimer = 180; break;
        case 1: matchState().gameTimer = 300; break;
        case 2: matchState().gameTimer = 480; break;
        default: break;  // other choices leave the length as it was
    }
    // Comes after the switch on purpose: in a league the league's own duration replaces the length
    // picked by GameTime. The value is in seconds, as 180 above is three minutes.
    if (league) matchState().gameTimer = static_cast<float>(leagueDuration);

    if (!matchState().isPenaltyKick) {
        if (p1TimeBar) {
            // The scale set in the scene has to be read before the next line overwrites it with 1.
            p1TimeBarInitScale = p1TimeBarCurrentScale = p1TimeBar->transform().localScale().x;
            p1TimeBar->transform().setLocalScale({1, 1, 1});
        }
        if (p2TimeBar) {
            p2TimeBarInitScale = p2TimeBarCurrentScale = p2TimeBar->transform().localScale().x;
            p2TimeBar->transform().setLocalScale({1, 1, 1});
        }
    }

    matchState().gameMode = s.contains(keys::GameMode) ? s.readInt(keys::GameMode) : 0;
    if (matchState().gameMode != 0 && matchState().gameMode != 1) {
        // Only two modes exist; any other stored value plays the default one to its end.
        platform::log("match: GameMode " + std::to_string(matchState().gameMode) +
                      " is not a mode; playing against the computer");
        matchState().gameMode = 0;
    }

    playerAIController = scene().findWithTag("playerAI");
    opponentAIController = scene().findWithTag("opponentAI");
    ball = scene().findWithTag("ball");
    ballStartingPosition = {0, -0.81f, -0.7f};

    // Set on every table, so that a normal match after a crazy one waits the normal time.
    if (s.readInt(keys::IsCrazyMode) == 1) {
        platform::log("This is a CrazyMode game!");
        matchState().timeStepToAdvanceRound = MatchState::kCrazyTurnWait;
    } else {
        matchState().timeStepToAdvanceRound = MatchState::kTurnWait;
    }

    // Needs the mode already corrected to 0 or 1, since any other value would leave both second
    // sides on the table.
    manageGameModes();

    // The text labels give way to p1 and to cpu or p2, which showSideLabels() switches on.
    if (languageState().isChinese) {
        setShown(playerOneName, false);
        setShown(playerTwoName, false);
    }
}

// Leaves one second side on the table. Mode 1 switches off the "Opponent" units and their AI
// controller, mode 0 the "Player_2" units. Only the list of the side switched off is filled here;
// the other one is not touched.
void GlobalGameManager::manageGameModes() {
    if (matchState().gameMode == 1) {
        cpuTeam = scene().findAllWithTag("Opponent");
        for (GameObject* unit : cpuTeam) unit->setActive(false);
        setShown(opponentAIController, false);
    } else if (matchState().gameMode == 0) {
        player2Team = scene().findAllWithTag("Player_2");
        for (GameObject* unit : player2Team) unit->setActive(false);
        // On a penalty table the button keeps the state the scene gave it.
        if (!matchState().isPenaltyKick) setShown(p2FormationButton, false);
    }
}

void GlobalGameManager::start() { startSequence(kickOff()); }

// The turn is given out before the wait, so it is already set when the whistle sounds.
platform::Sequence GlobalGameManager::kickOff() {
    roundTurnManager();
    co_await platform::waitSeconds(1.5);
    playSfx(startWistle);
}

// The flag is tested once, at the top: on the frame the clock runs out, updateTimeBars() still
// runs after manageGameFinishState().
void GlobalGameManager::update() {
    if (!matchState().gameIsFinished) {
        manageGameStatus();
        if (!matchState().isPenaltyKick) updateTimeBars();
    }
    // A chant in progress holds the flag down until its pause is over.
    if (canPlayCrowdChants) startSequence(crowdChant());
}

// Takes the time left from the match length and the time since the table was loaded. A penalty
// match shows a fixed 90 minutes and 0 seconds, and the clock never ends it.
void GlobalGameManager::manageGameStatus() {
    const ClockReading clock = readClock(matchState().gameTimer, time().timeSinceLevelLoad);
    seconds = clock.seconds;
    minutes = clock.minutes;
    if (matchState().isPenaltyKick) {
        seconds = 0;
        minutes = 90;
    } else if (clock.remaining <= 0) {
        // Set before the call, and update() skips this method from the next frame on, so the clock
        // ends the match once. The lines below still run this time and put the last time and score
        // on show.
        matchState().gameIsFinished = true;
        manageGameFinishState();
    }
    // The clock's text changes once a second and the scores at a goal: they are made anew
    // only then, not every frame.
    if (remainingTime.empty() || minutes != shownMinutes_ || seconds != shownSeconds_) {
        // The test for an empty text forces the first one: the shown values start at 0, so a clock
        // that opens at zero would match them and nothing would be written.
        remainingTime = clockText(minutes, seconds);
        shownMinutes_ = minutes;
        shownSeconds_ = seconds;
    }
    if (timeText && timeText->text != remainingTime) timeText->text = remainingTime;
    showCount(playerGoalsText, matchState().playerGoals);
    showCount(opponentGoalsText, matchState().opponentGoals);
    showSideLabels();
}

void GlobalGameManager::showCount(platform::UIText* text, int count) {
    if (!text) return;
    // Every frame: digits written in place, without the formatted printing's cost.
    char digits[16];
    // to_chars writes no closing zero, so the view's length comes from the end pointer: 12 gives a
    // view of two characters. Sixteen places hold the longest 32-bit int with its sign, eleven
    // characters.
    const std::string_view shown(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, count).ptr - digits));
    if (text->text != shown) text->text = shown;
}

// Runs every frame until the match ends, so a name changed in MatchState reaches its label on the
// next frame. The second label takes the computer's name in mode 0 and the second player's in mode
// 1.
void GlobalGameManager::showSideLabels() {
    if (matchState().gameMode != 0 && matchState().gameMode != 1) return;
    const std::string& second = matchState().gameMode == 0 ? matchState().cpuName : matchState().player2Name;
    auto label = [](GameObject* o, const std::string& text) {
        if (!o) return;
        // An object without a TextMesh is left alone, and an equal text is not assigned again.
        if (auto* mesh = o->getComponent<platform::TextMesh>(); mesh && mesh->text != text) mesh->text = text;
    };
    label(playerOneName, matchState().player1Name);
    label(playerTwoName, second);
    if (languageState().isChinese) {
        setShown(p1, true);
        setShown(matchState().gameMode == 0 ? cpu : p2, true);
    }
}

}  // namespace Drovane
