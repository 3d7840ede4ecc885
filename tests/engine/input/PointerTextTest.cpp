/*
 * Checks the pointers and typed text that Input reports after a frame, from SDL touch, mouse,
 * window and text events and from the Simulate calls. A lifted touch is reported once as released
 * and is gone a frame later, while the mouse stays until it leaves the window. Text is taken in
 * only between StartTextInput and StopTextInput, and lasts for one frame.
 */
#include "InputFixture.h"

using namespace engine;

namespace {

// SDL gives touch positions as fractions of the window from 0 to 1, so Input needs the size from
// SetWindowSize to turn them into pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Mouse positions are already in window pixels. which names the source, and SDL_TOUCH_MOUSEID
// there marks a mouse event that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The event holds its text in a fixed-size array, so the string is copied in, cut to fit if needed
// and ended with a zero.
SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
    return event;
}

}  // namespace

using Pointers = InputFixture;

TEST_F(Pointers, EachFingerIsItsOwnPointerInWindowPixels) {
    // With this size, x of 0.25 becomes 600, 0.30 becomes 720 and 0.75 becomes 1800; y of 0.5
    // becomes 540. The first finger's delta is 720 - 600 = 120.
    input.SetWindowSize(2400, 1080);
    input.Feed(Finger(SDL_FINGERDOWN, 11, 0.25f, 0.5f));
    Frame();
    input.Feed(Finger(SDL_FINGERDOWN, 12, 0.75f, 0.5f));
    input.Feed(Finger(SDL_FINGERMOTION, 11, 0.30f, 0.5f));
    Frame();
    ASSERT_EQ(input.pointers().size(), 2u);
    // These are copies, so the ids can still be used for lookups after later frames have changed
    // the list.
    const Pointer first = input.pointers()[0];
    const Pointer second = input.pointers()[1];
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.id, Input::kMousePointerId);
    EXPECT_FALSE(first.isMouse);
    EXPECT_TRUE(first.held);
    EXPECT_FALSE(first.pressed);  // went down a frame earlier
    EXPECT_EQ(first.position, glm::vec2(720.0f, 540.0f));
    EXPECT_EQ(first.pressPosition, glm::vec2(600.0f, 540.0f));
    EXPECT_EQ(first.delta, glm::vec2(120.0f, 0.0f));
    EXPECT_TRUE(second.pressed);
    EXPECT_EQ(second.position, glm::vec2(1800.0f, 540.0f));

    // The first finger lifts; it is reported released for that frame, then gone, and the
    // second finger is untouched.
    input.Feed(Finger(SDL_FINGERUP, 11, 0.30f, 0.5f));
    Frame();
    ASSERT_NE(input.FindPointer(first.id), nullptr);
    EXPECT_TRUE(input.FindPointer(first.id)->released);
    EXPECT_FALSE(input.FindPointer(first.id)->held);
    EXPECT_TRUE(input.FindPointer(second.id)->held);
    Frame();
    EXPECT_EQ(input.FindPointer(first.id), nullptr);
    EXPECT_TRUE(input.FindPointer(second.id)->held);
}

// Down and up arrive before the frame runs, yet the tap must be visible for that frame, with both
// its start and its end position. The id and pixel positions given to the Simulate calls come back
// unchanged.
TEST_F(Pointers, ATapWithinOneFrameIsPressedAndReleasedAtOnce) {
    input.SimulatePointerDown(7, {100.0f, 200.0f});
    input.SimulatePointerUp(7, {104.0f, 200.0f});
    Frame();
    const Pointer* tap = input.FindPointer(7);
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->pressed);
    EXPECT_TRUE(tap->released);
    EXPECT_FALSE(tap->held);
    EXPECT_EQ(tap->pressPosition, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(tap->position, glm::vec2(104.0f, 200.0f));
    Frame();
    EXPECT_EQ(input.FindPointer(7), nullptr);
}

TEST_F(Pointers, TheMouseStaysForHoverAndItsTouchEchoesAreIgnored) {
    input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.Feed(MouseButton(SDL_MOUSEBUTTONUP, 10, 20));
    // Without the filter the same finger would count twice, as a touch and as a mouse. The check
    // below for a single pointer depends on it.
    input.Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID));  // a finger seen as a mouse
    Frame();
    ASSERT_EQ(input.pointers().size(), 1u);
    EXPECT_TRUE(input.pointers()[0].isMouse);
    EXPECT_EQ(input.pointers()[0].id, Input::kMousePointerId);
    EXPECT_TRUE(input.pointers()[0].released);
    Frame();
    ASSERT_NE(input.FindPointer(Input::kMousePointerId), nullptr);  // still there to hover
    EXPECT_FALSE(input.FindPointer(Input::kMousePointerId)->held);

    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    input.Feed(leave);
    Frame();
    EXPECT_TRUE(input.pointers().empty());
}

// A touch must begin with a down event; a stray move or lift must not create a pointer.
TEST_F(Pointers, AMoveOrLiftWithoutATouchIsIgnored) {
    input.SimulatePointerMove(3, {1.0f, 1.0f});
    input.SimulatePointerUp(4, {1.0f, 1.0f});
    input.Feed(Finger(SDL_FINGERUP, 99, 0.5f, 0.5f));
    Frame();
    EXPECT_TRUE(input.pointers().empty());
}

using TextInput = InputFixture;

TEST_F(TextInput, TextArrivesOnlyWhileStartedAndOnlyForItsFrame) {
    input.Feed(Text("ignored"));
    Frame();
    EXPECT_EQ(input.textTyped(), "");

    input.StartTextInput();
    input.Feed(Text("Ko"));
    // Several texts in one frame are joined in order of arrival, with their UTF-8 bytes unchanged,
    // across Feed and SimulateText alike.
    input.Feed(Text("\xC3\xA9"));  // é
    input.SimulateText("\xF0\x9F\x98\x80");  // an emoji, outside the 16-bit range
    Frame();
    EXPECT_EQ(input.textTyped(), "Ko\xC3\xA9\xF0\x9F\x98\x80");
    Frame();
    EXPECT_EQ(input.textTyped(), "");

    input.StopTextInput();
    // Simulated text passes the same gate as fed text, so it is dropped once input has stopped.
    input.SimulateText("late");
    Frame();
    EXPECT_EQ(input.textTyped(), "");
}
