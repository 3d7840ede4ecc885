#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace game {
namespace {

using engine::Input;
using engine::Key;

using Request = void (Player::*)();

// The person's attack and skill keys ask exactly what the on-screen taps ask.
constexpr std::array<std::pair<Key, Request>, 5> kAttackKeys = {{
    {Key::H, &Player::ButtonAttack1},
    {Key::J, &Player::ButtonAttack2},
    {Key::N, &Player::ButtonSubSkill},
    {Key::Y, &Player::ButtonFlyFast},
    {Key::F, &Player::ButtonTeleport},
}};

// Sets the parameters of the whole test chain at once, as the controller expects them.
constexpr std::array<const char*, 6> kTestChainParameters = {"Attack14", "IsAttackAir", "Attack1",
                                                            "Attack13", "Attack2", "Attack4"};

bool HasInput() { return Input::Exists(); }

}  // namespace

void Player::ReadMainSkillKey() {
    if (type != Type::Player || !HasInput()) return;
    if (Input::Current().KeyPressed(Key::M)) ButtonMainSkill();
}

// A held key holds the walk or the charge just as a finger on its control does, and its
// release lets go the same way.
void Player::ReadMovementKeys() {
    if (type != Type::Player || !HasInput()) return;
    const Input& input = Input::Current();
    const auto hold = [&input, this](Key key, Request down, Request up) {
        if (input.KeyHeld(key)) (this->*down)();
        if (input.KeyReleased(key)) (this->*up)();
    };
    hold(Key::D, &Player::OnPointerDownMoveForward, &Player::OnPointerUpMoveForward);
    hold(Key::A, &Player::OnPointerDownMoveBack, &Player::OnPointerUpMoveBack);
    hold(Key::E, &Player::OnPointerDownEnergy, &Player::OnPointerUpEnergy);
    if (input.KeyPressed(Key::Space) || input.KeyPressed(Key::W)) ButtonJump();
}

void Player::ReadAttackKeys() {
    if (!HasInput()) return;
    if (type == Type::Enemy) {
        ReadOpponentTestKeys();
        return;
    }
    const Input& input = Input::Current();
    for (const auto& [key, request] : kAttackKeys)
        if (input.KeyPressed(key)) (this->*request)();
    if (input.KeyPressed(Key::I))
        for (const char* parameter : kTestChainParameters) animator->SetBool(parameter, true);
}

// Test keys for the opponent: its special moves at once, without energy.
void Player::ReadOpponentTestKeys() {
    const Input& input = Input::Current();
    if (input.KeyPressed(Key::Digit1)) isMainSkill = true;
    if (input.KeyPressed(Key::Digit2)) StartFlyFast(true);
    if (input.KeyPressed(Key::Digit3)) animator->SetBool("SubSkill1", true);
    if (input.KeyPressed(Key::Digit4)) {
        animator->SetBool("Teleport", true);
        animator->SetBool("StopTeleport", false);
        StopTask(testTeleportTask);
        testTeleportTask = StartTask(HandleTestTeleportEnd());
    }
}

// Nothing moves a vanished fighter yet, so nothing would end its vanish: once the vanish
// has played, the fighter comes back where it stood with the teleport's strike, and a
// request that could not start a vanish within a second is dropped. The key never leaves
// the fighter stuck in "Teleport".
engine::Task Player::HandleTestTeleportEnd() {
    constexpr double kStartWithin = 1.0;  // game seconds
    for (double waited = 0.0; animator->currentStateName() != "Teleport"; waited += engine::Time::Delta()) {
        if (waited > kStartWithin) {
            animator->SetBool("Teleport", false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    while (animator->currentStateName() == "Teleport" && animator->normalisedTime() < 1.0f)
        co_await engine::NextFrame{};
    if (animator->currentStateName() == "Teleport") animator->SetBool("StopTeleport", true);
}

}  // namespace game
