#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "game/content/characters/HitTables.h"
#include "game/sound/SoundGameplayManager.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace game {
namespace {

constexpr float kWhooshAt = 0.3f;          // normalised time of a strike at which its swing is heard
constexpr float kLongStrike = 0.5f;        // seconds: a strike longer than this ends a forced stop
// Every strike's request, "Attack1" to "Attack19", hashed by the compiler.
constexpr std::array<engine::AnimatorParameterName, 19> kAttackParameters = {
    "Attack1",  "Attack2",  "Attack3",  "Attack4",  "Attack5",  "Attack6",  "Attack7",
    "Attack8",  "Attack9",  "Attack10", "Attack11", "Attack12", "Attack13", "Attack14",
    "Attack15", "Attack16", "Attack17", "Attack18", "Attack19"};

// What playing an attack state does besides the flags.
enum class Also { Nothing, StartCombo1, StartCombo2, SmokeTrail, CountFrames, FlyFastEntry };

// One attack state as the fighter tracks it. While the state plays, its flags are set and
// its damage is the fighter's realDamage; in any other state the flags are clear and the
// whoosh is armed again.
struct AttackState {
    std::string_view state;  // its length known, so telling names apart each frame is cheap
    bool Player::*flag;        // null: the state has none
    bool Player::*whoosh;      // null: the state swings silently
    bool Player::*heavy;       // null: not a heavy attack
    Also also;
    int Player::*frames = nullptr;  // CountFrames: frames spent in the state
};

constexpr std::array<AttackState, 16> kAttackStates = {{
    {"Attack1", &Player::isAttack1, &Player::onceTimeAttact1, nullptr, Also::StartCombo1},
    {"Attack2", &Player::isAttack2, &Player::onceTimeAttact2, nullptr, Also::SmokeTrail},
    {"Attack3", &Player::isAttack3, &Player::onceTimeAttact3, &Player::isHeavyAttack1, Also::Nothing},
    {"Attack4", &Player::isAttack4, &Player::onceTimeAttact4, &Player::isHeavyAttack3, Also::SmokeTrail},
    {"Attack5", nullptr, nullptr, nullptr, Also::SmokeTrail},
    {"Attack6", nullptr, nullptr, nullptr, Also::SmokeTrail},
    {"Attack7", &Player::isAttack7, &Player::onceTimeAttact7, nullptr, Also::CountFrames, &Player::countAttack7},
    {"Attack8", &Player::isAttack8, &Player::onceTimeAttact8, nullptr, Also::CountFrames, &Player::countAttack8},
    {"Attack9", &Player::isAttack9, &Player::onceTimeAttact9, &Player::isHeavyAttack2, Also::CountFrames,
     &Player::countAttack9},
    {"Attack10", &Player::isAttack10, &Player::onceTimeAttact10, &Player::isHeavyAttack4, Also::Nothing},
    {"Attack11", &Player::isAttack11, &Player::onceTimeAttact11, nullptr, Also::CountFrames, &Player::countAttack11},
    {"Attack12", &Player::isAttack12, &Player::onceTimeAttact12, &Player::isHeavyAttack5, Also::CountFrames,
     &Player::countAttack12},
    {"Attack13", &Player::isAttack13, &Player::onceTimeAttact13, nullptr, Also::StartCombo2},
    {"Attack14", &Player::isAttack14, &Player::onceTimeAttact14, nullptr, Also::Nothing},
    {"Attack15", &Player::isAttack15, &Player::onceTimeAttact15, nullptr, Also::Nothing},
    {"FlyFast", nullptr, nullptr, nullptr, Also::FlyFastEntry},
}};

// The heavy flags by heavy index, which picks the close-up marker and the throw.
constexpr std::array<bool Player::*, 5> kHeavyByIndex = {&Player::isHeavyAttack1, &Player::isHeavyAttack2,
                                                         &Player::isHeavyAttack3, &Player::isHeavyAttack4,
                                                         &Player::isHeavyAttack5};

constexpr std::array<bool Player::*, 5> kAirAttacks = {&Player::isAttack7, &Player::isAttack8, &Player::isAttack9,
                                                       &Player::isAttack11, &Player::isAttack12};

// One attack control's chain: three ground strikes, the launch, then the air strikes.
struct Chain {
    Player::TypeCombo type;
    bool Player::*isStart;
    bool Player::*isDoneGround;
    bool Player::*isDoneAir;
    bool Player::*isPressed;
    std::array<const char*, 3> ground;
    std::array<const char*, 3> air;  // null where the chain has no such step
    std::array<int Player::*, 3> airFrames;
    int airLength;
};

constexpr Chain kCombo1{Player::TypeCombo::Combo1,
                        &Player::isStartCombo1,
                        &Player::isDoneComboGround1,
                        &Player::isDoneComboAir1,
                        &Player::isHandleButtonAttack1,
                        {"Attack1", "Attack2", "Attack4"},
                        {"Attack7", "Attack8", "Attack9"},
                        {&Player::countAttack7, &Player::countAttack8, &Player::countAttack9},
                        3};
constexpr Chain kCombo2{Player::TypeCombo::Combo2,
                        &Player::isStartCombo2,
                        &Player::isDoneComboGround2,
                        &Player::isDoneComboAir2,
                        &Player::isHandleButtonAttack2,
                        {"Attack13", "Attack15", "Attack3"},
                        {"Attack11", "Attack12", nullptr},
                        {&Player::countAttack11, &Player::countAttack12, nullptr},
                        2};

void SetAll(engine::Animator& animator, const std::array<const char*, 3>& parameters, bool value) {
    for (const char* parameter : parameters)
        if (parameter) animator.SetBool(parameter, value);
}

// Whether `state` is `prefix` and then one of the numbers `first` to `last`, as "Attack12"
// (read without building a name for each number, since it is asked every frame).
bool IsNumberedState(std::string_view state, std::string_view prefix, int first, int last) {
    if (!state.starts_with(prefix)) return false;
    const std::string_view digits = state.substr(prefix.size());
    if (digits.empty() || digits.front() == '0') return false;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() && number >= first && number <= last;
}

}  // namespace

