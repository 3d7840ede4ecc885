/*
 * Shows the rewards of each group, four rows apiece, and pays them out. Cleared stages and rounds
 * come from the profile database, as does the record of claimed rewards; nothing is cached here
 * except which group is shown. A reward's id is 4 * group + row, and the refresh, the badge count
 * and the payout all rely on that numbering. Enabling the page refreshes all groups and then picks
 * one to show, and a claim refreshes them again.
 */
#include "game/menu/RewardPage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/ResultPurchase.h"
#include "game/menu/ShopPrices.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Part of the id numbering, so changing it would make stored claims refer to other rewards.
constexpr int kRows = 4;
constexpr int kStages = 10;
// Rows 0 and 1 are the chapter's stage indices 4 and 9, rows 2 and 3 the league's round
// indices 2 and 5; each row's target is what its count is out of.
constexpr int kStageOfRow[] = {4, 9};
constexpr int kRoundOfRow[] = {2, 5};
constexpr int kTargetOfRow[] = {5, 10, 1, 1};

// The database must be registered before the page is enabled or a reward is claimed.
HandleDatabase& Database() { return *HandleDatabase::Instance; }

}  // namespace

// Opens on the first group with something to claim, or on the current character's group when there
// is none.
void RewardPage::OnEnable() {
    UpdateRewardPageUI();
    int chosen = -1;
    for (int group = 0; group < static_cast<int>(listContent.size()) && chosen < 0; ++group)
        if (Claimable(group) > 0) chosen = group;
    ShowGroup(chosen >= 0 ? chosen : engine::PreferenceStore::Current().GetInt(keys::CurrentCharacter));
}

bool RewardPage::ConditionMet(int group, int row) const {
    if (row < 2) return Database().ReturnClearStage(group, kStageOfRow[row]) == values::OK;
    return Database().ReturnClearRound(group, kRoundOfRow[row - 2]) == values::OK;
}

// Stage rows count the cleared stages among all ten and cap the count at the row's target: seven
// cleared reads 5/5 in row 0 and 7/10 in row 1. Round rows are simply 0 or 1.
int RewardPage::Progress(int group, int row) const {
    if (row >= 2) return ConditionMet(group, row) ? 1 : 0;
    int cleared = 0;
    for (int stage = 0; stage < kStages; ++stage) cleared += Database().ReturnClearStage(group, stage) == values::OK;
    return std::min(cleared, kTargetOfRow[row]);
}

// Counts rows whose condition is met and whose stored record is still empty, which is how an
// unclaimed reward reads.
int RewardPage::Claimable(int group) const {
    int count = 0;
    for (int row = 0; row < kRows; ++row)
        count += ConditionMet(group, row) && Database().ReturnReward(kRows * group + row).empty();
    return count;
}

void RewardPage::UpdateRewardPageUI() {
    for (int group = 0; group < static_cast<int>(listContent.size()); ++group) {
        RewardGroupView& view = listContent[static_cast<std::size_t>(group)];
        for (int row = 0; row < kRows; ++row) {
            RewardRowView& rowView = view.rows[static_cast<std::size_t>(row)];
            const int id = kRows * group + row;
            // The refresh runs many times over the same buttons, so old listeners go first;
            // otherwise one press would claim several times. Listeners added elsewhere are dropped
            // here too.
            rowView.claimButton->onClick.RemoveAllListeners();
            rowView.claimButton->onClick.AddListener([this, id] { ButtonClaimReward(id); });
            const bool claimed = !Database().ReturnReward(id).empty();
            // A claimed reward counts as earned whatever the condition now says, so its row keeps
            // the claimed look.
            const bool earned = claimed || ConditionMet(group, row);
            const int count = Progress(group, row);
            const int target = kTargetOfRow[row];
            rowView.background->color = earned ? lightBackground : normalBackground;
            rowView.claimArea->SetActive(earned);
            rowView.progressArea->SetActive(!earned);
            rowView.claimButton->SetInteractable(earned && !claimed);
            rowView.claimText->SetText(claimed ? "CLAIMED" : "CLAIM");
            // The cast keeps the division from truncating: 3 of 5 gives 0.6 of the bar's width,
            // where integers would give 0.
            rowView.progressBar->SetSizeDelta(
                {kBarWidth * std::clamp(static_cast<float>(count) / target, 0.0f, 1.0f), kBarHeight});
            rowView.progressText->SetText(std::to_string(count) + "/" + std::to_string(target));
        }
        const int claimable = Claimable(group);
        if (view.chipBadge) view.chipBadge->SetActive(claimable > 0);
        if (view.chipBadgeText) view.chipBadgeText->SetText(std::to_string(claimable));
    }
}

void RewardPage::ShowGroup(int group) {
    // With no groups the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (listContent.empty()) return;
    shownGroup_ = std::clamp(group, 0, static_cast<int>(listContent.size()) - 1);
    for (int i = 0; i < static_cast<int>(listContent.size()); ++i) {
        const RewardGroupView& view = listContent[static_cast<std::size_t>(i)];
        view.root->SetActive(i == shownGroup_);
        if (view.chipHighlight) view.chipHighlight->SetActive(i == shownGroup_);
    }
}

// Pays once: a reward already claimed, or not yet earned, pays nothing if asked again.
void RewardPage::ButtonClaimReward(int idReward) {
    // Undoes the numbering: id 11 is group 2, row 3.
    const int group = idReward / kRows;
    const int row = idReward % kRows;
    // The range tests come first, so an id outside the list never reaches the database.
    const bool payable = idReward >= 0 && group < static_cast<int>(listContent.size()) &&
                         Database().ReturnReward(idReward).empty() && ConditionMet(group, row);
    if (payable) {
        engine::PreferenceStore& store = engine::PreferenceStore::Current();
        const Price& reward = GetShopPrices().reward;
        Database().SetReward(idReward, values::OK);
        // Four rows a group is an even number, so an odd id means row 1 or 3 in every group: those
        // pay gems, rows 0 and 2 gold.
        const bool gems = idReward % 2 == 1;
        if (gems) store.SetInt(keys::Gem, SaturatingAdd(store.GetInt(keys::Gem), reward.gems));
        else store.SetInt(keys::Money, SaturatingAdd(store.GetInt(keys::Money), reward.gold));
        if (ResultPurchase::Instance) {
            ResultPurchase::Instance->SetName(gems ? GemName(reward.gems) : GoldName(reward.gold));
            ResultPurchase::Instance->Show(gems ? Currency::Gems : Currency::Gold);
        }
    }
    // Runs for a refused claim as well, so the page and the menu show the stored state again after
    // any press.
    if (MainMenu::Instance) MainMenu::Instance->UpdateMainMenuUI();
    UpdateRewardPageUI();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace game
