#include "MovementFixture.h"

#include <SDL.h>

using game::Player;

namespace {

SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 1;
    event.cbutton.button = button;
    return event;
}

SDL_Event StickAcross(Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 1;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = value;
    return event;
}

}  // namespace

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
