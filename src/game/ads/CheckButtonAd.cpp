#include "game/ads/CheckButtonAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuAdverts.h"
#include "game/menu/Roster.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <cstdlib>
#include <string>

namespace game {
namespace {

constexpr float kRefreshSeconds = 0.2f;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
bool AdvertLoaded() { return Store().GetString(keys::RequestRewardAds) == values::OK; }

std::string Countdown(int seconds) {
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace

void CheckButtonAd::OnFirstFrame() {
    if (type != Type::Character) return;
    if (ShowTryState() && button) button->onClick.AddListener([this] { ButtonTry(id); });
}

void CheckButtonAd::OnFrame() {
    time += engine::Time::Delta();
    if (time <= kRefreshSeconds) return;
    time = 0.0f;
    if (type == Type::Character) {
        ShowTryState();
        return;
    }
    if (button) button->SetInteractable(AdvertLoaded());
    if (statusRewardAd) statusRewardAd->color = AdvertLoaded() ? greenColor : redColor;
}

void CheckButtonAd::ShowUnavailable() {
    if (button) button->SetInteractable(false);
    if (statusRewardAd && MainMenu::Instance) statusRewardAd->color = MainMenu::Instance->unavailableColor;
}

bool CheckButtonAd::ShowTryState() {
    const auto say = [this](std::string text) {
        if (statusRewardText) statusRewardText->SetText(std::move(text));
    };
    if (statusRewardAd) statusRewardAd->gameObject().SetActive(true);
    if (!roster::IsCharacter(id)) {
        ShowUnavailable();
        say("TRY");
        return false;
    }
    if (roster::IsOwned(id)) {
        if (button) button->SetInteractable(false);
        if (statusRewardAd) statusRewardAd->gameObject().SetActive(false);
        say("OWNED");
        return false;
    }
    if (roster::IsGemsOnly(id)) {
        ShowUnavailable();
        say("TRY");
        return false;
    }
    const int start = Store().GetInt(keys::TimeIDTry(id));
    if (start == roster::kNoTrial) {
        if (AdvertLoaded()) {
            if (button) button->SetInteractable(true);
            if (statusRewardAd && MainMenu::Instance) statusRewardAd->color = MainMenu::Instance->tryButtonColor;
        } else {
            ShowUnavailable();
        }
        say("TRY");
        return true;
    }
    const int trialSeconds = MainMenu::Instance ? MainMenu::Instance->maxTimeTry : 120;
    const int now = NowSecondsOfDay();
    if (std::abs(now - start) < trialSeconds) {
        ShowUnavailable();
        say(Countdown(start + trialSeconds - now));
    } else {
        // Over: the next refresh settles whether an advert can start another.
        Store().SetInt(keys::TimeIDTry(id), roster::kNoTrial);
        say("TRY");
    }
    return true;
}

void CheckButtonAd::ButtonTry(int idCharacter) {
    Store().SetInt(keys::IDCharacterTry, idCharacter);
    Store().SetInt(keys::VideoAdRewarded, 2);
    menu_adverts::ShowRewardAd();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
