/*
 * Keeps the campaign page in step with the profile. Showing the page runs Refresh, which records
 * finished chapters, settles the chosen chapter and stage, repaints every row and ends in
 * ShowStage. The buttons store the new choice and repaint only what it changes. The members
 * currentChapter and currentStage mirror the stored values, so a change to one must be written to
 * the other. HandleDatabase::Instance has to be set before any of this runs, as Database()
 * dereferences it directly.
 */
#include "game/modes/CampaignPage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/menu/CharacterCard.h"
#include "game/modes/ModeWidgets.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"

#include <string>

namespace game {
namespace {

constexpr int kLastStage = HandleDatabase::kStagesPerChapter - 1;
constexpr float kProgressBarWidth = 385.0f;  // a chapter with every stage cleared
constexpr float kProgressBarHeight = 21.5f;
constexpr glm::vec4 kOpenCard{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLockedCard{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }
HandleDatabase& Database() { return *HandleDatabase::Instance; }

bool IsOK(const std::string& flag) { return flag == values::OK; }

}  // namespace

// Counts every cleared flag, gaps included: stages 0, 1 and 3 give 3, while FirstOpenStage gives 2
// for the same chapter.
int CampaignPage::ClearedCount(int idChapter) {
    int cleared = 0;
    for (int stage = 0; stage <= kLastStage; ++stage) cleared += IsOK(Database().ReturnClearStage(idChapter, stage)) ? 1 : 0;
    return cleared;
}

// A full chapter and an untouched one both give 0, so a caller that must tell them apart asks
// ClearedCount as well.
int CampaignPage::FirstOpenStage(int idChapter) {
    for (int stage = 0; stage <= kLastStage; ++stage)
        if (!IsOK(Database().ReturnClearStage(idChapter, stage))) return stage;
    return 0;
}

void CampaignPage::OnEnable() {
    Refresh();
    mode_widgets::SelectPlayForKeys(gameObject());
}

void CampaignPage::Refresh() {
    HandleDatabase& database = Database();
    playerCard->ShowPerson(Store().GetInt(keys::CurrentCharacter));

    const int chapters = static_cast<int>(listChapter.size());
    for (int k = 0; k < chapters; ++k) {
        // Written before the flag is read just below, so a chapter finished in the last match
        // brightens the next card in this same pass. The flag is only ever set here, not taken
        // back.
        if (ClearedCount(k) == HandleDatabase::kStagesPerChapter) database.SetClearChapter(k, values::OK);
        // The last chapter has no card after it, and the first card is never recoloured because
        // nothing comes before it.
        if (k + 1 < chapters)
            listChapter[static_cast<std::size_t>(k + 1)].cardImage->color =
                IsOK(database.ReturnClearChapter(k)) ? kOpenCard : kLockedCard;
    }

    currentChapter = Store().GetInt(keys::CurrentChapter);
    if (currentChapter < 0 || currentChapter >= chapters) {
        engine::Log::Warning("the profile's CurrentChapter " + std::to_string(currentChapter) +
                             " names no chapter; chapter 1 is chosen instead");
        currentChapter = 0;
        // Stored as well as corrected in memory, so the page and the profile agree and the warning
        // does not return at the next showing.
        Store().SetInt(keys::CurrentChapter, currentChapter);
    }
    currentStage = FirstOpenStage(currentChapter);
    Store().SetInt(keys::CurrentStage, currentStage);

    for (int k = 0; k < chapters; ++k) {
        const ChapterEntry& entry = listChapter[static_cast<std::size_t>(k)];
        // Chapter 0 is tested first, which also keeps k - 1 from asking for chapter -1.
        const bool open = k == 0 || IsOK(database.ReturnClearChapter(k - 1));
        entry.button->SetInteractable(open);
        entry.lock->SetActive(!open);
        entry.selectedMarker->SetActive(k == currentChapter);
        const int cleared = ClearedCount(k);
        entry.progressBar->SetSizeDelta(
            {kProgressBarWidth * static_cast<float>(cleared) / static_cast<float>(HandleDatabase::kStagesPerChapter),
             kProgressBarHeight});
        // Multiplying first matters in whole numbers: 3 of 10 gives 300 / 10 = 30, whereas 3 / 10
        // would already be 0. The bar for the same chapter is 115.5 units wide.
        entry.percentText->SetText(std::to_string(cleared * 100 / HandleDatabase::kStagesPerChapter) + "%");
        entry.clearedMark->SetActive(cleared == HandleDatabase::kStagesPerChapter);
    }
    ShowStage();
    mode_widgets::PlayClick();
}

// The id is used without a range check, so it must be an index into listChapter, as the row
// handlers pass. Choosing clears nothing, so progress and locks need no repaint.
void CampaignPage::ButtonSelectChapter(int id) {
    Store().SetInt(keys::CurrentChapter, id);
    currentChapter = id;
    currentStage = FirstOpenStage(id);
    Store().SetInt(keys::CurrentStage, currentStage);
    ShowStage();
    for (std::size_t k = 0; k < listChapter.size(); ++k)
        listChapter[k].selectedMarker->SetActive(static_cast<int>(k) == id);
    mode_widgets::PlayClick();
}

void CampaignPage::ButtonNextStage() {
    // Wraps from the last stage to 0, although ShowStage closes this button there, so a press does
    // not get that far.
    currentStage = currentStage == kLastStage ? 0 : currentStage + 1;
    Store().SetInt(keys::CurrentStage, currentStage);
    ShowStage();
    mode_widgets::PlayClick();
}

void CampaignPage::ButtonPreviosStage() {
    currentStage = currentStage == 0 ? kLastStage : currentStage - 1;
    Store().SetInt(keys::CurrentStage, currentStage);
    ShowStage();
    mode_widgets::PlayClick();
}

void CampaignPage::ShowStage() {
    const HandleDatabase& database = Database();
    stageText->SetText("STAGE " + std::to_string(currentStage + 1));
    const bool cleared = IsOK(database.ReturnClearStage(currentChapter, currentStage));
    // Forward only past a cleared stage, so the first stage not cleared is as far as it goes.
    nextStageButton->SetInteractable(currentStage < kLastStage && cleared);
    previousStageButton->SetInteractable(currentStage > 0);
    stageClearedMark->SetActive(cleared);

    const int firstOpen = FirstOpenStage(currentChapter);
    // Needed because firstOpen is 0 for a full chapter, which alone would light just the first
    // node.
    const bool allCleared = ClearedCount(currentChapter) == HandleDatabase::kStagesPerChapter;
    for (std::size_t stage = 0; stage < stagePath.size(); ++stage) {
        engine::Transform& node = stagePath[stage]->transform();
        const int s = static_cast<int>(stage);
        // The three names must match the children PathNode makes, since the result of Find is used
        // without a test.
        node.Find("Reachable")->gameObject().SetActive(allCleared || s <= firstOpen);
        node.Find("Cleared")->gameObject().SetActive(IsOK(database.ReturnClearStage(currentChapter, s)));
        node.Find("Current")->gameObject().SetActive(s == currentStage);
    }
    enemyCard->ShowEnemy({keys::CampaignRosterName(currentChapter, currentStage), currentStage});

    // Keys that walked onto a stage control that has just closed move on to PLAY, the
    // next thing to press.
    engine::UISystem* ui = engine::UISystem::Current();
    // Has to follow the SetInteractable calls above, because it asks whether the selected control
    // is still open.
    engine::Selectable* selected = ui ? ui->events().selected() : nullptr;
    if (selected && !selected->interactable() && (selected == nextStageButton || selected == previousStageButton))
        mode_widgets::SelectPlayForKeys(gameObject());
}

}  // namespace game