void Player::TrackAttackStates() {
    const std::string& state = animator->currentStateName();
    // Back in guard the fighter is free again, unless its template keeps it held.
    if (state == "Idle") isAnimationAttack = isForceStopMove;
    const HitTables& hits = Hits();
    for (const AttackState& row : kAttackStates) {
        if (state != row.state) {
            if (row.flag) this->*row.flag = false;
            if (row.heavy) this->*row.heavy = false;
            if (row.whoosh) this->*row.whoosh = true;
            if (row.also == Also::FlyFastEntry) {
                onceTimeFlyFast = true;
                // A dash left before its clip ended it (cut by a blow, the teleport or the
                // main skill) is over: it must not go on steering the body at the opponent.
                isFlyFast = false;
            }
            continue;
        }
        isAnimationAttack = true;
        animator->SetBool(row.state, false);  // one request plays one attack
        if (row.flag) this->*row.flag = true;
        if (row.heavy) this->*row.heavy = true;
        if (const HitTables::Damage* damage = hits.DamageOf(row.state))
            realDamage = damage->units * (damage->base == HitTables::Damage::Base::Attack ? damageAttack : damageSkill);
        if (row.whoosh && this->*row.whoosh && animator->normalisedTime() > kWhooshAt) {
            if (soundPlayer) soundPlayer->PlayWhooshSound();
            this->*row.whoosh = false;
        }
        switch (row.also) {
            case Also::StartCombo1:
                animator->SetBool("IsAttackAir", false);
                typeCombo = TypeCombo::Combo1;
                isStartCombo1 = true;
                break;
            case Also::StartCombo2:
                typeCombo = TypeCombo::Combo2;
                isStartCombo2 = true;
                break;
            case Also::SmokeTrail:
                PlaySmokeTrail();
                break;
            case Also::CountFrames:
                ++(this->*row.frames);
                break;
            case Also::FlyFastEntry:
                if (onceTimeFlyFast) {
                    // A dash starts facing the opponent, out of any jump, with a fresh air chain.
                    if (mainDirection == enemyScript->mainDirection) ChangeMainDirection();
                    isJumpUp = isJumpForward = isJumpBack = false;
                    isFlyFast = true;
                    StopSmokeTrail();
                    countAttack7 = countAttack8 = countAttack9 = countAttack11 = countAttack12 = 0;
                    if (soundPlayer) soundPlayer->PlayJumpSound(0);
                    onceTimeFlyFast = false;
                }
                break;
            case Also::Nothing:
                break;
        }
    }

    if (IsNumberedState(state, "Attack", 1, 15) && animator->currentStateLength() > kLongStrike) isForceStopMove = false;
    if (state == "Defense" || IsNumberedState(state, "Damage", 1, 8)) isAnimationAttack = false;
}

