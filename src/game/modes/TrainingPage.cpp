/*
 * Keeps the training match's settings in the preference store and the page's markers in step with
 * them. Showing the page runs Reset, which puts stage, difficulty and opponent back to 0 through
 * the same methods the buttons call, apart from the stage, which it sets directly. Each choice
 * writes its key first and then updates the widgets, so the store is ready whenever PLAY is
 * pressed.
 */
#include "game/modes/TrainingPage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenu.h"
#include "game/modes/ModePagesContent.h"
#include "game/modes/ModeWidgets.h"
#include "game/profile/PrefKeys.h"

#include <string>

namespace game {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

void ShowPortrait(engine::RawImage& image, engine::Text& name, int character) {
    const auto& portraits = MainMenu::Instance->listRenderTextureAvatar;
    // An id outside the portrait list clears the picture instead of reading past the list.
    const bool known = character >= 0 && character < static_cast<int>(portraits.size());
    image.texture = known ? portraits[static_cast<std::size_t>(character)].get() : nullptr;
    name.SetText("CHARACTER #" + std::to_string(character + 1));
}

// Switches the whole row of markers, so the earlier choice goes dark without being remembered.
void MarkChosen(const std::vector<TrainingChoice>& choices, int chosen) {
    for (std::size_t k = 0; k < choices.size(); ++k) choices[k].selectedMarker->SetActive(static_cast<int>(k) == chosen);
}

}  // namespace

void TrainingPage::OnEnable() {
    Reset();
    mode_widgets::SelectPlayForKeys(gameObject());
}

void TrainingPage::Reset() {
    Store().SetInt(keys::CurrentMap, 0);
    idStage = 0;
    ButtonSelectLevelAI(0);
    ShowStage();
    ShowPortrait(*playerPortrait, *playerName, Store().GetInt(keys::CurrentCharacter));
    ButtonSelectEnemy(0);
    mode_widgets::PlayClick();
}

void TrainingPage::ButtonSelectLevelAI(int id) {
    Store().SetInt(keys::LevelAI, id);
    MarkChosen(listButtonLevel, id);
    mode_widgets::PlayClick();
}

void TrainingPage::ButtonSelectEnemy(int value) {
    Store().SetInt(keys::IDEnemyTraining, value);
    idEnemy = value;
    ShowPortrait(*enemyPortrait, *enemyName, value);
    MarkChosen(listEnemy, idEnemy);
    mode_widgets::PlayClick();
}

void TrainingPage::ButtonSelectStage() {
    // Steps on and wraps at the end: with three pictures the ids run 0, 1, 2, 0.
    idStage = idStage + 1 >= static_cast<int>(listStageSprite.size()) ? 0 : idStage + 1;
    Store().SetInt(keys::CurrentMap, idStage);
    ShowStage();
    mode_widgets::PlayClick();
}

void TrainingPage::ShowStage() {
    for (std::size_t k = 0; k < listStageSprite.size(); ++k) listStageSprite[k]->SetActive(static_cast<int>(k) == idStage);
    stageText->SetText("STAGE #" + std::to_string(idStage + 1));
    // The pictures are built from this same list, so idStage is a valid index in both.
    stageName->SetText(ModePagesContentKind().Get().stages[static_cast<std::size_t>(idStage)].name);
}

}  // namespace game
