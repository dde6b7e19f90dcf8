#pragma once
// Whether the desktop puts a window into full screen when SDL asks it to. On X11 that is the
// window manager's job, and SDL asks through the window-manager hints; a bare X server (a
// virtual display, a kiosk) has no window manager, and there SDL's full screen leaves the
// window at its size while taking it for the screen's, so that the picture is drawn too big
// for it. Without one the game covers the screen with its window itself (window.h).
struct SDL_Window;

namespace platform::sdl {

// True off X11 (Wayland, other systems: their own compositor does it) and under a window
// manager that says so (an EWMH one, as SDL checks for); false on a bare X server.
bool desktopMakesFullScreen(SDL_Window* window);

}  // namespace platform::sdl