// Back in guard on the ground, both chains start over.
void Player::ResetComboInIdle() {
    if (!IsGrounded() || animator->currentStateName() != "Idle") {
        onceTimeIdle = true;
        return;
    }
    const bool isSpecialQueued = animator->GetBool("FlyFast") || animator->GetBool("Teleport") ||
                                 animator->GetBool("SubSkill1") || animator->GetBool("MainSkill1");
    if (!isSpecialQueued && onceTimeIdle) {
        DisableAllAnimationAttackNotFull();
        onceTimeIdle = false;
    }
    StopEnergyEffect();
    countComboAir = 0;
    countComboGround = 0;
    isCanUseButtonAttack = true;
    isStartCombo1 = false;
    isStartCombo2 = false;
    isDoneComboGround1 = isDoneComboAir1 = isDoneComboGround2 = isDoneComboAir2 = false;
    countAttack7 = countAttack8 = countAttack9 = countAttack11 = countAttack12 = 0;
}

// A press asks for the strike that follows the hits landed so far, and is spent until the
// next hit lands; in the air each strike of the chain plays at most once.
void Player::HandleAttackButtons() {
    for (const Chain* chain : {&kCombo1, &kCombo2}) {
        if (!(this->*chain->isPressed)) continue;
        this->*chain->isPressed = false;

        if (countComboGround == 0 && !isStartCombo1 && !isStartCombo2) {
            typeCombo = chain->type;
            this->*chain->isStart = true;
        }
        if (typeCombo == chain->type && this->*chain->isStart && isCanUseButtonAttack) {
            if (!(this->*chain->isDoneGround)) {
                if (countComboGround == 0 && IsGrounded()) animator->SetBool(chain->ground[0], true);
                else if (countComboGround == 1) animator->SetBool(chain->ground[1], true);
                else if (countComboGround == 2) animator->SetBool(chain->ground[2], true);
            } else if (countComboGround == 3) {
                isFlyFastForComboGround = true;
            }
            isCanUseButtonAttack = false;
        }
        if (!IsGrounded() && this->*chain->isDoneGround && countComboGround >= 4 && !(this->*chain->isDoneAir)) {
            for (int step = 0; step < chain->airLength; ++step)
                if (countComboAir == step && this->*chain->airFrames[step] == 0)
                    animator->SetBool(chain->air[step], true);
        }
    }
}

