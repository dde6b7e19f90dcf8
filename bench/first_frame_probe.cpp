// Preloaded into the game by bench/window-start: reports how long after exec the window
// showed its first picture, whichever way it draws (onto the window's surface, or through
// SDL's renderer), then ends the game. The exec time comes from FIRST_FRAME_EXEC_NS
// (nanoseconds of the real-time clock, taken just before the game is started).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

void firstPictureShown() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* exec = std::getenv("FIRST_FRAME_EXEC_NS");
    const long long since = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec - (exec ? std::atoll(exec) : 0);
    std::fprintf(stderr, "first frame: %.1f ms after exec\n", static_cast<double>(since) / 1e6);
    _exit(0);
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(void* window) {
    static auto update = real<int (*)(void*)>("SDL_UpdateWindowSurface");
    const int result = update(window);
    firstPictureShown();
    return result;
}

extern "C" void SDL_RenderPresent(void* renderer) {
    static auto present = real<void (*)(void*)>("SDL_RenderPresent");
    present(renderer);
    firstPictureShown();
}
