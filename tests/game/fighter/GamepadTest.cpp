#include "MovementFixture.h"

#include "game/fighter/GamepadLayout.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

using game::Player;

namespace {

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 1;
    event.cbutton.button = button;
    return event;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 1;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event StickAcross(Sint16 value) { return Axis(SDL_CONTROLLER_AXIS_LEFTX, value); }

std::string Names(std::vector<engine::Key> keys) {
    std::sort(keys.begin(), keys.end());
    std::string names;
    for (engine::Key key : keys) names += std::string(engine::KeyName(key)) + " ";
    return names;
}

}  // namespace

// The layout docs/controls.md promises, written out here on its own: every control of the
// pad, through the engine's input, holds its fight key and its menu key.
TEST(GamepadLayout, EachControlHoldsTheKeysOfTheControlsTable) {
    using engine::Key;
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
    engine::Engine engine;
    engine::Input input;
    engine.AddSystem(input);
    input.SetGamepadBindings(game::GamepadLayout());
    const auto held = [&input] {
        std::vector<Key> keys;
        for (int index = 1; index < engine::kKeyCount; ++index)
            if (input.KeyHeld(static_cast<Key>(index))) keys.push_back(static_cast<Key>(index));
        return keys;
    };
    for (const auto& c : cases) {
        input.Feed(c.down);
        engine.RunFrame(1.0 / 120.0);
        EXPECT_EQ(Names(held()), Names(c.keys)) << c.control;
        input.Feed(c.up);
        engine.RunFrame(1.0 / 120.0);
        EXPECT_TRUE(held().empty()) << c.control;
    }
}

using GamepadTest = MovementFixture;

// A pad plays the fight through the keys it presses: the stick walks, A jumps, the face
// buttons attack.
TEST_F(GamepadTest, APadWalksJumpsAndAttacks) {
    input.Feed(StickAcross(30000));
    RunGameSeconds(0.2);
    EXPECT_TRUE(person().isMoveForward);
    EXPECT_GT(person().rig->velocity().z, 0.5f * person().speedMoveForward);

    input.Feed(StickAcross(0));
    RunGameSeconds(0.1);
    EXPECT_FALSE(person().isPressD);
    EXPECT_FALSE(person().isMove);

    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    Frame();
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(State(person()), "Attack1");
    EXPECT_EQ(State(opponent()), "Idle");
    ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle"; }, 240));

    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frame();
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(person().isJumpUp);
}
