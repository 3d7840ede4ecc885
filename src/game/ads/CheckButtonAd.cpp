/*
 * Polls the stored advert flag and the roster to decide whether a button can be pressed, its
 * colour and its label. The first frame finds missing widgets, draws once and, for a character
 * button, hooks up the click; after that a timer repeats the drawing. A click stores the wanted
 * character and asks AdManager for the advert. The preference store links the steps: the advert
 * flag, each trial's start and the requested character all pass through it.
 */
#include "game/ads/CheckButtonAd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ads/AdManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Roster.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <cstdlib>

namespace game {
namespace {

constexpr float kRefreshSeconds = 0.2f;
constexpr int kDefaultTrialSeconds = 120;
constexpr glm::vec4 kUnavailable{0.45f, 0.45f, 0.5f, 1.0f};

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
bool AdvertLoaded() { return Store().GetString(keys::RequestRewardAds) == values::OK; }

// Null when the node has no child at this index; callers accept that by testing each widget before
// use.
template <class T>
T* ChildComponent(engine::Transform& node, int index) {
    engine::Transform* child = node.GetChild(index);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

std::string TrialCountdown(int seconds) {
    const int rest = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void CheckButtonAd::OnFirstFrame() {
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (type == Type::Normal) {
        Refresh();
        return;
    }
    if (!statusRewardAd) statusRewardAd = ChildComponent<engine::UIImage>(transform(), 0);
    if (!statusRewardText)
        if (engine::Transform* face = transform().GetChild(0)) statusRewardText = ChildComponent<engine::Text>(*face, 0);
    // The widgets are looked up first because ShowTryState paints them. The click is attached only
    // when this first call returns true, so a card that starts out owned or for gems only gets no
    // listener here.
    if (ShowTryState() && button) button->onClick.AddListener([this] { ButtonTry(id); });
}

// Five times a second, whatever the frame rate.
void CheckButtonAd::OnFrame() {
    time += engine::Time::Delta();
    if (time <= kRefreshSeconds) return;
    time = 0.0f;
    Refresh();
}

void CheckButtonAd::Refresh() {
    if (type == Type::Character) {
        ShowTryState();
        return;
    }
    if (button) button->SetInteractable(AdvertLoaded());
    if (statusRewardAd) statusRewardAd->color = AdvertLoaded() ? greenColor : redColor;
}

void CheckButtonAd::Say(const std::string& text) {
    if (statusRewardText) statusRewardText->SetText(text);
}

void CheckButtonAd::ShowUnavailable() {
    if (button) button->SetInteractable(false);
    if (statusRewardAd) statusRewardAd->color = MainMenu::Instance ? MainMenu::Instance->unavailableColor : kUnavailable;
}

bool CheckButtonAd::ShowTryState() {
    if (!roster::IsCharacter(id)) {
        ShowUnavailable();
        Say("TRY");
        return false;
    }
    if (roster::IsOwned(id)) {
        if (button) button->SetInteractable(false);
        if (statusRewardAd) statusRewardAd->gameObject().SetActive(false);
        Say("OWNED");
        return false;
    }
    if (statusRewardAd) statusRewardAd->gameObject().SetActive(true);
    if (roster::IsGemsOnly(id)) {
        ShowUnavailable();
        Say("TRY");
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
        Say("TRY");
        return true;
    }
    // A trial runs: its time left, or, once it is over, the button is free again (the next
    // refresh settles whether an advert can start another).
    const int trialSeconds = MainMenu::Instance ? MainMenu::Instance->maxTimeTry : kDefaultTrialSeconds;
    const int now = NowSecondsOfDay();
    // With a start of 1000 and 120 seconds, a now of 1055 leaves 65 and shows "1:05"; at 1120 the
    // difference is no longer below 120 and the trial is over.
    if (std::abs(now - start) < trialSeconds) {
        ShowUnavailable();
        Say(TrialCountdown(start + trialSeconds - now));
    } else {
        // Clearing the start sends the next refresh through the no-trial branch above, which
        // enables the button if an advert is loaded.
        Store().SetInt(keys::TimeIDTry(id), roster::kNoTrial);
        if (!AdvertLoaded()) ShowUnavailable();
        Say("TRY");
    }
    return true;
}

void CheckButtonAd::ButtonTry(int idCharacter) {
    // Both values are stored before the advert is requested, so they are in place even if its
    // reward comes during that call.
    Store().SetInt(keys::IDCharacterTry, idCharacter);
    Store().SetInt(keys::VideoAdRewarded, 2);
    if (AdManager::Instance) AdManager::Instance->ShowRewardAdNormal();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