// The computer queues a whole chain at once; its ground chain goes on past the first strike
// only if that strike landed.
void Player::HandleChainRequests() {
    const auto queue = [this](bool& request, bool isOnGround, const Chain& chosen, const Chain& other,
                              std::array<const char*, 3> Chain::*part) {
        if (!request) return;
        request = false;
        if (IsGrounded() != isOnGround) return;
        SetAll(*animator, chosen.*part, true);
        SetAll(*animator, other.*part, false);
    };
    const auto guard = [this](const Chain& chain) {
        if (!isAI || animator->currentStateName() != chain.ground[0]) return;
        if (statusDetectBoxCollider == StatusDetectBoxCollider::Start) {
            animator->SetBool(chain.ground[1], true);
            animator->SetBool(chain.ground[2], true);
            onceTimeForAI = true;
        }
        if (statusDetectBoxCollider == StatusDetectBoxCollider::End && !isDetectBoxCollier && onceTimeForAI) {
            DisableAllAnimationAttackNotFull();
            onceTimeForAI = false;
        }
    };
    queue(isCombo1Ground, true, kCombo1, kCombo2, &Chain::ground);
    guard(kCombo1);
    queue(isCombo1Air, false, kCombo1, kCombo2, &Chain::air);
    queue(isCombo2Ground, true, kCombo2, kCombo1, &Chain::ground);
    guard(kCombo2);
    queue(isCombo2Air, false, kCombo2, kCombo1, &Chain::air);
}

// The launch that ends a ground chain needs no energy.
void Player::HandleComboLaunch() {
    if (!isFlyFastForComboGround) return;
    isFlyFastForComboGround = false;
    StartFlyFast(false);
}

// A landed strike of this fighter moves its chain on.
void Player::UpdateComboCount() {
    isCanUseButtonAttack = true;
    isDetectBoxCollier = true;
    if (isPlayingFlyFastSkill && animator->currentStateName() == "FlyFast") {
        // A dash from the fly-fast control lands straight into the air chain. The marker is
        // this fighter's own, so it is spent here: a second hit of the same dash counts as an
        // air hit instead of starting the air chain over.
        isPlayingFlyFastSkill = false;
        countComboAir = 0;
        countComboGround = 3;
        isDoneComboGround1 = true;
        isDoneComboGround2 = true;
    }
    if (countComboGround > 3) {
        ++countComboAir;
        if (character == Character::Character6 && animator->currentStateName() == "Attack3") countComboAir = 0;
    } else {
        ++countComboGround;
    }
    if (animator->currentStateName() == "Attack2 Sub") --countComboGround;  // the follow-up hook does not count
    if (countComboGround == 3) (typeCombo == TypeCombo::Combo1 ? isDoneComboGround1 : isDoneComboGround2) = true;
    if (countComboAir == 3 && typeCombo == TypeCombo::Combo1) isDoneComboAir1 = true;
    if (countComboAir == 2 && typeCombo == TypeCombo::Combo2) isDoneComboAir2 = true;
}

void Player::DisableAllAnimationAttackNotFull() {
    for (const char* parameter : {"FlyFast", "StopFlyFast", "Teleport", "StopTeleport"}) animator->SetBool(parameter, false);
    onceTimeLookAt = false;
    isAddForceForFlyFast = false;
    for (const engine::AnimatorParameterName& parameter : kAttackParameters) animator->SetBool(parameter, false);
}

void Player::DisableAllAnimationAttackFull() {
    DisableAllAnimationAttackNotFull();
    animator->SetBool("SubSkill1", false);
    animator->SetBool("MainSkill1", false);
}

int Player::HeavyIndex() const {
    int index = -1;
    for (int i = 0; i < static_cast<int>(kHeavyByIndex.size()); ++i)
        if (this->*kHeavyByIndex[static_cast<std::size_t>(i)]) index = i;
    return index;
}

bool Player::IsInAirAttack() const {
    for (bool Player::*flag : kAirAttacks)
        if (this->*flag) return true;
    return false;
}

bool Player::IsInAttack(std::string_view state) const {
    for (const AttackState& row : kAttackStates)
        if (row.flag && state == row.state) return this->*row.flag;
    return false;
}

}  // namespace game
