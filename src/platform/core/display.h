#pragma once
// The size of the screen the game draws on, in pixels. The window backend provides one
// Display to the engine's services and keeps it up to date; without one the screen is the
// 1920 × 1080 of the headless runs.
#include "platform/core/math.h"

namespace platform {

class Engine;

inline constexpr Vec2 kDefaultScreenSize{1920, 1080};

struct Display {
    Vec2 screenSize = kDefaultScreenSize;
};

// The provided display's size, else kDefaultScreenSize.
Vec2 screenSize(Engine& engine);

}  // namespace platform
