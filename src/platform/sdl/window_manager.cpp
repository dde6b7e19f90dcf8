#include "platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/core/shared_library.h"

namespace platform::sdl {

namespace {
// The few calls asked of libX11, which SDL has loaded already on an X11 desktop.
struct Xlib {
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    int (*getWindowProperty)(Display*, ::Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*free)(void*) = nullptr;
    bool usable() const { return internAtom && getWindowProperty && free; }
};

const Xlib& xlib() {
    static const Xlib loaded = [] {
        SharedLibrary library("libX11.so.6");
        Xlib x;
        library.bind(x.internAtom, "XInternAtom");
        library.bind(x.getWindowProperty, "XGetWindowProperty");
        library.bind(x.free, "XFree");
        return x;
    }();
    return loaded;
}
}  // namespace

bool desktopMakesFullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    const Xlib& x = xlib();
    if (!x.usable()) return true;  // as SDL would take it
    Display* display = info.info.x11.display;
    // An EWMH window manager names its own window on the root window.
    const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = x.getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                           &format, &count, &left, &data);
    const bool announced = status == Success && type == XA_WINDOW && count == 1;
    if (data) x.free(data);
    return announced;
}

}  // namespace platform::sdl
