#pragma once
// The ball (tag "ball"): its speed-dependent friction, staying on the table, the spin a
// unit's strike gives it, the post sound, the count of attacks near a goal, and goals.
#include "platform/core/asset_names.h"
#include "platform/core/component.h"

namespace platform {
class RigidBody;
}

namespace Drovane {

class BallManager : public platform::Component {
public:
    platform::GameObject* gameController = nullptr;
    platform::SoundRef ballHitPost;
    bool canCheck = true;  // the near-goal check is armed
    float threshold = 8;   // distance from a goal's trigger at which an attack counts
    platform::GameObject* playerGate = nullptr;    // trigger in side one's goal
    platform::GameObject* opponentGate = nullptr;  // trigger in side two's goal
    float distanceToPlayerGate = 0;
    float distanceToOpponentGate = 0;
    float ballSpeed = 0;
    bool frFlag = false;  // a spin is running
    int rotationSpeed = 15;  // degrees per frame at the start of a spin

    // Drag below and above the speed at which the ball changes from rolling to stopping.
    static constexpr float kSlowSpeed = 0.5f;
    static constexpr float kSlowDrag = 2;
    static constexpr float kRollingDrag = 0.9f;

    void describe(platform::Fields& f) override;
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void onCollisionEnter(const platform::Collision& collision) override;
    void onTriggerEnter(platform::Collider& other) override;

private:
    platform::RigidBody* body_ = nullptr;
    void checkNearGoal();
    platform::Sequence rearmCheck();
    platform::Sequence spin();
};

}  // namespace Drovane
