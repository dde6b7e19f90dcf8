#pragma once
// The penalty table as its tests play it: the real scene, kicks taken through the flick
// control or waited for from the computer, and each kick's outcome settled by putting the
// ball in the goal or out of play, so that a test decides which kicks score.
#include <functional>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "match/opponent_ai.h"
#include "match/penalty_controller.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "match_table.h"
#include "platform/core/text_form.h"
#include "platform/ui/render.h"

namespace matchtest {

using Drovane::PenaltyController;

// What the menu and the set-up screen write for penalty kicks against the computer.
inline void presetPenalty(Drovane::SettingsStore& s) {
    Drovane::MatchSetup setup;
    setup.gameMode = 0;
    setup.isPenalty = 1;
    writeMatchSetup(s, setup);
}

// Positions copied back from the physics step carry rounding of the solver's units.
inline bool near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return (a - b).length() <= tolerance; }

class PenaltyTable : public Table {
public:
    explicit PenaltyTable(std::uint32_t seed = 1) : timed_([this](std::string_view l) { lines.push_back({std::string(l), now()}); }) {
        engine.random().seed(seed);
        presetPenalty(store);
    }

    void openPenalty() { ASSERT_TRUE(load("Penalty")) << lastError; }

    double now() { return engine.time().timeSinceLevelLoad; }

    // Frames until the condition holds; false when it did not within the time.
    bool runUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) + 1; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // When the first line containing `text` after line `from` was written, or -1.
    double timeOfLine(const std::string& text, std::size_t from = 0) const {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(text) != std::string::npos) return lines[i].at;
        return -1;
    }
    bool logged(const std::string& text, std::size_t from) const { return timeOfLine(text, from) >= 0; }

    platform::GameObject& human() { return *matchState().playerTeam.at(0); }
    platform::GameObject& computer() { return *matchState().opponentTeam.at(0); }

    // The human's turn is open and both units stand on their spots.
    void waitForHumanTurn() {
        ASSERT_TRUE(runUntil(
            [] {
                return matchState().playersTurn && matchState().canShoot &&
                       !matchState().goalHappened;
            },
            12));
        seconds(1.2);  // the units finish sliding to their spots, and take part in contacts again
    }

    // The human kicks: a flick that leaves the ball alone, then the ball in the goal when the
    // kick is to score. Returns once the kick is on the scoreboard.
    void humanKick(bool goal) {
        waitForHumanTurn();
        const int round = matchState().penaltyRound;
        flickToward(human(), {-10, -1, -0.5f}, 1);
        if (goal) putBall(kInSideTwoGoal);
        ASSERT_TRUE(runUntil([&] { return matchState().penaltyRound > round; }, 6));
    }

    // The computer kicks when it is ready; its ball then goes in or is taken out of play.
    // Returns the seconds between its turn opening and its shot.
    double computerKick(bool goal) {
        double opened = -1;
        runUntil(
            [&] {
                if (opened < 0 && matchState().opponentsTurn && !matchState().goalHappened)
                    opened = now();
                return opened >= 0;
            },
            12);
        const std::size_t from = lines.size();
        const int round = matchState().penaltyRound;
        runUntil([&] { return logged(" shot the ball with a power of ", from); }, 8);
        const double shotAt = timeOfLine(" shot the ball with a power of ", from);
        putBall(goal ? kInSideTwoGoal : Vec3{-10, 6, -0.5f});
        runUntil([&] { return matchState().penaltyRound > round; }, 6);
        return opened >= 0 && shotAt >= 0 ? shotAt - opened : -1;
    }

    std::string lampOf(const std::string& lamp) {
        return path("Lamps/" + lamp).getComponent<platform::Renderer>()->material.ref.name;
    }

    struct Line {
        std::string text;
        double at;
    };
    std::vector<Line> lines;

private:
    platform::LogSubscription timed_;
};

}  // namespace matchtest
