#pragma once
// The goal replay: the table keeps the last few seconds of where the ball and the units were,
// and after a goal the result page and the pause page offer to show the seconds before it
// again, slowed down. While it shows, the page steps aside and game time stands still; at
// its end (or at a press or Escape) everything goes back where it was and the page returns.
// It only ever runs from a page, never during a goal, so the match's timings are untouched.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Drovane {

class GoalReplay : public platform::Component {
public:
    float seconds = 4;        // shown before the goal
    float after = 0.5f;       // and after it
    float speed = 0.4f;       // of real time
    std::vector<std::string> tags{"Player", "Player_2", "Opponent", "ball"};  // what moves in it
    std::vector<platform::GameObject*> buttons;  // the pages' replay buttons, shown once there is a goal
    platform::GameObject* resultPage = nullptr;
    platform::GameObject* pausePage = nullptr;

    void describe(platform::Fields& f) override;
    void ops(platform::Ops& o) override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    bool isPlaying() const { return playing_; }
    // Playing, or it began or ended this frame: the press or key that did so is not the table's.
    bool holdsInput() const;
    // Shows the last goal from the page that is open; nothing without a goal or a page.
    void ReplayLastGoal();

private:
    struct Pose {
        platform::Vec3 position;
        platform::Quat rotation;
    };
    struct Sample {
        double time = 0;
        std::vector<Pose> poses;  // one per tracked object, in order
    };
    struct Saved {
        Pose pose;
        platform::Vec3 velocity;
        float spin = 0;
    };

    void showPoses(double t);
    void stop();
    // The tracked objects' poses now, as the newest frame of the ring.
    void keepFrame(double at);
    std::size_t ringRow(std::size_t age) const { return (first_ + age) % times_.size(); }

    std::vector<platform::GameObject*> tracked_;
    // The kept seconds, a frame to a row in a ring of rows: kept_ rows from first_ on, the
    // oldest first. The ring grows only when every row is still kept, so once it holds the
    // longest stretch of frames the seconds need, keeping a frame allocates nothing.
    std::vector<double> times_;
    std::vector<Pose> poses_;  // tracked_.size() a row
    std::size_t first_ = 0, kept_ = 0;
    std::vector<Sample> lastGoal_;
    bool goalBefore_ = false;
    double goalAt_ = -1;  // game time of a goal whose seconds after it are still being kept
    bool playing_ = false;
    std::uint64_t changedAtFrame_ = 0;
    double playedFor_ = 0;
    platform::GameObject* page_ = nullptr;
    std::vector<Saved> saved_;
    double savedTimeScale_ = 1;
};

}  // namespace Drovane
