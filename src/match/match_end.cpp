// The end of the match, the crowd and the manager's sounds.
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/side_hooks.h"
#include "platform/audio/audio.h"
#include "platform/audio/play_on_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/text_form.h"
#include "platform/ui/render.h"
#include "store/counters.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {
// Result pictures, in the order of the picture lists.
enum Picture : std::size_t { kSideOneBeatsComputer, kComputerWins, kPlayerOneWins, kPlayerTwoWins, kDraw };
}  // namespace

void GlobalGameManager::playSfx(const platform::SoundRef& _clip) { playOnSource(audio_, _clip); }

// The picture number indexes parallel lists. Where a list is too short, the old picture stays and
// the Chinese caption is hidden, so the lists may differ in length.
void GlobalGameManager::showResult(std::size_t picture) {
    const bool chinese = languageState().isChinese;
    const auto& pictures = chinese ? statusModes_CH : statusModes;
    if (statusTextureObject && picture < pictures.size())
        if (auto* look = statusTextureObject->getComponent<platform::Renderer>())
            look->material.mainTexture = pictures[picture];
    if (!statusCaption) return;
    const bool worded = chinese && picture < statusCaptions_CH.size();
    statusCaption->setActive(worded);
    if (auto* words = statusCaption->getComponent<platform::TextMesh>(); words && worded)
        words->text = statusCaptions_CH[picture];
}

// Display only: the caller has already added the coins to the store, so a missing rewardCaption
// costs the player nothing.
void GlobalGameManager::showReward(int coins, bool leaguePrize) {
    if (!rewardCaption) return;
    rewardCaption->setActive(true);
    const bool chinese = languageState().isChinese;
    auto say = [this](const char* child, const std::string& words) {
        if (platform::Transform* t = rewardCaption->transform().find(child))
            if (auto* text = t->gameObject().getComponent<platform::TextMesh>()) text->text = words;
    };
    say("Coins", "+" + std::to_string(coins) + (chinese ? " 金幣" : " coins"));
    say("Reason", !leaguePrize ? "" : chinese ? "聯賽獎金" : "league prize");
}

// Does all its work in one call without waiting: result picture, win counter, coins and tournament
// record. It may be reached more than once; resultGiven_ makes later calls do nothing, so no win
// or prize is counted twice.
void GlobalGameManager::manageGameFinishState() {
    // The clock, the goal limit and the scoreboard can each end the match; only the first does.
    if (resultGiven_) return;
    resultGiven_ = true;
    playSfx(finishWistle);
    platform::log("GAME IS FINISHED.");
    if (gameStatusPlane) gameStatusPlane->setActive(true);

    SettingsStore& s = store();
    const bool tournament = s.readInt(keys::IsTournament) == 1;
    // Stores 1 for a win and 0 for a loss or a draw. The level goes up by one either way, for
    // example from 2 to 3.
    auto recordTournament = [&](int result) {
        s.writeInt(keys::TorunamentMatchResult, result);
        s.writeInt(keys::TorunamentLevel, s.readInt(keys::TorunamentLevel, 0) + 1);
    };

    if (matchState().gameMode == 0) {
        // With a goalLimit of 10 the eleventh goal wins; short of that, being ahead when the match
        // ends is enough.
        if (matchState().playerGoals > matchState().goalLimit ||
            matchState().playerGoals > matchState().opponentGoals) {
            platform::log("Player 1 is the winner!!");
            showResult(kSideOneBeatsComputer);
            addToCounter(s, keys::PlayerWins, 1);
            if (tournament) {
                recordTournament(1);
                platform::log("win@@");
                if (continueTournamentBtn) continueTournamentBtn->setActive(true);
            }
            // One prize is paid, the league's or the flat 100, never both. The tournament record
            // above has no effect on it.
            if (s.readInt(keys::IsLeague) == 1) {
                platform::log("LeaguePrize: " + std::to_string(leaguePrize));
                addToCounter(s, keys::PlayerMoney, leaguePrize);
                showReward(leaguePrize, true);
            } else {
                addToCounter(s, keys::PlayerMoney, 100);
                showReward(100, false);
            }
            // Leaving here matters in a tournament: going on would overwrite the stored 1 with 0
            // and raise the level a second time.
            return;
        }
        if (matchState().opponentGoals > matchState().goalLimit ||
            matchState().opponentGoals > matchState().playerGoals) {
            platform::log("CPU is the winner!!");
            showResult(kComputerWins);
        } else {
            // Reached only with level scores that are both within the limit.
            platform::log("(Single Player) We have a Draw!");
            showResult(kDraw);
        }
        if (tournament) {
            recordTournament(0);
            if (continueTournamentBtn) continueTournamentBtn->setActive(true);
        }
    } else if (matchState().gameMode == 1) {
        // A two-player match pays no coins and writes no win counter or tournament record.
        if (matchState().playerGoals > matchState().opponentGoals) {
            platform::log("Player 1 is the winner!!");
            showResult(kPlayerOneWins);
        } else if (matchState().playerGoals == matchState().opponentGoals) {
            platform::log("(Two-Player) We have a Draw!");
            showResult(kDraw);
        } else {
            platform::log("Player 2 is the winner!!");
            showResult(kPlayerTwoWins);
        }
    }
}

// The flag stays down from the start of a chant until 15 to 35 seconds later; the wait does not
// depend on the length of the clip. With no clips the flag still goes down and up.
platform::Sequence GlobalGameManager::crowdChant() {
    canPlayCrowdChants = false;
    if (audio_ && !crowdChants.empty())
        audio_->playOneShot(crowdChants[static_cast<std::size_t>(random().range(0, static_cast<int>(crowdChants.size())))], 1);
    co_await platform::waitSeconds(random().range(15, 35));
    canPlayCrowdChants = true;
}

// Gives the permission back after _delay seconds and does not clear it first. When two of these
// overlap, the one that finishes first gives it back.
platform::Sequence GlobalGameManager::EnableCrazyMoveForAI(float _delay) {
    co_await platform::waitSeconds(_delay);
    matchState().canPerformCrazyMove = true;
    platform::log("<b>AI can perform crazy move again @" + platform::textForm(time().timeSinceLevelLoad) + "</b>");
}

}  // namespace Drovane
