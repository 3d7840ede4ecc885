/*
 * Drives the panel that announces what was received: callers reach it through Instance, set the
 * name, then show it with the matching picture.
 */
#include "game/menu/ResultPurchase.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundManager.h"

namespace game {

ResultPurchase::~ResultPurchase() {
    // A newer panel may have registered since, and its registration must survive.
    if (Instance == this) Instance = nullptr;
}

void ResultPurchase::OnCreate() {
    Instance = this;
    gameObject().SetActive(false);
}

void ResultPurchase::SetName(const std::string& name) {
    if (nameText) nameText->SetText("\"" + name + "\"");
}

void ResultPurchase::Show(Currency received) {
    if (goldPicture) goldPicture->SetActive(received == Currency::Gold);
    if (gemPicture) gemPicture->SetActive(received == Currency::Gems);
    gameObject().SetActive(true);
    if (SoundManager::Instance) SoundManager::Instance->PlaySoundCoin();
}

}  // namespace game
