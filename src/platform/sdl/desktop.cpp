/*
 * Runs the window's loop until quitting is asked for or a screenshot has been tried. Each pass
 * feeds the window's events to an Input, applies their effects, runs an engine frame or the
 * driver, and presents the picture if there is a new one. Drawing happens inside the frame through
 * engine.draw, which reports back in the local flag drawn; shown and exposed carry over between
 * passes.
 */
#include "platform/sdl/desktop.h"

#include <SDL.h>

#include <memory>
#include <thread>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/draw/scene_renderer.h"
#include "platform/sdl/events.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/mixer_device.h"
#include "platform/sdl/screen.h"
#include "platform/sdl/window.h"
#include "platform/ui/pointer.h"

namespace platform::sdl {

int runDesktop(Engine& engine, Window& window, Display& display, draw::SceneRenderer& renderer, MixerDevice* audio,
               const DesktopRun& run) {
    display.screenSize = window.drawableSize();
    std::unique_ptr<Screen> screen = makeScreen(window, renderer, run.screen);
    EventTranslator events;
    FramePacer pacer;
    bool drawn = false, shown = false, exposed = false;
    // Captures locals of this function by reference, so it has to be cleared before returning.
    engine.draw = [&](Scene& scene) {
        if (window.minimised()) return;
        drawn = screen->draw(scene);
    };

    int exitCode = 0;
    bool typing = false;
    Input controls;
    Input& input = run.drive ? controls : engine.input();
    while (true) {
        EventEffects effects;
        // Looked up anew on each pass, as the last frame may have changed the scene or the focus.
        UITextField* focused = engine.scene() ? focusedField(*engine.scene()) : nullptr;
        SDL_Event e;
        while (SDL_PollEvent(&e)) events.handle(e, input, focused, window.windowSize(), window.drawableSize(), effects);
        if (effects.toggleFullscreen) window.toggleFullscreen();
        // Comes before the quit test, so a batch of events with both still saves.
        if (effects.background) engine.savePoint();
        if (effects.quit) break;
        if (effects.hidden) engine.setInBackground(*effects.hidden);
        if (effects.exposed) {
            exposed = true;
            screen->drawWhole();
        }
        // A hidden window runs no frames: wait for it to be shown again (or to be closed).
        if (engine.inBackground()) {
            // Given a null pointer, SDL leaves the event queued for the poll above.
            SDL_WaitEventTimeout(nullptr, 250);
            continue;
        }

        // Reset on each pass because the draw callback may not run, and an old true would present
        // again.
        drawn = false;
        const double dt = pacer.beginFrame(FramePacer::Clock::now());
        display.screenSize = window.drawableSize();
        if (run.drive) {
            controls.beginFrame();
            run.drive(controls, dt);
        } else {
            engine.frame(dt);
        }
        shown = shown || drawn;
        const bool wantsText = engine.scene() && focusedField(*engine.scene());
        if (wantsText != typing) {
            typing = wantsText;
            typing ? SDL_StartTextInput() : SDL_StopTextInput();
        }
        if (audio) audio->update();

        // shown holds the capture back until some frame has drawn, even if the time is already up.
        if (!run.screenshot.empty() && shown && engine.time().unscaledTime >= run.screenshotAfter) {
            draw::Framebuffer picture;
            screen->capture(picture);
            if (auto saved = draw::savePng(picture, run.screenshot); !saved) {
                warn("screenshot: " + saved.error());
                exitCode = 1;
            } else {
                log("screenshot: " + run.screenshot + " (" + std::to_string(picture.width()) + "x" +
                    std::to_string(picture.height()) + ")");
            }
            break;
        }
        // Nothing new to show (a still page, a paused replay): the window keeps its picture,
        // unless it lost it.
        const bool again = !drawn && exposed && shown && !window.minimised();
        if (drawn) screen->present();
        else if (again) screen->showAgain();
        // While minimised, or before the first picture, exposed stays set, so the repair is made
        // later.
        if (drawn || again) exposed = false;
        if (engine.quitRequested()) break;
        // Vsync counts only on a pass that put a picture up; otherwise nothing has waited yet.
        const int rate = FramePacer::pacedRate(engine.time().targetFrameRate, screen->vsync() && (drawn || again));
        std::this_thread::sleep_until(pacer.nextFrameAt(FramePacer::Clock::now(), rate));
    }
    if (typing) SDL_StopTextInput();
    engine.draw = nullptr;
    return exitCode;
}

}  // namespace platform::sdl
