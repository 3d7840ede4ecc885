#include "game/ads/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/match/GameManager.h"
#include "game/menu/CharacterPage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/ShopPrices.h"
#include "game/menu/Roster.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"

#include <string>

namespace game {
namespace {

constexpr double kRewardDelay = 1.0;  // game seconds from the reward to its payment

// What "VideoAdRewarded" says the next reward pays.
enum Reward { Gold = 0, DoubleMatchReward = 1, Trial = 2 };

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

}  // namespace

engine::Task AdManager::HandleReward() {
    co_await engine::WaitSeconds{kRewardDelay};
    const int reward = Store().GetInt(keys::VideoAdRewarded);
    switch (reward) {
        case Gold:
            Store().SetInt(keys::Money, SaturatingAdd(Store().GetInt(keys::Money), GetShopPrices().advertGold));
            if (MainMenu::Instance) MainMenu::Instance->UpdateMainMenuUI();
            RequestRewardAdNormal();
            break;
        case DoubleMatchReward:
            // The next rewarded advert waits for the next scene's start.
            if (GameManager::Instance) GameManager::Instance->HandleWathAdsToClaimX2();
            break;
        case Trial: PayTrial(); break;
        default: engine::Log::Warning("a rewarded advert was watched for reward " + std::to_string(reward) + ", which pays nothing");
    }
}

// The trial starts now by the time of day, and the tried character fights from now on.
void AdManager::PayTrial() {
    const int character = Store().GetInt(keys::IDCharacterTry);
    if (!roster::IsCharacter(character)) {
        engine::Log::Error("a trial was earned for character " + std::to_string(character) +
                           ", which does not exist: no trial starts");
        return;
    }
    Store().SetInt(keys::TimeIDTry(character), NowSecondsOfDay());
    Store().SetInt(keys::IDItemReward, character);
    Store().SetInt(keys::CurrentCharacter, character);
    if (CharacterPage::Instance) CharacterPage::Instance->UpdateCharacterPageUI();
    RequestRewardAdNormal();
}

void AdManager::StartPause() { StartTask(HandlePause()); }

// The pace in force before the pause comes back after it (a match's own, not the menu's).
engine::Task AdManager::HandlePause() {
    const float resume = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    engine::Log::Info("Inside PauseGame()");
    while (isPaused) co_await engine::NextFrame{};
    engine::Time::SetTimeScale(resume);
    engine::Log::Info("Done with my pause");
}

}  // namespace game
