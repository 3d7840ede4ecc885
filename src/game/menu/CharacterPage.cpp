#include "game/menu/CharacterPage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/MainMenu.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

constexpr int kRosterSize = 6;
constexpr int kNoTrial = -1;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

}  // namespace

CharacterPage::~CharacterPage() {
    if (Instance == this) Instance = nullptr;
}

void CharacterPage::OnCreate() {
    Instance = this;
    for (CharacterInPage* card : listCharacter) {
        const int id = card->idCharacter;
        if (auto* button = card->gameObject().GetComponent<engine::Button>())
            button->onClick.AddListener([this, id] { SetIDCharacter(id); });
    }
}

void CharacterPage::OnFirstFrame() {
    UpdateCharacterPageUI();
    isDoneStart = true;
}

void CharacterPage::OnEnable() {
    if (isDoneStart) UpdateCharacterPageUI();
}

// A card highlighted without becoming current (a character neither owned nor on trial)
// gives the highlight back as the page goes. Nothing to do while the menu itself goes.
void CharacterPage::OnDisable() {
    if (MainMenu::Instance) UpdateCharacterPageUI();
}

void CharacterPage::SetIDCharacter(int id) {
    // Placeholders are never fighters; a character counts when owned or on trial.
    const bool playable = id >= 0 && id < kRosterSize &&
                          (Store().GetString(keys::CharacterIsOwned(id)) == values::OK ||
                           Store().GetInt(keys::TimeIDTry(id)) != kNoTrial);
    if (playable) Store().SetInt(keys::CurrentCharacter, id);
    idCharacter = id;
    ShowHighlight(id);
    if (MainMenu::Instance) MainMenu::Instance->UpdateMainMenuUI();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

void CharacterPage::UpdateCharacterPageUI() {
    idCharacter = Store().GetInt(keys::CurrentCharacter);
    ShowHighlight(idCharacter);
    for (CharacterInPage* card : listCharacter) card->CheckBuy();
}

void CharacterPage::ShowHighlight(int id) {
    for (CharacterInPage* card : listCharacter)
        if (card->backgroundChoose) card->backgroundChoose->SetActive(card->idCharacter == id);
}

}  // namespace game
