#pragma once
// What the player did this frame. Backends (the window, the script runner) queue events
// between frames; the frame loop applies them at the start of a frame, so "down" and "up"
// hold for exactly one frame. Screen positions are pixels with the origin at the bottom left.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

// One queued event, as a backend gave it. A Focus event's `down` is whether the game has it.
struct InputEvent {
    enum Kind { Key, Pointer, Move, TouchEvent, Focus } kind = Key;
    std::string key;
    bool down = false;
    Vec2 position;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Backends: queue events. Key names are "Escape" (also the device back key), "P",
    // "R", "Space", "Return", "Tab", "Shift", letters and digits in upper case.
    void queueKey(const std::string& name, bool down);
    void queuePointer(Vec2 position, bool down);   // mouse or first touch
    void queuePointerMove(Vec2 position);
    void queueTouch(int id, Vec2 position, TouchPhase phase);
    // The window (or the app) gained or lost the keyboard and pointer focus.
    void queueFocus(bool focused);
    void queue(InputEvent event) { queue_.push_back(std::move(event)); }
    // Takes what was queued since the last frame, leaving nothing to apply.
    std::vector<InputEvent> takeQueued() { return std::exchange(queue_, {}); }

    // Frame loop: applies what was queued since the last frame.
    void beginFrame();
    // The events the last beginFrame applied, in order (what a recording keeps).
    const std::vector<InputEvent>& applied() const { return applied_; }

    bool getKey(const std::string& name) const { return held_.count(name) > 0; }
    bool getKeyDown(const std::string& name) const { return down_.count(name) > 0; }
    bool getKeyUp(const std::string& name) const { return up_.count(name) > 0; }

    Vec2 pointerPosition() const { return pointer_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    // The touches on the screen, in the order they began: kMostTouches at most, so finding
    // one takes no longer however many a flood of events begins. A touch beginning beyond
    // that drops the oldest, which must have lost its end (logged once).
    static constexpr std::size_t kMostTouches = 10;
    const std::vector<Touch>& touches() const { return touches_; }
    // The pointer is a mouse (it can rest over a button without pressing it), not a finger.
    // Only the look of the page follows it, so it is set at once rather than queued.
    void setPointerIsMouse(bool mouse) { pointerIsMouse_ = mouse; }
    bool pointerIsMouse() const { return pointerIsMouse_; }
    // The focus went away this frame: another window or app is in front of the game.
    bool focusLost() const { return focusLost_; }

private:
    using Event = InputEvent;
    std::vector<Event> queue_, applied_;
    std::set<std::string> held_, down_, up_;
    Vec2 pointer_;
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    bool focused_ = true, focusLost_ = false;
    bool pointerIsMouse_ = false;
    std::vector<Touch> touches_;
    bool toldOfDropping_ = false;
};

}  // namespace platform
