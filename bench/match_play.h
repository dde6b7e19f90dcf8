#pragma once
// What the match benchmarks share: the set-up of a 480 s two-player match and a seeded
// player that flicks like an impatient one, so that a benchmark plays the same match every time.
#include <time.h>

#include <random>

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "match/player_ai.h"
#include "match/player_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/camera.h"
#include "store/match_setup.h"
#include "store/settings_store.h"

namespace benchsupport {

using Drovane::GlobalGameManager;
using platform::Vec3;

// Plays one side's turn at a time like an impatient player: a short think, then a pull of
// random length on a random unit of the side to move, roughly away from the ball.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint32_t seed) : rng_(seed) {}

    // Queues this frame's pointer input; returns the unit released this frame, if any.
    platform::GameObject* beforeFrame(platform::Engine& engine) {
        platform::Scene& scene = *engine.scene();
        // Looked up only on the few frames that press, drag or release, as a player's hand
        // costs the game nothing while it waits.
        auto screen = [&](Vec3 p) {
            Vec3 s = platform::Camera::main(scene)->worldToScreenPoint(p);
            return platform::Vec2{s.x, s.y};
        };
        switch (phase_) {
            case Phase::Idle:
                if (mayFlick()) {
                    wait_ = std::uniform_int_distribution<int>(20, 120)(rng_);
                    phase_ = Phase::Thinking;
                }
                return nullptr;
            case Phase::Thinking: {
                if (!mayFlick()) {
                    phase_ = Phase::Idle;
                    return nullptr;
                }
                if (--wait_ > 0) return nullptr;
                const Drovane::Team& team = Drovane::matchState().playersTurn ? Drovane::matchState().playerTeam
                                                                              : Drovane::matchState().player2Team;
                if (team.empty()) return nullptr;
                unit_ = team[std::uniform_int_distribution<std::size_t>(0, team.size() - 1)(rng_)];
                const Vec3 at = unit_->transform().position();
                Vec3 target = scene.findWithTag("ball")->transform().position();
                target.x += std::uniform_real_distribution<float>(-2, 2)(rng_);
                target.y += std::uniform_real_distribution<float>(-2, 2)(rng_);
                const Vec3 away = (at - target).normalized();
                pullTo_ = at + away * std::uniform_real_distribution<float>(0.8f, 3.2f)(rng_);
                engine.input().queuePointer(screen(at), true);
                phase_ = Phase::Pulling;
                wait_ = 2;
                return nullptr;
            }
            case Phase::Pulling:
                engine.input().queuePointer(screen(pullTo_), true);
                if (--wait_ == 0) phase_ = Phase::Releasing;
                return nullptr;
            case Phase::Releasing:
                engine.input().queuePointer(screen(pullTo_), false);
                phase_ = Phase::Idle;
                return unit_;
        }
        return nullptr;
    }
    Vec3 pullTo() const { return pullTo_; }

private:
    enum class Phase { Idle, Thinking, Pulling, Releasing };
    static bool mayFlick() {
        return Drovane::matchState().canShoot && !Drovane::matchState().shootHappened &&
               !Drovane::matchState().goalHappened && !Drovane::matchState().gameIsFinished;
    }
    std::mt19937 rng_;
    Phase phase_ = Phase::Idle;
    int wait_ = 0;
    platform::GameObject* unit_ = nullptr;
    Vec3 pullTo_;
};

// CPU seconds this process has used, over all its threads: a shared machine's other work
// does not count in it as it does in wall time.
inline double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline void presetTwoPlayers480s(Drovane::SettingsStore& s) {
    Drovane::MatchSetup setup;
    setup.player2Formation = 1;
    setup.gameTime = 2;  // 480 s
    writeMatchSetup(s, setup);
}

}  // namespace benchsupport
