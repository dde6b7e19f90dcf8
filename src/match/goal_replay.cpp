/*
 * Records where the tracked objects are after each frame and plays the stretch around the last
 * goal back on request. lateUpdate() fills the ring and, a moment after a goal, copies the wanted
 * frames into lastGoal_, which later frames cannot overwrite. ReplayLastGoal() saves the live
 * table and stops game time, update() moves the replay on in real time, and stop() puts the saved
 * table back. Recording rests while a replay plays.
 */
#include "match/goal_replay.h"

#include <algorithm>

#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"

namespace Drovane {

namespace {

// The turn between two unit quaternions, t of the way from a to b, along the shorter way.
platform::Quat blend(platform::Quat a, platform::Quat b, float t) {
    // A quaternion and its negative are the same rotation. A negative dot means the straight way
    // to b is the long one, so b is taken with its sign turned. The blend falls short of unit
    // length and is normalized.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = dot < 0 ? -1.0f : 1.0f;
    return platform::Quat{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                          a.w + (s * b.w - a.w) * t}
        .normalized();
}

}  // namespace

void GoalReplay::describe(platform::Fields& f) {
    f.field("seconds", seconds);
    f.field("after", after);
    f.field("speed", speed);
    f.field("tags", tags);
    f.field("buttons", buttons);
    f.field("resultPage", resultPage);
    f.field("pausePage", pausePage);
}

void GoalReplay::ops(platform::Ops& o) { o.op("ReplayLastGoal", [this] { ReplayLastGoal(); }); }

// The tracked objects are fixed here. Their number is the width of a ring row and their order ties
// each pose to its object, so the list must not change later.
void GoalReplay::start() {
    for (const std::string& tag : tags)
        for (platform::GameObject* o : scene().findAllWithTag(tag)) tracked_.push_back(o);
    for (platform::GameObject* b : buttons) b->setActive(false);
}

void GoalReplay::lateUpdate() {
    // Replayed poses must not enter the ring, and lastGoal_ must stay as it is while showPoses()
    // reads it.
    if (playing_) return;
    const platform::Time& t = time();
    const bool goal = matchState().goalHappened;
    // goalHappened stays set over many frames; only the first of them marks the time of the goal.
    if (goal && !goalBefore_) goalAt_ = t.time;
    goalBefore_ = goal;
    if (t.deltaTime <= 0) return;  // paused: nothing moved

    keepFrame(t.time);
    // Just long enough for the cut below. With 4 seconds before and 0.5 after, a goal at 20 is cut
    // at 20.5, when the ring still reaches back to 16, where the replay begins.
    const double keptFrom = t.time - seconds - after;
    while (kept_ > 0 && times_[first_] < keptFrom) {
        // Dropping the oldest frame only moves the start on; its row is written over later.
        first_ = ringRow(1);
        --kept_;
    }

    if (goalAt_ >= 0 && platform::timeReached(t.time, goalAt_ + after)) {
        lastGoal_.clear();
        const std::size_t width = tracked_.size();
        for (std::size_t age = 0; age < kept_; ++age) {
            const std::size_t row = ringRow(age);
            if (times_[row] < goalAt_ - seconds) continue;
            const auto from = poses_.begin() + static_cast<std::ptrdiff_t>(row * width);
            lastGoal_.push_back({times_[row], std::vector<Pose>(from, from + static_cast<std::ptrdiff_t>(width))});
        }
        // Marks the goal as dealt with, so the copy is made once.
        goalAt_ = -1;
        for (platform::GameObject* b : buttons) b->setActive(true);
    }
}

void GoalReplay::keepFrame(double at) {
    const std::size_t width = tracked_.size();
    // The first frame also comes here, as 0 equals 0, and gets 64 rows, so ringRow() does not
    // divide by zero below. A full ring of 64 then grows to 128.
    if (kept_ == times_.size()) {
        // Every row is still kept: twice the room, the rows moved over oldest first.
        const std::size_t rows = std::max<std::size_t>(2 * kept_, 64);
        std::vector<double> times(rows);
        std::vector<Pose> poses(rows * width);
        for (std::size_t age = 0; age < kept_; ++age) {
            const std::size_t row = ringRow(age);
            times[age] = times_[row];
            std::copy_n(poses_.begin() + static_cast<std::ptrdiff_t>(row * width), width,
                        poses.begin() + static_cast<std::ptrdiff_t>(age * width));
        }
        times_ = std::move(times);
        poses_ = std::move(poses);
        // The copy starts at row 0 with the oldest frame, so the ring starts there again.
        first_ = 0;
    }
    // An age of kept_ is the row just past the newest. With 64 rows, first_ at 60 and 10 kept,
    // that is 70 % 64, row 6.
    const std::size_t row = ringRow(kept_);
    times_[row] = at;
    Pose* out = poses_.data() + row * width;
    for (platform::GameObject* o : tracked_) {
        const platform::Transform& tr = o->transform();
        *out++ = {tr.position(), tr.rotation()};
    }
    ++kept_;
}

void GoalReplay::ReplayLastGoal() {
    if (playing_ || lastGoal_.empty()) return;
    // The result page is preferred when both are open. The choice is remembered, as stop() has to
    // bring the same page back.
    page_ = resultPage && resultPage->activeInHierarchy() ? resultPage
            : pausePage && pausePage->activeInHierarchy() ? pausePage
                                                          : nullptr;
    if (!page_) return;
    saved_.clear();
    for (platform::GameObject* o : tracked_) {
        Saved s{{o->transform().position(), o->transform().rotation()}, {}, 0};
        if (auto* body = o->getComponent<platform::RigidBody>()) {
            // Setting poses does not keep the motion of a body, so its velocity and spin are saved
            // too; objects without a body keep zeros.
            s.velocity = body->velocity();
            s.spin = body->angularVelocity();
        }
        saved_.push_back(s);
    }
    platform::Time& t = engine().time();
    // The scale may already be 0 when the replay starts from a pause, so the value found is kept
    // and not assumed to be 1.
    savedTimeScale_ = t.timeScale;
    t.timeScale = 0;
    page_->setActive(false);
    playing_ = true;
    changedAtFrame_ = t.frameCount;
    playedFor_ = 0;
    showPoses(lastGoal_.front().time);
}

bool GoalReplay::holdsInput() const { return playing_ || changedAtFrame_ == time().frameCount; }

void GoalReplay::update() {
    // On the frame the replay begins, the press that started it is still down and would end it at
    // once.
    if (!playing_ || changedAtFrame_ == time().frameCount) return;
    const platform::Input& in = input();
    if (in.pointerDown() || in.getKeyUp("Escape")) {
        stop();
        return;
    }
    // Game time stands still, so the unscaled frame time is used. At a speed of 0.4 the 4.5
    // seconds kept take about 11 seconds to show.
    playedFor_ += time().unscaledDeltaTime * speed;
    const double at = lastGoal_.front().time + playedFor_;
    if (at > lastGoal_.back().time) {
        stop();
        return;
    }
    showPoses(at);
}

void GoalReplay::showPoses(double t) {
    auto next = std::lower_bound(lastGoal_.begin(), lastGoal_.end(), t,
                                 [](const Sample& s, double v) { return s.time < v; });
    if (next == lastGoal_.end()) next = std::prev(lastGoal_.end());
    // At the first sample both ends are the same one; the span is then 0 and f stays 0 without a
    // division.
    auto prev = next == lastGoal_.begin() ? next : std::prev(next);
    const double span = next->time - prev->time;
    const float f = span > 0 ? static_cast<float>((t - prev->time) / span) : 0.0f;
    for (std::size_t i = 0; i < tracked_.size() && i < prev->poses.size(); ++i) {
        platform::Transform& tr = tracked_[i]->transform();
        tr.setPosition(platform::Vec3::lerp(prev->poses[i].position, next->poses[i].position, f));
        tr.setRotation(blend(prev->poses[i].rotation, next->poses[i].rotation, f));
    }
}

void GoalReplay::stop() {
    for (std::size_t i = 0; i < tracked_.size() && i < saved_.size(); ++i) {
        platform::Transform& tr = tracked_[i]->transform();
        tr.setPosition(saved_[i].pose.position);
        tr.setRotation(saved_[i].pose.rotation);
        if (auto* body = tracked_[i]->getComponent<platform::RigidBody>()) {
            body->setVelocity(saved_[i].velocity);
            body->setAngularVelocity(saved_[i].spin);
        }
    }
    // Game time runs again only after every pose and velocity is back.
    engine().time().timeScale = savedTimeScale_;
    if (page_) page_->setActive(true);
    page_ = nullptr;
    playing_ = false;
    // Keeps holdsInput() true for the rest of this frame, so the press that ended the replay does
    // not also act on the table.
    changedAtFrame_ = time().frameCount;
}

}  // namespace Drovane
