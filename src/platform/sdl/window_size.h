#pragma once
// How big the window opens: the game is drawn at 16:9, so the window is too, as large as
// fits the desktop's usable area (panels and docks left out) with room for its own frame
// and title bar.
namespace platform::sdl {

struct WindowSize {
    int width = 0, height = 0;
    friend bool operator==(WindowSize, WindowSize) = default;
};

// Room the window's frame and title bar take beyond its inside, in window points.
inline constexpr int kFrameWidth = 16, kFrameHeight = 48;
inline constexpr int kSmallest = 320;

// The first window on a desktop whose usable area is usable: 16:9, frame included inside it.
WindowSize firstWindowSize(WindowSize usable);

// `wanted` (a remembered or requested size) as it is when it fits, else shrunk keeping its
// shape until it does; never below kSmallest across.
WindowSize fitInside(WindowSize wanted, WindowSize usable);

}  // namespace platform::sdl
