#include "MovementFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

#include <SDL.h>

#include <string>
#include <utility>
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

namespace {

SDL_Event StickUpDown(Sint16 value) {
    SDL_Event event = StickAcross(value);
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    return event;
}

// Every button of the scene, with the clicks it has had.
class ClickCounts {
public:
    explicit ClickCounts(const engine::Scene& scene) {
        for (engine::GameObject* root : scene.roots())
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) buttons_.emplace_back(button, 0);
        for (auto& [button, clicks] : buttons_) button->onClick.AddListener([&count = clicks] { ++count; });
    }
    std::string Clicked() const {
        std::string names;
        for (const auto& [button, clicks] : buttons_)
            if (clicks > 0) names += button->gameObject().name() + " ";
        return names;
    }

private:
    std::vector<std::pair<engine::Button*, int>> buttons_;
};

}  // namespace

// In a fight the pad is the fighter's alone: the stick walks and A jumps, and neither moves
// the focus onto a control of the screen nor presses one. Start pauses, and on the pause
// panel the stick moves the focus and A confirms it; the A that resumes does not jump.
TEST_F(GamepadTest, InAFightThePadDrivesTheFighterAndOnThePausePanelTheFocus) {
    ClickCounts clicks(*engine.scenes().activeScene());
    const auto tap = [this](Uint8 button) {
        input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, button));
        Frame();
        input.Feed(Button(SDL_CONTROLLERBUTTONUP, button));
        Frame();
    };
    const float start = Z(person());
    for (const SDL_Event& push : {StickAcross(30000), StickUpDown(30000), StickUpDown(0), StickAcross(-30000),
                                  StickUpDown(-30000), StickUpDown(0), StickAcross(30000)}) {
        input.Feed(push);
        Frame(12);
        tap(SDL_CONTROLLER_BUTTON_A);
    }
    input.Feed(StickAcross(0));
    Frame(120);
    EXPECT_GT(Z(person()), start + 0.2f) << "the stick walks";
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(person().isJumpUp) << "A jumps";
    Frame(180);
    EXPECT_EQ(ui.events().selected(), nullptr);
    EXPECT_EQ(clicks.Clicked(), "");
    EXPECT_FALSE(match().popupPauseGame->activeSelf());

    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(match().popupPauseGame->activeSelf()) << "Start pauses";
    Frame();
    for (const int steps : {1, 2}) {
        input.Feed(StickUpDown(30000));
        Frame();
        input.Feed(StickUpDown(0));
        Frame();
        ASSERT_NE(ui.events().selected(), nullptr) << steps;
    }
    EXPECT_EQ(ui.events().selected()->gameObject().name(), "RestartButton");
    input.Feed(StickUpDown(-30000));
    Frame();
    input.Feed(StickUpDown(0));
    Frame();
    EXPECT_EQ(ui.events().selected()->gameObject().name(), "ResumeButton");
    const float standing = Y(person());
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FALSE(match().popupPauseGame->activeSelf()) << "A resumes";
    Frame(36);
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_NEAR(Y(person()), standing, 0.01f) << "the resuming press does not jump";
    EXPECT_EQ(clicks.Clicked(), "ResumeButton ");
}
