#pragma once
// The Game table as the match tests play it: the real scene, headless, with recorded sound,
// the store preset as the set-up screen leaves it, and helpers that flick units with the
// pointer and put the ball where a test needs it.
#include <gtest/gtest.h>

#include <string>

#include "app/game_world.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "store/keys.h"
#include "store/language_switch.h"
#include "store/match_setup.h"

namespace matchtest {

namespace keys = Drovane::keys;
using GGM = Drovane::GlobalGameManager;
using Drovane::matchState;
using platform::Vec3;

// What the menu and the set-up screen write for a two-player match.
inline void presetTwoPlayers(Drovane::SettingsStore& s, int gameTime = 0) {
    Drovane::MatchSetup setup;
    setup.gameTime = gameTime;
    writeMatchSetup(s, setup);
}

class Table : public testsupport::GameWorld {
public:
    Table() : audio(engine.time()) {
        audioProvided = engine.services().provide<platform::AudioDevice>(audio);
        // Class-wide values a table does not reset, back to how a fresh run starts them.
        matchState().gameTimer = 0;
        Drovane::languageState().isChinese = false;
    }

    void open() { ASSERT_TRUE(load("Game")) << lastError; }

    platform::GameObject& object(const std::string& name) {
        platform::GameObject* o = scene().find(name);
        if (!o) throw std::runtime_error("no active object " + name);
        return *o;
    }
    platform::GameObject& path(const std::string& p) {
        platform::GameObject* o = scene().findPath(p);
        if (!o) throw std::runtime_error("no object " + p);
        return *o;
    }
    platform::GameObject& ball() { return *scene().findWithTag("ball"); }
    Drovane::GlobalGameManager& manager() {
        return *scene().findWithTag("GameController")->getComponent<Drovane::GlobalGameManager>();
    }

    platform::Vec2 screenOf(Vec3 world) {
        Vec3 s = platform::Camera::main(scene())->worldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A flick in its three steps: press on the unit; pull the pointer to a point and hold it
    // there (the follower takes a frame to arrive, the drag is measured the frame after);
    // release where the pointer is.
    void press(platform::GameObject& unit) {
        engine.input().queuePointer(screenOf(unit.transform().position()), true);
        frames(1);
    }
    void pull(Vec3 to) {
        pointerAt_ = to;
        engine.input().queuePointer(screenOf(to), true);
        frames(2);
    }
    void release() {
        engine.input().queuePointer(screenOf(pointerAt_), false);
        frames(1);
    }
    // A touch on the object at that path, through the main camera: down one frame, up the next.
    void touch(const std::string& objectPath) {
        const platform::Vec2 at = screenOf(path(objectPath).transform().position());
        engine.input().queuePointer(at, true);
        frames(1);
        engine.input().queuePointer(at, false);
        frames(1);
    }
    void tapKey(const std::string& key) {
        engine.input().queueKey(key, true);
        frames(1);
        engine.input().queueKey(key, false);
        frames(1);
    }
    void flick(platform::GameObject& unit, Vec3 pullTo) {
        press(unit);
        pull(pullTo);
        release();
    }
    // Pulls straight back from the unit by `drag` table units, away from `toward`.
    void flickToward(platform::GameObject& unit, Vec3 toward, float drag) {
        Vec3 at = unit.transform().position();
        Vec3 away = (at - toward).normalized();
        flick(unit, at + away * drag);
    }

    void putBall(Vec3 at) {
        auto* body = ball().getComponent<platform::RigidBody>();
        body->setVelocity({});
        ball().transform().setPosition(at);
    }
    // Inside the trigger of side two's goal (a goal for side one), and of side one's goal.
    static constexpr Vec3 kInSideTwoGoal{17.0f, -1, -0.5f};
    static constexpr Vec3 kInSideOneGoal{-17.0f, -1, -0.5f};

    // Puts the ball in a goal and runs frames until the goal sequence has begun.
    void score(Vec3 inGoal) {
        putBall(inGoal);
        for (int i = 0; i < 5 && !matchState().goalHappened; ++i) frames(1);
        ASSERT_TRUE(matchState().goalHappened);
    }
    // Runs frames until the condition holds; the seconds that took, or -1 after maxSeconds.
    template <class Condition>
    double secondsUntil(Condition done, double maxSeconds) {
        for (int i = 0; i <= static_cast<int>(maxSeconds / kFrame); ++i) {
            if (done()) return i * kFrame;
            frames(1);
        }
        return -1;
    }

    int plays(const std::string& clip) const { return audio.count(clip); }

    platform::AudioRecorder audio;

private:
    Vec3 pointerAt_;
    platform::Services::Provision audioProvided;
};

}  // namespace matchtest
