/*
 * Keeps the single MatchState and hands it out by reference, so its users read and change the same
 * object. inspectMatchState publishes its fields by name in three ways: plain fields by address,
 * spots as read-only text, and the penalty kicks as text that split parses back from what joined
 * wrote. The getters hold addresses inside the instance, so a reset has to assign new values into
 * it and not move it elsewhere. The Team members are not published.
 */
#include "match/match_state.h"

#include <sstream>

#include "platform/core/class_state.h"
#include "platform/core/inspect.h"
#include "platform/core/text_form.h"

namespace Drovane {

namespace {

platform::ClassWide<MatchState> state;

// "1 0 1": the kicks of one side in order.
std::string joined(const std::vector<int>& results) {
    // {1, 0, 1} grows as "1", "1 0", "1 0 1"; a side without kicks gives an empty text.
    std::string out;
    for (int r : results) {
        if (!out.empty()) out += ' ';
        out += std::to_string(r);
    }
    return out;
}

// Reads "1 0 1" back into results; false, leaving them, for any other text.
bool split(const platform::InspectValue& v, std::vector<int>& results) {
    // A value holding another type, such as a number, gives null here and is refused.
    auto* text = std::get_if<std::string>(&v);
    if (!text) return false;
    // Filled aside and moved over only at the end, so "1 0 2" is refused at its last word without
    // losing the kicks already there. Text without words is accepted as no kicks, matching what
    // joined gives for an empty list.
    std::vector<int> read;
    std::istringstream in(*text);
    for (std::string word; in >> word;) {
        if (word != "0" && word != "1") return false;
        read.push_back(word == "1");
    }
    results = std::move(read);
    return true;
}

}  // namespace

MatchState& matchState() { return state.value; }

void inspectMatchState(platform::Inspector& in) {
    MatchState& s = matchState();
    // A spot reads as text and is not written back.
    auto spot = [&](std::string name, const platform::Vec3* v) {
        // The getter keeps the pointer and reads through it at each call, so the text follows the
        // live spot.
        in.add(std::move(name), [v] { return platform::InspectValue{platform::textForm(*v)}; });
    };
    // A side's kicks read and are written back as "1 0 1".
    auto results = [&](std::string name, std::vector<int>& kicks) {
        // kicks refers to the vector in MatchState, not to something local to this lambda, so both
        // functions stay usable after it returns.
        in.add(
            std::move(name), [&kicks] { return platform::InspectValue{joined(kicks)}; },
            [&kicks](const platform::InspectValue& v) { return split(v, kicks); });
    };
    in.add("GlobalGameManager.player1Name", &s.player1Name);
    in.add("GlobalGameManager.player2Name", &s.player2Name);
    in.add("GlobalGameManager.cpuName", &s.cpuName);
    spot("GlobalGameManager.penaltyKickStartPosition", &s.penaltyKickStartPosition);
    spot("GlobalGameManager.penaltyKickGKPosition", &s.penaltyKickGKPosition);
    spot("GlobalGameManager.penaltyKickBallPosition", &s.penaltyKickBallPosition);
    spot("GlobalGameManager.playerDestination", &s.playerDestination);
    spot("GlobalGameManager.AIDestination", &s.AIDestination);
    in.add("GlobalGameManager.gameMode", &s.gameMode);
    in.add("GlobalGameManager.isPenaltyKick", &s.isPenaltyKick);
    in.add("GlobalGameManager.round", &s.round);
    in.add("GlobalGameManager.baseShootTime", &s.baseShootTime);
    in.add("GlobalGameManager.maxDistance", &s.maxDistance);
    in.add("GlobalGameManager.playersTurn", &s.playersTurn);
    in.add("GlobalGameManager.opponentsTurn", &s.opponentsTurn);
    in.add("GlobalGameManager.timeStepToAdvanceRound", &s.timeStepToAdvanceRound);
    in.add("GlobalGameManager.goalHappened", &s.goalHappened);
    in.add("GlobalGameManager.shootHappened", &s.shootHappened);
    in.add("GlobalGameManager.gameIsFinished", &s.gameIsFinished);
    in.add("GlobalGameManager.goalLimit", &s.goalLimit);
    in.add("GlobalGameManager.gameTimer", &s.gameTimer);
    in.add("GlobalGameManager.playerGoals", &s.playerGoals);
    in.add("GlobalGameManager.opponentGoals", &s.opponentGoals);
    in.add("GlobalGameManager.playerPasses", &s.playerPasses);
    in.add("GlobalGameManager.playerShoots", &s.playerShoots);
    in.add("GlobalGameManager.playerShootToGate", &s.playerShootToGate);
    in.add("GlobalGameManager.opponentPasses", &s.opponentPasses);
    in.add("GlobalGameManager.opponentShoots", &s.opponentShoots);
    in.add("GlobalGameManager.opponentShootToGate", &s.opponentShootToGate);
    // The part before the dot belongs to the published name alone: canShoot is a plain member of
    // MatchState, like the fields above.
    in.add("playerController.canShoot", &s.canShoot);
    in.add("PlayerAI.playerFormation", &s.playerFormation);
    in.add("PlayerAI.playerFlag", &s.playerFlag);
    in.add("PlayerAI.player2Formation", &s.player2Formation);
    in.add("PlayerAI.player2Flag", &s.player2Flag);
    in.add("OpponentAI.opponentCanShoot", &s.opponentCanShoot);
    in.add("OpponentAI.canPerformCrazyMove", &s.canPerformCrazyMove);
    in.add("PenaltyController.penaltyRound", &s.penaltyRound);
    results("PenaltyController.p1ResultArray", s.p1ResultArray);
    results("PenaltyController.p2ResultArray", s.p2ResultArray);
    in.add("HitSound.lastHitAt", &s.lastHitAt);
    in.add("IngameFormation.formationChangeRequestID", &s.formationChangeRequestID);
    // Slot 0 is side one and slot 1 side two, as FetchFormations indexes them.
    in.add("IngameFormation.openToSide1", &s.formationsOpenToSide[0]);
    in.add("IngameFormation.openToSide2", &s.formationsOpenToSide[1]);
    in.add("PauseManager.nextTableOnline", &s.nextTableOnline);
}

}  // namespace Drovane
