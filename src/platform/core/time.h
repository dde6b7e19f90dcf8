#pragma once
// The game clock. The frame loop advances it; components only read it, except for the
// settings a screen makes when it is created (time scale, fixed step, frame rate).
#include <cstdint>

namespace platform {

struct Time {
    double deltaTime = 0;            // scaled seconds of the current frame
    double unscaledDeltaTime = 0;    // wall seconds of the current frame
    double time = 0;                 // scaled seconds since the game started
    double timeSinceLevelLoad = 0;   // scaled seconds since the current scene loaded
    double unscaledTime = 0;         // wall seconds since the game started
    double timeScale = 1;            // 0 freezes game time (pause)
    double fixedDeltaTime = 0.02;    // physics step
    int targetFrameRate = -1;        // -1: the platform's default
    std::uint64_t frameCount = 0;
};

}  // namespace platform
