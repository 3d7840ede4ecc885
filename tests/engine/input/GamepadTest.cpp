/*
 * Feeds hand-built SDL controller events into Input and checks which keyboard keys they hold,
 * press and release through the binding table. The tests go from one control at a time, through
 * stick thresholds and keys shared by several devices, to swapping the table while controls are
 * held. Events are fed first, then a frame is run, and then the key state is read, because changes
 * show with the next frame.
 */
#include "InputFixture.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

// SDL_Event is a union whose type says which member is meant, so this and the two builders below
// fill only the matching one: cbutton here, then caxis and cdevice. The pad defaults to 1, and
// tests with a second device pass another id.
SDL_Event Button(Uint32 type, Uint8 button, SDL_JoystickID pad = 1) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = button;
    return event;
}

// SDL axis values run from -32768 to 32767. On a stick, negative means left or up; a trigger rests
// at 0 and goes up to 32767.
SDL_Event Axis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 1) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

// For a removal, which is the same instance id that button and axis events carry, so Input can
// match it to the controls that pad still holds.
SDL_Event Removed(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

// Joins the names into one string, so a failed comparison prints key names instead of raw enum
// values. Order counts: an expected list must be in enum order, as HeldKeys() returns it.
std::string Names(const std::vector<Key>& keys) {
    std::string names;
    for (Key key : keys) names += std::string(KeyName(key)) + " ";
    return names;
}

}  // namespace

// Each control bound to a key of its own, so a control that reaches the wrong one shows.
class Gamepad : public InputFixture {
protected:
    // Counts on from Key::A by the control's number, so control 0 gets A itself and control 3 the
    // key three places later. Key must have enough values after A for all the controls, and none
    // of those used may be Enter, or the second key bound to ButtonA below would clash with
    // another control.
    static Key KeyOf(GamepadControl control) {
        return static_cast<Key>(static_cast<int>(Key::A) + static_cast<int>(control));
    }
    Gamepad() {
        std::vector<GamepadBinding> bindings;
        // Walking the controls by number binds a newly added one without a change here, but it
        // still needs a row of its own in the cases below to be tested.
        for (int i = 0; i < kGamepadControlCount; ++i) {
            const auto control = static_cast<GamepadControl>(i);
            bindings.push_back({control, KeyOf(control)});
        }
        bindings.push_back({GamepadControl::ButtonA, Key::Enter});  // a second key on one control
        // Tests that call SetGamepadBindings again swap out this whole table rather than add to
        // it.
        input.SetGamepadBindings(bindings);
    }
};

// Every button and axis of SDL's layout reaches its control, and lets it go.
TEST_F(Gamepad, EachButtonAndAxisHoldsTheKeysOfItsControl) {
    using C = GamepadControl;
    // down engages the control and up frees it; for an axis, up is a return to 0. keys lists what
    // must be held in between, and the last two rows expect nothing.
    const struct {
        const char* name;
        SDL_Event down;
        SDL_Event up;
        std::vector<Key> keys;
    } cases[] = {
        {"d-pad left", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), {KeyOf(C::DpadLeft)}},
        {"d-pad right", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {KeyOf(C::DpadRight)}},
        {"d-pad up", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), {KeyOf(C::DpadUp)}},
        {"d-pad down", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), {KeyOf(C::DpadDown)}},
        {"stick left", Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {KeyOf(C::StickLeft)}},
        {"stick right", Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {KeyOf(C::StickRight)}},
        {"stick up", Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), {KeyOf(C::StickUp)}},
        {"stick down", Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         {KeyOf(C::StickDown)}},
        {"A", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {KeyOf(C::ButtonA), Key::Enter}},
        {"B", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), {KeyOf(C::ButtonB)}},
        {"X", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), {KeyOf(C::ButtonX)}},
        {"Y", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), {KeyOf(C::ButtonY)}},
        {"left shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {KeyOf(C::LeftShoulder)}},
        {"right shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), {KeyOf(C::RightShoulder)}},
        {"left trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
         {KeyOf(C::LeftTrigger)}},
        {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
         {KeyOf(C::RightTrigger)}},
        {"start", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), {KeyOf(C::Start)}},
        {"back (no control)", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK), {}},
        {"right stick (no control)", Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000), Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0), {}},
    };
    // The cases share one Input, so the order within a case matters: the up event and the check
    // that nothing is held leave a clean start for the next row.
    for (const auto& c : cases) {
        input.Feed(c.down);
        Frame();
        std::vector<Key> expected = c.keys;
        // HeldKeys() scans the enum upwards, so the expected keys are sorted the same way. The row
        // for A lists two keys and must not depend on which comes first.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Names(HeldKeys()), Names(expected)) << c.name;
        for (Key key : c.keys) EXPECT_TRUE(input.KeyPressed(key)) << c.name << " " << KeyName(key);
        input.Feed(c.up);
        Frame();
        EXPECT_TRUE(HeldKeys().empty()) << c.name;
        for (Key key : c.keys) EXPECT_TRUE(input.KeyReleased(key)) << c.name << " " << KeyName(key);
    }
}

