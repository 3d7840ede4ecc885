/*
 * Checks how keyboard events gathered between frames become pressed, held and released flags, and
 * that key codes and key names lead to the right keys. A probe component reads the flags of D
 * during the frame and appends them to a string, so a whole sequence can be compared as text. An
 * event must be fed before the Frame() call that is meant to see it.
 */
#include "InputFixture.h"

#include "engine/core/GameObject.h"

#include <string>

using namespace engine;

namespace {

// Reads key D the way the game does, during a component's per-frame step, and writes what
// it saw as "p" (pressed), "h" (held), "r" (released) or "-" for nothing.
class KeyProbe : public Component {
public:
    explicit KeyProbe(std::string& seen) : seen_(seen) {}
    void OnFrame() override {
        const Input& input = Input::Current();
        std::string frame;
        if (input.KeyPressed(Key::D)) frame += 'p';
        if (input.KeyHeld(Key::D)) frame += 'h';
        if (input.KeyReleased(Key::D)) frame += 'r';
        // A space ends the entry for a frame, so the expected strings end in a space too. The
        // letters keep the order p, h, r, whatever order the events came in.
        seen_ += (frame.empty() ? "-" : frame) + " ";
    }

private:
    // Refers to the fixture's string and does not copy it, so no frame may run once that string is
    // gone.
    std::string& seen_;
};

// Sets the key code but no scancode, so the lookup under test goes by keysym.sym. repeat marks the
// extra key-downs sent while a key stays down.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

}  // namespace

class KeyFrames : public InputFixture {
protected:
    // Members are initialised before this body runs, so seen already exists when the probe takes
    // its reference.
    KeyFrames() { GameObject::Create("Probe")->AddComponent<KeyProbe>(seen); }
    std::string seen;
};

// Six frames give six entries: idle, press, two of holding, release, idle. The press frame already
// counts as held, and the release frame no longer does.
TEST_F(KeyFrames, PressIsSeenForExactlyOneFrameThenHeldUntilRelease) {
    Frame();
    input.Feed(KeyEvent(SDL_KEYDOWN, SDLK_d));
    Frame();
    Frame();
    Frame();
    input.Feed(KeyEvent(SDL_KEYUP, SDLK_d));
    Frame();
    Frame();
    EXPECT_EQ(seen, "- ph h h r - ");
}

// A tap shorter than a frame must not get lost, so both marks are kept while held shows the final
// state.
TEST_F(KeyFrames, PressAndReleaseBeforeOneFrameCountAsPressedAndReleasedButNotHeld) {
    input.SimulateKeyDown(Key::D);
    input.SimulateKeyUp(Key::D);
    Frame();
    Frame();
    EXPECT_EQ(seen, "pr - ");
}

TEST_F(KeyFrames, ReleaseAndPressAgainBeforeOneFrameStaysHeldAndMarksBoth) {
    input.SimulateKeyDown(Key::D);
    Frame();
    input.SimulateKeyUp(Key::D);
    input.SimulateKeyDown(Key::D);
    Frame();
    EXPECT_EQ(seen, "ph phr ");
}

// KeyTyped answers to the first press and to repeats, for one frame each, while KeyPressed ignores
// repeats. The frame in between, with no event, shows that holding alone types nothing.
TEST_F(KeyFrames, AutoRepeatTypesTheKeyAgainWithoutPressingIt) {
    input.Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
    Frame();
    EXPECT_TRUE(input.KeyTyped(Key::Backspace));
    Frame();
    EXPECT_FALSE(input.KeyTyped(Key::Backspace));
    input.Feed(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    Frame();
    EXPECT_TRUE(input.KeyTyped(Key::Backspace));
    EXPECT_FALSE(input.KeyPressed(Key::Backspace));
    EXPECT_TRUE(input.KeyHeld(Key::Backspace));
}

// No key-up is fed: the focus loss alone must release D, since the real key-up may go to another
// window.
TEST_F(KeyFrames, LosingTheKeyboardFocusReleasesHeldKeys) {
    input.Feed(KeyEvent(SDL_KEYDOWN, SDLK_d));
    Frame();
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.Feed(focusLost);
    Frame();
    EXPECT_EQ(seen, "ph r ");
}

// Several codes may share a key: SDLK_KP_4 gives Digit4, and both Return and the keypad's Enter
// give Enter.
TEST_F(KeyFrames, PlatformKeyCodesReachTheirKeys) {
    const struct {
        SDL_Keycode code;
        Key key;
    } cases[] = {
        {SDLK_a, Key::A},         {SDLK_z, Key::Z},          {SDLK_1, Key::Digit1},  {SDLK_KP_4, Key::Digit4},
        {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_LEFT, Key::LeftArrow}, {SDLK_ESCAPE, Key::Escape}, {SDLK_F11, Key::F11}, {SDLK_RSHIFT, Key::RightShift},
    };
    for (const auto& c : cases) {
        input.Feed(KeyEvent(SDL_KEYDOWN, c.code));
        Frame();
        EXPECT_EQ(HeldKeys(), std::vector<Key>{c.key}) << SDL_GetKeyName(c.code);
        input.Feed(KeyEvent(SDL_KEYUP, c.code));
        Frame();
        EXPECT_TRUE(HeldKeys().empty()) << SDL_GetKeyName(c.code);
    }
    input.Feed(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));  // a key the game has no name for
    Frame();
    EXPECT_TRUE(HeldKeys().empty());
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsNameInAnyCase) {
    for (int index = 1; index < kKeyCount; ++index) {
        const Key key = static_cast<Key>(index);
        const std::string name(KeyName(key));
        ASSERT_FALSE(name.empty()) << index;
        EXPECT_EQ(KeyFromName(name), key) << name;
        std::string lower = name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(KeyFromName(lower), key) << lower;
    }
}

TEST(KeyNames, ScriptNamesAndUnknownNames) {
    EXPECT_EQ(KeyFromName("D"), Key::D);
    EXPECT_EQ(KeyFromName("Space"), Key::Space);
    EXPECT_EQ(KeyFromName("LeftArrow"), Key::LeftArrow);
    EXPECT_EQ(KeyFromName("1"), Key::Digit1);
    EXPECT_EQ(KeyFromName("F12"), Key::F12);
    // The whole name must match: no prefix, doubled letter or leading space is accepted, and
    // failure is nullopt rather than some default key.
    for (const char* bad : {"", "None", "Spacebar", "F13", "DD", " D"}) EXPECT_EQ(KeyFromName(bad), std::nullopt) << bad;
}
