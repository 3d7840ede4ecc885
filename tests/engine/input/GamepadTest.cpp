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

// The layout docs/controls.md promises, written out here on its own: each control's keys
// in the menus and in a fight.
TEST_F(Gamepad, EachControlHoldsTheKeysOfTheControlsTable) {
    const struct {
        const char* control;
        SDL_Event down;
        SDL_Event up;
        std::vector<Key> menuKeys;
        std::vector<Key> fightKeys;
    } cases[] = {
        {"d-pad left", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), {Key::LeftArrow}, {Key::A}},
        {"d-pad right", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {Key::RightArrow}, {Key::D}},
        {"d-pad up", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP), {Key::UpArrow}, {}},
        {"d-pad down", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_DOWN), {Key::DownArrow}, {}},
        {"stick left", Axis(SDL_CONTROLLER_AXIS_LEFTX, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {Key::LeftArrow}, {Key::A}},
        {"stick right", Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTX, 0),
         {Key::RightArrow}, {Key::D}},
        {"stick up", Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), {Key::UpArrow}, {}},
        {"stick down", Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0), {Key::DownArrow}, {}},
        {"A", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A), {Key::Enter}, {Key::Space}},
        {"B", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B), {Key::Escape}, {Key::N}},
        {"X", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X), {}, {Key::H}},
        {"Y", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y), {}, {Key::J}},
        {"left shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER), {}, {Key::F}},
        {"right shoulder", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), {}, {Key::Y}},
        {"left trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0),
         {}, {Key::E}},
        {"right trigger", Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
         {}, {Key::M}},
        {"start", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START), {Key::Escape}, {Key::Escape}},
        {"back (unbound)", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_BACK),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_BACK), {}, {}},
    };
    for (const GamepadRole role : {GamepadRole::Menus, GamepadRole::Fight}) {
        input.SetGamepadRole(role);
        Frame();
        const char* roleName = role == GamepadRole::Fight ? "fight" : "menus";
        for (const auto& c : cases) {
            const std::vector<Key>& keys = role == GamepadRole::Fight ? c.fightKeys : c.menuKeys;
            input.Feed(c.down);
            Frame();
            EXPECT_EQ(Names(HeldKeys()), Names(keys)) << c.control << " in " << roleName;
            for (Key key : keys) EXPECT_TRUE(input.KeyPressed(key)) << c.control << " " << KeyName(key);
            input.Feed(c.up);
            Frame();
            EXPECT_TRUE(HeldKeys().empty()) << c.control;
            for (Key key : keys) EXPECT_TRUE(input.KeyReleased(key)) << c.control << " " << KeyName(key);
        }
    }
}

TEST_F(Gamepad, StickPressesPastHalfWayAndReleasesBelowAThird) {
    input.SetGamepadRole(GamepadRole::Fight);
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
    input.SetGamepadRole(GamepadRole::Fight);
    Frame();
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

// A control held while the pads change role lets its old key go and holds its new one
// without pressing it: the A that confirms a panel's resume does not also jump, and the
// stick held into a pause does not move the focus. A keyboard key is not touched.
TEST_F(Gamepad, AChangeOfRoleHoldsTheNewKeysWithoutPressingThem) {
    input.SimulateKeyDown(Key::Space);
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    Frame();
    ASSERT_TRUE(input.KeyPressed(Key::Enter));
    ASSERT_TRUE(input.KeyPressed(Key::RightArrow));

    input.SetGamepadRole(GamepadRole::Fight);
    EXPECT_EQ(input.gamepadRole(), GamepadRole::Menus) << "until the next frame";
    Frame();
    EXPECT_EQ(input.gamepadRole(), GamepadRole::Fight);
    EXPECT_EQ(Names(HeldKeys()), Names({Key::D, Key::Space}));
    EXPECT_FALSE(input.KeyPressed(Key::D));
    EXPECT_TRUE(input.KeyReleased(Key::Enter));
    EXPECT_TRUE(input.KeyReleased(Key::RightArrow));
    EXPECT_FALSE(input.KeyReleased(Key::Space)) << "the keyboard still holds it";

    // Let go and pressed again, the control presses its fight key as usual.
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    Frame();
    EXPECT_TRUE(input.KeyReleased(Key::D));
    input.Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    Frame();
    EXPECT_TRUE(input.KeyPressed(Key::D));

    input.SetGamepadRole(GamepadRole::Menus);
    Frame();
    EXPECT_EQ(Names(HeldKeys()), Names({Key::RightArrow, Key::Space, Key::Enter}));
    EXPECT_FALSE(input.KeyPressed(Key::RightArrow));
    EXPECT_FALSE(input.KeyPressed(Key::Enter));
    EXPECT_TRUE(input.KeyReleased(Key::D));
}
