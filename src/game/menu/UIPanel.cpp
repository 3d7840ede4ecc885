#include "game/menu/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/sound/SoundManager.h"

namespace game {

void UIPanel::ClosePanel() {
    if (isNormalTimeScale && engine::Time::TimeScale() != 1.0f) engine::Time::SetTimeScale(1.0f);
    gameObject().SetActive(false);
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
