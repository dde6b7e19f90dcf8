/*
 * Collects input events in a queue and turns them once a frame into state that can be asked for.
 * The queue methods append, and nothing they are given shows until beginFrame runs. That call
 * first clears the one-frame results of the frame before, then plays the queued events in order
 * over the state that lasts: held keys, pointer, focus and touches. Comparing each event with that
 * lasting state is what tells a real change from a repeat.
 */
#include "platform/core/input.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace platform {

void Input::queueKey(const std::string& name, bool down) {
    queue_.push_back({Event::Key, name, down, {}, 0, TouchPhase::Began});
}

void Input::queuePointer(Vec2 position, bool down) {
    queue_.push_back({Event::Pointer, {}, down, position, 0, TouchPhase::Began});
}

void Input::queuePointerMove(Vec2 position) {
    queue_.push_back({Event::Move, {}, false, position, 0, TouchPhase::Began});
}

void Input::queueTouch(int id, Vec2 position, TouchPhase phase) {
    queue_.push_back({Event::TouchEvent, {}, false, position, id, phase});
}

void Input::queueFocus(bool focused) { queue_.push_back({Event::Focus, {}, focused, {}, 0, TouchPhase::Began}); }

void Input::beginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = pointerUp_ = focusLost_ = false;
    // touches that ended last frame are gone; the rest stand still until they move
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   touches_.end());
    // Set before the events are played, so a touch that moves or ends this frame gets its new
    // phase over this one.
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;

    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Key:
                // A repeated press of a held key changes nothing, so it gives no second down. A
                // press and release in one frame put the key in both down_ and up_, though held_
                // ends without it.
                if (e.down && !held_.count(e.key)) {
                    held_.insert(e.key);
                    down_.insert(e.key);
                } else if (!e.down && held_.count(e.key)) {
                    held_.erase(e.key);
                    up_.insert(e.key);
                }
                break;
            case Event::Pointer:
                pointer_ = e.position;
                if (e.down && !pointerHeld_) pointerDown_ = true;
                if (!e.down && pointerHeld_) pointerUp_ = true;
                pointerHeld_ = e.down;
                break;
            case Event::Move: pointer_ = e.position; break;
            case Event::Focus:
                // Counts the step from focused to unfocused; regaining focus later in the same
                // frame leaves focusLost_ set.
                if (focused_ && !e.down) focusLost_ = true;
                focused_ = e.down;
                break;
            case Event::TouchEvent: {
                auto it = std::ranges::find(touches_, e.touchId, &Touch::id);
                if (it != touches_.end()) {
                    it->position = e.position;
                    it->phase = e.phase;
                    break;
                }
                if (touches_.size() >= kMostTouches) {
                    // No screen tells of more fingers than that: the oldest touch lost its end.
                    if (!toldOfDropping_)
                        log("input: more than " + std::to_string(kMostTouches) +
                            " touches at once; the oldest ones, which never ended, are dropped");
                    toldOfDropping_ = true;
                    touches_.erase(touches_.begin());
                }
                touches_.push_back({e.touchId, e.position, e.phase});
                break;
            }
        }
    }
    applied_.swap(queue_);  // keeps both buffers' capacity: no allocation per frame
    // The swap left the previous frame's events here; if kept, they would be played a second time.
    queue_.clear();
}

}  // namespace platform
