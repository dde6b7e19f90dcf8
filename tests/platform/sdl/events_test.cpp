/*
 * Fills in SDL events by hand and sends them through an EventTranslator, so no window is needed.
 * Presses, pointer moves and touches go into a platform::Input and are read after its beginFrame,
 * which is why the tests send first, begin a frame and then check. Requests such as quitting or
 * full screen come back at once in the EventEffects, and typed text changes the focused field at
 * once. The translator and the input live through a whole test, so fingers and keys keep their
 * state from one event to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/sdl/events.h"
#include "platform/ui/ui.h"

namespace {

using platform::Input;
using platform::TouchPhase;
using platform::Vec2;
using platform::sdl::EventEffects;
using platform::sdl::EventTranslator;

// Several keys may share a name: the back key counts as Escape and the keypad's Enter as Return. A
// key the game has no name for, here F5, gives an empty text.
TEST(Events, KeysHaveTheGamesNames) {
    const std::pair<SDL_Keycode, std::string> cases[] = {
        {SDLK_ESCAPE, "Escape"}, {SDLK_AC_BACK, "Escape"}, {SDLK_p, "P"},        {SDLK_r, "R"},
        {SDLK_SPACE, "Space"},   {SDLK_RETURN, "Return"},  {SDLK_KP_ENTER, "Return"}, {SDLK_7, "7"},
        {SDLK_F5, ""}};
    for (auto& [key, name] : cases) EXPECT_EQ(platform::sdl::keyName(key), name) << key;
}

class Translate : public testing::Test {
protected:
    // A window of 640 × 360 points drawn at 1280 × 720 pixels, as on a high-density screen.
    const Vec2 window{640, 360}, drawable{1280, 720};

    // Starts from fresh effects each time, so what is returned belongs to this event alone.
    EventEffects send(const SDL_Event& e) {
        EventEffects fx;
        translator.handle(e, input, focused, window, drawable, fx);
        return fx;
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields filled in must be those of the member that the type
        // selects.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
        }
        send(e);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
        // whole points.
        e.tfinger.x = x, e.tfinger.y = y;
        send(e);
    }
    EventEffects key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return send(e);
    }

    Input input;
    // Null while no field has the focus; send passes the current value with every event.
    platform::UITextField* focused = nullptr;
    EventTranslator translator;
};

// A mouse point stands for the middle of its square, and y is turned over. Point 0, 0 is 0.5 × 2 =
// 1 across and 720 - 1 = 719 up; point 639, 359 is 639.5 × 2 = 1279 across and 720 - 719 = 1 up.
TEST_F(Translate, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    mouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 1);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 719);
    mouse(SDL_MOUSEMOTION, 320, 180);
    mouse(SDL_MOUSEBUTTONUP, 639, 359);
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 1279);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 1);
}

TEST_F(Translate, MouseEventsMadeUpFromTouchesAreIgnored) {
    // SDL marks the mouse events it makes from touches with this id. The finger event already
    // reports the press, so taking both would count it twice.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    input.beginFrame();
    EXPECT_FALSE(input.pointerDown());
}

TEST_F(Translate, EveryFingerIsATouchAndTheFirstIsAlsoThePointer) {
    // 0.25 of 1280 is 320 across, and 720 - 0.25 × 720 is 540 up. The second finger lands at 960,
    // 360 in the same way.
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f);
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 2u);
    // SDL's ids 501 and 502 become the smallest free numbers, 0 and 1.
    EXPECT_EQ(input.touches()[0].id, 0);
    EXPECT_EQ(input.touches()[1].id, 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input.touches()[1].position.x, 960);
    EXPECT_FLOAT_EQ(input.touches()[1].position.y, 360);
    EXPECT_TRUE(input.pointerDown());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 320);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, 540);

    // the second finger moving does not move the pointer; the first one does
    finger(SDL_FINGERMOTION, 502, 0.8f, 0.5f);
    finger(SDL_FINGERMOTION, 501, 0.5f, 0.5f);
    input.beginFrame();
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 640);
    EXPECT_TRUE(input.pointerHeld());

    finger(SDL_FINGERUP, 501, 0.5f, 0.5f);
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    // A lifted finger stays in the list for the frame that reports its end, and is gone in the
    // next.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

    // a new finger takes the free id, and with no pointer finger left, becomes the pointer
    finger(SDL_FINGERDOWN, 503, 0.1f, 0.1f);
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    ASSERT_EQ(input.touches().size(), 2u);
    // Finger 502 is still down with id 1 and now comes first; the new finger follows it with the
    // freed id 0. The list's order is therefore not the order of the ids.
    EXPECT_EQ(input.touches()[1].id, 0);
}

TEST_F(Translate, KeysTheBackKeyAndTheWindowsRequests) {
    key(SDLK_AC_BACK, true);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("Escape"));
    key(SDLK_AC_BACK, true, true);  // held down: the repeat is no new press
    key(SDLK_AC_BACK, false);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("Escape"));
    EXPECT_FALSE(input.getKeyDown("Escape"));

    EXPECT_TRUE(key(SDLK_F11, true).toggleFullscreen);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(send(quit).quit);
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    EXPECT_TRUE(send(minimised).background);
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_TRUE(send(background).background);
}

TEST_F(Translate, TypedTextBackspaceAndTheCaretKeysGoToTheFocusedField) {
    auto typeText = [&](const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The event holds a small fixed array, and snprintf cuts the text to fit and ends it with
        // a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        send(e);
    };
    typeText("x");  // no field has the focus: nothing to type into
    platform::UITextField field;
    field.text = "ab";
    focused = &field;
    // The three bytes after the c are one UTF-8 character, so a single Backspace must remove them
    // together and leave "abc".
    typeText("c\xE5\x8F\xB0");
    key(SDLK_BACKSPACE, true);
    typeText("d");
    EXPECT_EQ(field.text, "abcd");
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("Backspace")) << "the game still sees the key";

    // The arrows, Home and End move the caret, held keys repeating as typed letters do.
    key(SDLK_LEFT, true);
    key(SDLK_LEFT, true, true);
    // Two steps left from the end of "abcd" put the caret between b and c.
    typeText("X");
    EXPECT_EQ(field.text, "abXcd");
    key(SDLK_HOME, true);
    typeText("<");
    key(SDLK_RIGHT, true);
    key(SDLK_BACKSPACE, true);
    key(SDLK_END, true);
    typeText(">");
    // Home and "<" give "<abXcd", Right steps over the a, Backspace removes it, and End puts ">"
    // last.
    EXPECT_EQ(field.text, "<bXcd>");
}

}  // namespace
