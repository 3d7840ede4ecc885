#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "game/fighter/FightKeys.h"

#include <array>
#include <utility>

namespace game {
namespace {

using engine::Input;
using engine::Key;

using Request = void (Player::*)();

// The person's attack and skill keys ask exactly what the on-screen taps ask.
constexpr std::array<std::pair<FightAction, Request>, 5> kAttackKeys = {{
    {FightAction::Attack1, &Player::ButtonAttack1},
    {FightAction::Attack2, &Player::ButtonAttack2},
    {FightAction::SubSkill, &Player::ButtonSubSkill},
    {FightAction::FlyFast, &Player::ButtonFlyFast},
    {FightAction::Teleport, &Player::ButtonTeleport},
}};

Key KeyOf(FightAction action) { return FightKeyOf(action).key; }

// Sets the parameters of the whole test chain at once, as the controller expects them.
constexpr std::array<const char*, 6> kTestChainParameters = {"Attack14", "IsAttackAir", "Attack1",
                                                            "Attack13", "Attack2", "Attack4"};

bool HasInput() { return Input::Exists(); }

}  // namespace

void Player::ReadMainSkillKey() {
    if (type != Type::Player || !HasInput()) return;
    if (Input::Current().KeyPressed(KeyOf(FightAction::MainSkill))) ButtonMainSkill();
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
    hold(KeyOf(FightAction::WalkRight), &Player::OnPointerDownMoveForward, &Player::OnPointerUpMoveForward);
    hold(KeyOf(FightAction::WalkLeft), &Player::OnPointerDownMoveBack, &Player::OnPointerUpMoveBack);
    hold(KeyOf(FightAction::Charge), &Player::OnPointerDownEnergy, &Player::OnPointerUpEnergy);
    const FightKey& jump = FightKeyOf(FightAction::Jump);
    if (input.KeyPressed(jump.key) || input.KeyPressed(jump.alternative)) ButtonJump();
}

void Player::ReadAttackKeys() {
    if (!HasInput()) return;
    if (type == Type::Enemy) {
        ReadOpponentTestKeys();
        return;
    }
    const Input& input = Input::Current();
    for (const auto& [action, request] : kAttackKeys)
        if (input.KeyPressed(KeyOf(action))) (this->*request)();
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
    }
}

}  // namespace game
