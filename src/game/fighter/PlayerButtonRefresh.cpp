#include "game/fighter/Player.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/match/GameManager.h"
#include "game/sound/SoundGameplayManager.h"

namespace game {
namespace {

engine::GameObject* Child(engine::GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

void SetActiveIfPresent(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// A special-move control: child 0 is the gauge, whose child 2 is the fill; the gauge's
// child 1 and the control's child 2 are shown while the gauge is full. The gauge is held at
// exactly 100 once full, and the first time it fills the ready chime plays.
void RefreshSpecial(engine::GameObject* control, float& gauge, float& shown, bool& isChimeArmed,
                    SoundGameplayManager* sound) {
    if (gauge == shown) return;
    engine::GameObject* meter = Child(control, 0);
    if (engine::GameObject* fill = Child(meter, 2))
        if (auto* image = fill->GetComponent<engine::UIImage>()) image->SetFillAmount(gauge / Player::kFullGauge);
    const bool isFull = Player::IsGaugeFull(gauge);
    if (isFull) gauge = Player::kFullGauge;
    SetActiveIfPresent(Child(meter, 1), isFull);
    SetActiveIfPresent(Child(control, 2), isFull);
    if (!isFull) {
        isChimeArmed = true;
    } else if (isChimeArmed) {
        if (sound) sound->PlayActiveSkillSound();
        isChimeArmed = false;
    }
    shown = gauge;
}

}  // namespace

void Player::RefreshButtons() {
    if (type != Type::Player || !GameManager::Instance) return;
    const GameManager& match = *GameManager::Instance;
    RefreshSpecial(match.flyFastButton, energyFlyFast, tempEnergyFlyFast, onceTimeButton1, soundPlayer);
    RefreshSpecial(match.teleportButton, energyTeleport, tempEnergyTeleport, onceTimeButton2, soundPlayer);
    RefreshSpecial(match.subSkillButton, energySubSkill, tempEnergySubSkill, onceTimeButton3, soundPlayer);
    RefreshSpecial(match.mainSkillButton, energyMainSkill, tempEnergyMainSkill, onceTimeButton4, soundPlayer);
    SetActiveIfPresent(attack1Button, !(isDoneComboGround1 && isDoneComboAir1));
    SetActiveIfPresent(attack2Button, !(isDoneComboGround2 && isDoneComboAir2));
}

}  // namespace game
