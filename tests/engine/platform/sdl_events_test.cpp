/*
 * Feeds hand-built SDL events through SdlEventPump into a fresh Engine and checks what comes out:
 * touches and the primary pointer in Input, the paused state in Engine, and quit or fullscreen
 * requests in EventOutcome. The fixture keeps one engine and one pump for a whole test, so finger
 * ids and reasons to pause carry over from event to event, while BeginFrame marks where one
 * frame's input ends. The key table and the rule for which links may be opened are checked without
 * the fixture.
 */
#include "engine/platform/sdl/sdl_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/link_opener.h"

namespace engine {
namespace {

// x and y are fractions of the window with y running down, the way SDL reports touches.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

struct Pump : ::testing::Test {
    Engine engine;
    SdlEventPump pump;
    EventOutcome out;
    // Unequal sides make a mix-up of width and height show, and round numbers keep the expected
    // pixels easy to work out.
    void SetUp() override { engine.GetInput().SetScreenSize(1000, 500); }
    // The outcome is not cleared between events, so flags raised by an earlier event are still set
    // unless a test resets out.
    void Feed(const SDL_Event& e) { pump.Handle(e, engine, nullptr, out); }
    Input& In() { return engine.GetInput(); }
};

TEST_F(Pump, FingersGetSmallIdsInOrderAndTheFirstDrivesThePrimaryPointer) {
    Feed(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.2f));  // SDL's ids are arbitrary numbers
    Feed(Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).fingerId, 0);
    EXPECT_EQ(In().GetTouch(1).fingerId, 1);
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Began);
    // Normalised window positions become pixels, y up.
    EXPECT_FLOAT_EQ(In().GetTouch(0).position.x, 500);
    // The fraction 0.2 counts from the top, so y up gives (1 - 0.2) * 500 = 400.
    EXPECT_FLOAT_EQ(In().GetTouch(0).position.y, 400);
    EXPECT_TRUE(In().GetMouseButtonDown(0));

    // Finger 77 gets no event in this frame, so its phase has to move on from Began to Stationary
    // by itself.
    In().BeginFrame();
    Feed(Finger(SDL_FINGERMOTION, 9001, 0.6f, 0.2f));
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(In().GetTouch(1).phase, TouchPhase::Stationary);
    // From 0.5 to 0.6 of 1000 pixels is a step of 100.
    EXPECT_FLOAT_EQ(In().GetTouch(0).deltaPosition.x, 100);

    In().BeginFrame();
    Feed(Finger(SDL_FINGERUP, 9001, 0.6f, 0.2f));
    EXPECT_EQ(In().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(In().GetMouseButtonUp(0));

    // The freed id 0 goes to the next finger down; the held finger keeps 1.
    In().BeginFrame();
    // List position and id are separate things: once the lifted finger is dropped, the held one is
    // at index 0 with id 1 and the new one follows with id 0.
    Feed(Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f));
    ASSERT_EQ(In().TouchCount(), 2);
    EXPECT_EQ(In().GetTouch(0).fingerId, 1);
    EXPECT_EQ(In().GetTouch(1).fingerId, 0);
}

TEST_F(Pump, AMoveOrLiftOfAFingerThatNeverWentDownIsIgnored) {
    Feed(Finger(SDL_FINGERMOTION, 4, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 4, 0.5f, 0.5f));
    EXPECT_EQ(In().TouchCount(), 0);
    EXPECT_FALSE(In().GetMouseButtonUp(0));
}

TEST_F(Pump, MouseEventsSynthesisedFromTouchAreNotCountedTwice) {
    // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. The same press is
    // sent again with another id to show that the mark alone made the difference.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Feed(e);
    EXPECT_FALSE(In().GetMouseButtonDown(0));
    e.button.which = 0;
    e.button.x = 100;
    e.button.y = 50;
    Feed(e);
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(In().MousePosition().y, 450);  // y up
}

TEST_F(Pump, MinimiseAndBackgroundPauseAndOnlyBothEndingResumes) {
    Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(engine.ApplicationPaused());
    Feed(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.ApplicationPaused());

    // Two reasons to pause overlap here: restoring the window ends the minimised one and must
    // leave the background one standing.
    Feed(App(SDL_APP_WILLENTERBACKGROUND));
    Feed(Window(SDL_WINDOWEVENT_MINIMIZED));
    Feed(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(engine.ApplicationPaused());  // still in the background
    Feed(App(SDL_APP_DIDENTERFOREGROUND));
    EXPECT_FALSE(engine.ApplicationPaused());
}

TEST_F(Pump, KeysReachTheInputAndF11AsksForFullscreen) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(In().GetKeyDown(Key::Escape));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_F11));
    EXPECT_TRUE(out.toggleFullscreen);
    In().BeginFrame();
    // The first F11 left its flag set, which would fail the next check whatever the repeat did.
    out = {};
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_F11, 1));  // held: the repeat toggles nothing
    EXPECT_FALSE(out.toggleFullscreen);
    Feed(App(SDL_QUIT));
    EXPECT_TRUE(out.quit);
}

TEST(SdlKeys, TheGamesKeysMapAndOthersAreUnknown) {
    // Several SDL keys can share one Key: keypad Enter counts as Return and Android's back button
    // as Escape.
    const std::pair<SDL_Keycode, Key> table[] = {{SDLK_LEFT, Key::LeftArrow}, {SDLK_SPACE, Key::Space},
                                                 {SDLK_KP_ENTER, Key::Return}, {SDLK_AC_BACK, Key::Escape},
                                                 {SDLK_r, Key::R}, {SDLK_F11, Key::F11}, {SDLK_q, Key::Unknown}};
    for (auto [sdl, key] : table) EXPECT_EQ(SdlEventPump::KeyFromSdl(sdl), key) << sdl;
}

TEST(Links, OnlyPlainHttpsAddressesAreOpened) {
    // The scheme must be lower-case https, a host must follow that does not begin with a slash or
    // a dash, and blanks, quotes or line breaks rule an address out.
    const std::pair<const char*, bool> table[] = {
        {"https://example.org/flickmoor", true},
        {"https://example.org/search?q=golf&page=2", true},
        {"", false},
        {"https://", false},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTPS://example.org", false},
        {"https:///etc", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/\n", false},
        {"https://-flag", false},
    };
    for (auto [url, ok] : table) EXPECT_EQ(IsOpenableLink(url), ok) << url;
    RecordingLinkOpener opener;
    EXPECT_FALSE(opener.OpenURL("http://example.org"));
    EXPECT_TRUE(opener.OpenURL("https://example.org"));
    // The refused address must leave no record, so just the second call shows up.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.org"});
}

}  // namespace
}  // namespace engine
