/*
 * Feeds hand-built SDL controller events into the engine's input and checks what comes out, first
 * as held keys, then as the behaviour of a fighter and of the pause panel. The layout test needs
 * only a bare engine with an input system, while the other two run on the movement fixture's
 * match. An event takes effect in the frame run after it is fed, so each press and its release are
 * fed with a frame between them. A stick keeps its last value until another event for the same
 * axis arrives, which is why the tests send an explicit 0 to let go.
 */
#include "MovementFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/fighter/GamepadLayout.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using game::Player;

namespace {

// The type alone tells a press from a release, since the zeroed event leaves cbutton.state at 0 in
// both cases. The device id 1 is the same as in Axis, so buttons and sticks count as one pad.
SDL_Event Button(Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.which = 1;
    event.cbutton.button = button;
    return event;
}

// SDL axis values run from -32768 to 32767 with 0 at rest; triggers use only the upper half.
SDL_Event Axis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 1;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

// Positive values push to the right, so 30000 is about 92 % of full deflection.
SDL_Event StickAcross(Sint16 value) { return Axis(SDL_CONTROLLER_AXIS_LEFTX, value); }

// Sorts its own copy, so two lists compare equal whatever order their keys came in, and a failed
// check prints readable names. An empty list gives an empty string.
std::string Names(std::vector<engine::Key> keys) {
    std::sort(keys.begin(), keys.end());
    std::string names;
    for (engine::Key key : keys) names += std::string(engine::KeyName(key)) + " ";
    return names;
}

}  // namespace

// The layout docs/controls.md promises, written out here on its own: every control of the
// pad, through the engine's input, holds its menu key in the menus and its fight key in a fight.
TEST(GamepadLayout, EachControlHoldsTheKeysOfTheControlsTable) {
    using engine::Key;
    // An empty key list is a claim too: in that mode the control must hold no key at all. D-pad
    // up, for example, gives UpArrow in the menus and nothing in a fight.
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
    };
    engine::Engine engine;
    engine::Input input;
    engine.AddSystem(input);
    // Scans every key index from 1 up instead of asking for the expected keys, so a control that
    // also holds an extra key fails its row.
    const auto held = [&input] {
        std::vector<Key> keys;
        for (int index = 1; index < engine::kKeyCount; ++index)
            if (input.KeyHeld(static_cast<Key>(index))) keys.push_back(static_cast<Key>(index));
        return keys;
    };
    // The bindings are swapped only between full passes over the table, when the last control has
    // been let go.
    for (const game::GamepadUse use : {game::GamepadUse::Menus, game::GamepadUse::Fight}) {
        const bool fight = use == game::GamepadUse::Fight;
        input.SetGamepadBindings(game::GamepadLayout(use));
        for (const auto& c : cases) {
            input.Feed(c.down);
            engine.RunFrame(1.0 / 120.0);
            EXPECT_EQ(Names(held()), Names(fight ? c.fightKeys : c.menuKeys)) << c.control << (fight ? " in a fight" : "");
            input.Feed(c.up);
            engine.RunFrame(1.0 / 120.0);
            // A key left down here would also turn up in the next row's list.
            EXPECT_TRUE(held().empty()) << c.control;
        }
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

    // Without this the stick would go on holding D through the attack and the jump below.
    input.Feed(StickAcross(0));
    RunGameSeconds(0.1);
    EXPECT_FALSE(person().isPressD);
    EXPECT_FALSE(person().isMove);

    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    Frame();
    // The release is only queued here; the state read next is still that of the frame that saw the
    // press.
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X));
    EXPECT_EQ(State(person()), "Attack1");
    EXPECT_EQ(State(opponent()), "Idle");
    // The jump is tried from Idle, once the attack has run out.
    ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle"; }, 240));

    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frame();
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_TRUE(person().isJumpUp);
}

namespace {

// SDL's vertical axis grows downwards: 30000 is down, -30000 is up.
SDL_Event StickUpDown(Sint16 value) { return Axis(SDL_CONTROLLER_AXIS_LEFTY, value); }

// Every button of the scene, with the clicks it has had.
class ClickCounts {
public:
    explicit ClickCounts(const engine::Scene& scene) {
        for (engine::GameObject* root : scene.roots())
            for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true)) buttons_.emplace_back(button, 0);
        // Listeners keep references to the counters inside the vector, so they are added only once
        // it is full; growing it later would move the counters and leave the references dangling.
        // For the same reason this object must outlive the last click.
        for (auto& [button, clicks] : buttons_) button->onClick.AddListener([&count = clicks] { ++count; });
    }
    // Names each clicked button once, however often it was clicked, with a space after each; an
    // empty string means no clicks.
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
// (Counted in frames, not game seconds, so a pause opened by mistake fails the test.)
TEST_F(GamepadTest, InAFightThePadDrivesTheFighterAndOnThePausePanelTheFocus) {
    ClickCounts clicks(*engine.scenes().activeScene());
    const auto tap = [this](Uint8 button) {
        input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, button));
        Frame();
        input.Feed(Button(SDL_CONTROLLERBUTTONUP, button));
        Frame();
    };
    const float start = Z(person());
    // The axes are independent, so the second push is a diagonal, right and down. Across, the
    // stick is right for three pushes, left for three, then right for one, a net walk to the
    // right. Each push lasts 12 frames plus the 2 of the tap.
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
    // The jump has to be over before the pause, because the height read on the panel later serves
    // as the standing height.
    Frame(180);
    EXPECT_EQ(ui.events().selected(), nullptr);
    EXPECT_EQ(clicks.Clicked(), "");
    EXPECT_FALSE(match().popupPauseGame->activeSelf());

    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(match().popupPauseGame->activeSelf()) << "Start pauses";
    Frame();
    for (const int step : {1, 2}) {
        input.Feed(StickUpDown(30000));
        Frame();
        // Centring the stick between pushes makes the next one a new press of the arrow key, not
        // the same one held.
        input.Feed(StickUpDown(0));
        Frame();
        ASSERT_NE(ui.events().selected(), nullptr) << step;
    }
    EXPECT_EQ(ui.events().selected()->gameObject().name(), "RestartButton");
    input.Feed(StickUpDown(-30000));
    Frame();
    input.Feed(StickUpDown(0));
    Frame();
    EXPECT_EQ(ui.events().selected()->gameObject().name(), "ResumeButton");
    const float standing = Y(person());
    // A stays down while the panel closes and for 36 frames after. It means Enter in the menus and
    // Space in a fight, so this covers a press that began under one layout and is still held under
    // the other.
    input.Feed(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FALSE(match().popupPauseGame->activeSelf()) << "A resumes";
    Frame(36);
    input.Feed(Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_NEAR(Y(person()), standing, 0.01f) << "the resuming press does not jump";
    // Counts from the start of the test, so it also shows that no other button was clicked on the
    // way.
    EXPECT_EQ(clicks.Clicked(), "ResumeButton ");
}
