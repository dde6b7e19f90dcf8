#pragma once
// A run whose frames play on a screen of their own (an online match's fixed screen, a
// replay's recorded one) while the picture is drawn on the device's: while a RunScreen
// lives, the engine's display is the run's screen, but for drawing, which is on the
// device's own size, so the window draws at its size, changes only, and nothing is scaled.
// A frame may move the run's screen (a replay's recorded resize): drawing goes on on the
// device's own and then back to the run's new one.
#include <functional>

#include "platform/core/math.h"

namespace platform {

class Engine;
class Scene;
struct Display;

class RunScreen {
public:
    // fit: called with each size the display takes, so the game fits its views to it; may be
    // empty. Without a provided display nothing changes.
    RunScreen(Engine& engine, Vec2 screen, std::function<void(Vec2)> fit);
    ~RunScreen();
    RunScreen(const RunScreen&) = delete;
    RunScreen& operator=(const RunScreen&) = delete;

private:
    void use(Vec2 size);

    Engine& engine_;
    Display* display_;
    std::function<void(Vec2)> fit_;
    Vec2 own_;
    std::function<void(Scene&)> draw_;
};

}  // namespace platform
