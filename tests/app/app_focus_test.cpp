// The game going to the background as a phone app does: losing the focus during a match
// opens the pause page, and a minimised window runs no game time at all.
#include <SDL.h>

#include "match/match_state.h"
#include "match/pause_manager.h"
#include "match_table.h"
#include "platform/sdl/events.h"

namespace matchtest {
namespace {

using Drovane::PauseManager;

// The window's events, through the desktop backend's translator, into the engine.
struct WindowEvents {
    platform::sdl::EventTranslator translator;
    void send(Table& t, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        platform::sdl::EventEffects fx;
        translator.handle(e, t.engine.input(), nullptr, {1920, 1080}, {1920, 1080}, fx);
        if (fx.hidden) t.engine.setInBackground(*fx.hidden);
    }
};

PauseManager& pauseOf(Table& t) { return *t.object("PauseManager").getComponent<PauseManager>(); }

TEST(AppFocus, LosingTheFocusDuringAMatchOpensThePausePage) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(2);
    WindowEvents w;
    w.send(t, SDL_WINDOWEVENT_FOCUS_LOST);
    t.frames(1);
    EXPECT_TRUE(pauseOf(t).isPaused);
    EXPECT_TRUE(t.path("PausePlane").activeSelf());
    EXPECT_EQ(t.engine.time().timeScale, 0);
    // Coming back leaves the page up until the player resumes.
    w.send(t, SDL_WINDOWEVENT_FOCUS_GAINED);
    t.frames(3);
    EXPECT_TRUE(pauseOf(t).isPaused);
    // A second loss while paused does not toggle the page away.
    w.send(t, SDL_WINDOWEVENT_FOCUS_LOST);
    t.frames(1);
    EXPECT_TRUE(pauseOf(t).isPaused);
}

TEST(AppFocus, LosingTheFocusAfterTheFinalWhistleOpensNoPage) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    matchState().gameTimer = 1;
    t.secondsUntil([] { return matchState().gameIsFinished; }, 2);
    WindowEvents w;
    w.send(t, SDL_WINDOWEVENT_FOCUS_LOST);
    t.frames(1);
    EXPECT_FALSE(pauseOf(t).isPaused);
    EXPECT_FALSE(t.path("PausePlane").activeSelf());
}

TEST(AppFocus, AMinimisedWindowStopsGameTime) {
    Table t;
    presetTwoPlayers(t.store);
    t.open();
    t.seconds(2);
    WindowEvents w;
    const double clock = t.engine.time().timeSinceLevelLoad;
    const float bar = t.manager().p1TimeBarCurrentScale;
    w.send(t, SDL_WINDOWEVENT_MINIMIZED);
    t.seconds(30);  // longer than a turn
    EXPECT_EQ(t.engine.time().timeSinceLevelLoad, clock);
    EXPECT_EQ(t.manager().p1TimeBarCurrentScale, bar);
    EXPECT_TRUE(matchState().playersTurn);
    w.send(t, SDL_WINDOWEVENT_RESTORED);
    t.seconds(1);
    EXPECT_NEAR(t.engine.time().timeSinceLevelLoad, clock + 1, 1e-6);
}

}  // namespace
}  // namespace matchtest
