#include "game/menu/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/GameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

void UIPanel::ClosePanel() {
    // In a match time resumes at the match's own pace, not at the menus' 1.
    const float resumed = GameManager::Instance ? GameManager::Instance->timeScale : 1.0f;
    if (isNormalTimeScale && engine::Time::TimeScale() != resumed) engine::Time::SetTimeScale(resumed);
    gameObject().SetActive(false);
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
