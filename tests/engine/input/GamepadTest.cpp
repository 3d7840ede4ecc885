#include "InputFixture.h"

#include <string>

using namespace engine;

namespace {

SDL_Event Button(Uint32 type, Uint8 button, SDL_JoystickID pad = 1) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = pad;
    event.cbutton.button = button;
    return event;
}

SDL_Event Axis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 1) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event Removed(SDL_JoystickID pad) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERDEVICEREMOVED;
    event.cdevice.which = pad;
    return event;
}

std::string Names(const std::vector<Key>& keys) {
    std::string names;
    for (Key key : keys) names += std::string(KeyName(key)) + " ";
    return names;
}

}  // namespace

using Gamepad = InputFixture;

// The layout docs/controls.md promises, written out here on its own.
TEST_F(Gamepad, EachControlHoldsTheKeysOfTheControlsTable) {
    const struct {
        const char* control;
        SDL_Event down;
        SDL_Event up;
        std::vector<Key> keys;
    } cases[] = {
        {"d-pad left", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), {Key::A, Key::LeftArrow}},
        {"d-pad right", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {Key::D, Key::RightArrow}},
        {"d-pad up", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), {Key::UpArrow}},
        {"d-pad down", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), {Key::DownArrow}},
        {"stick left", Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {Key::A, Key::LeftArrow}},
        {"stick right", Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {Key::D, Key::RightArrow}},
        {"stick up", Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), {Key::UpArrow}},
        {"stick down", Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), {Key::DownArrow}},
        {"A", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {Key::Space, Key::Enter}},
        {"B", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), {Key::N, Key::Escape}},
        {"X", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), {Key::H}},
        {"Y", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), {Key::J}},
        {"left shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {Key::F}},
        {"right shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), {Key::Y}},
        {"left trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
         {Key::E}},
        {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
         {Key::M}},
        {"start (unbound)", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), {}},
    };
    for (const auto& c : cases) {
        input.Feed(c.down);
        Frame();
        EXPECT_EQ(Names(HeldKeys()), Names(c.keys)) << c.control;
        for (Key key : c.keys) EXPECT_TRUE(input.KeyPressed(key)) << c.control << " " << KeyName(key);
        input.Feed(c.up);
        Frame();
        EXPECT_TRUE(HeldKeys().empty()) << c.control;
        for (Key key : c.keys) EXPECT_TRUE(input.KeyReleased(key)) << c.control << " " << KeyName(key);
    }
}

TEST_F(Gamepad, StickPressesPastHalfWayAndReleasesBelowAThird) {
    const struct {
        Sint16 x;
        bool held;
    } steps[] = {{-15000, false}, {-17000, true}, {-13000, true}, {-11000, false}, {-15000, false}};
    for (const auto& step : steps) {
        input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, step.x));
        Frame();
        EXPECT_EQ(input.KeyHeld(Key::A), step.held) << step.x;
    }
}

TEST_F(Gamepad, AKeyHeldByTwoDevicesComesUpOnlyWhenBothLetGo) {
    input.SimulateKeyDown(Key::D);
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1));
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000, 2));
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::D));

    input.SimulateKeyUp(Key::D);
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1));
    Frame();
    EXPECT_TRUE(input.KeyHeld(Key::D));
    EXPECT_FALSE(input.KeyReleased(Key::D));
    EXPECT_FALSE(input.KeyPressed(Key::D));

    // Unplugging the pad that still pushes right lets the key go.
    input.Feed(Removed(2));
    Frame();
    EXPECT_FALSE(input.KeyHeld(Key::D));
    EXPECT_TRUE(input.KeyReleased(Key::D));
}

// The pad's back button presses Escape for the menus, but a fight pauses only on the
// keyboard's own Escape: the same button is the sub skill there.
TEST_F(Gamepad, ItsBackButtonIsNoKeyboardPress) {
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::Escape));
    EXPECT_FALSE(input.KeyPressedOnKeyboard(Key::Escape));

    // A keyboard Escape while the pad holds it still counts, once.
    input.SimulateKeyDown(Key::Escape);
    Frame();
    EXPECT_TRUE(input.KeyPressedOnKeyboard(Key::Escape));
    Frame();
    EXPECT_FALSE(input.KeyPressedOnKeyboard(Key::Escape));
}