// Builds its own Engine and Input because the Gamepad fixture's constructor installs a table. The
// scan covers the same indices as HeldKeys(), starting at 1.
TEST(GamepadWithoutBindings, PressesNothing) {
    Engine engine;
    Input input;
    engine.AddSystem(input);
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    engine.RunFrame(1.0 / 120.0);
    for (int index = 1; index < kKeyCount; ++index) EXPECT_FALSE(input.KeyHeld(static_cast<Key>(index)));
}

// The press point lies further out than the release point, so a stick resting near one of them
// does not make the key flicker. The outcome therefore depends on the earlier state as well as the
// value, and the steps must run in order: 17000 to the left presses, 13000 keeps the key held,
// 11000 releases it, and the final 15000 does not press it again because it is short of the press
// point.
TEST_F(Gamepad, StickPressesPastHalfWayAndReleasesBelowAThird) {
    const struct {
        Sint16 x;
        bool held;
    } steps[] = {{-15000, false}, {-17000, true}, {-13000, true}, {-11000, false}, {-15000, false}};
    for (const auto& step : steps) {
        input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, step.x));
        Frame();
        EXPECT_EQ(input.KeyHeld(KeyOf(GamepadControl::StickLeft)), step.held) << step.x;
    }
}

TEST_F(Gamepad, AKeyHeldByTwoDevicesComesUpOnlyWhenBothLetGo) {
    // The keyboard, the d-pad of one pad and the stick of another all hold the same key.
    input.SetGamepadBindings({{GamepadControl::DpadRight, Key::D}, {GamepadControl::StickRight, Key::D}});
    input.SimulateKeyDown(Key::D);
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1));
    // The stick belongs to pad 2, so that removing that pad later takes away exactly one holder.
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 2));
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::D));

    input.SimulateKeyUp(Key::D);
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1));
    // Two of the three holders let go within this frame. The stick of pad 2 still holds D, so the
    // key is neither released nor pressed anew.
    Frame();
    EXPECT_TRUE(input.KeyHeld(Key::D));
    EXPECT_FALSE(input.KeyReleased(Key::D));
    EXPECT_FALSE(input.KeyPressed(Key::D));

    // Unplugging the pad that still pushes right lets the key go.
    input.Feed(Removed(2));
    // No axis event back to 0 was fed for pad 2, so the removal alone has to drop what it held.
    Frame();
    EXPECT_FALSE(input.KeyHeld(Key::D));
    EXPECT_TRUE(input.KeyReleased(Key::D));
}

// A new table holds its keys for the controls already held without pressing them, and
// lets the old keys go: the A that confirms a panel's resume does not also jump, and the
// stick held into a pause does not move the focus. It takes effect with the next frame,
// and leaves the keyboard alone.
TEST_F(Gamepad, ANewTableHoldsTheNewKeysWithoutPressingThem) {
    // Both tables bind the same two controls but to different keys. Fight's Space is also held by
    // the keyboard below, so the swap covers keys that change as well as one that gains a second
    // holder.
    const std::vector<GamepadBinding> menus{{GamepadControl::ButtonA, Key::Enter}, {GamepadControl::StickRight, Key::RightArrow}};
    const std::vector<GamepadBinding> fight{{GamepadControl::ButtonA, Key::Space}, {GamepadControl::StickRight, Key::D}};
    input.SetGamepadBindings(menus);
    // The keyboard holds Space to the end of the test, which is why Space is in the held list even
    // under menus, where no control is bound to it.
    input.SimulateKeyDown(Key::Space);
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    Frame();
    ASSERT_EQ(Names(HeldKeys()), Names({Key::RightArrow, Key::Space, Key::Enter}));

    input.SetGamepadBindings(fight);
    EXPECT_TRUE(input.KeyHeld(Key::Enter)) << "until the next frame";
    Frame();
    EXPECT_EQ(Names(HeldKeys()), Names({Key::D, Key::Space}));
    EXPECT_FALSE(input.KeyPressed(Key::D));
    // Space was already down from the keyboard, so button A taking it over as well is no new
    // press.
    EXPECT_FALSE(input.KeyPressed(Key::Space));
    EXPECT_TRUE(input.KeyReleased(Key::Enter));
    EXPECT_TRUE(input.KeyReleased(Key::RightArrow));
    EXPECT_FALSE(input.KeyReleased(Key::Space)) << "the keyboard still holds it";

    // Let go and pushed again, the stick presses its new key as usual.
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Frame();
    EXPECT_TRUE(input.KeyReleased(Key::D));
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::D));

    // Swaps back while A and the stick are still held. D is released and the menu keys return
    // without a press; Space loses button A but stays down through the keyboard.
    input.SetGamepadBindings(menus);
    Frame();
    EXPECT_EQ(Names(HeldKeys()), Names({Key::RightArrow, Key::Space, Key::Enter}));
    EXPECT_FALSE(input.KeyPressed(Key::RightArrow));
    EXPECT_FALSE(input.KeyPressed(Key::Enter));
    EXPECT_TRUE(input.KeyReleased(Key::D));
}
