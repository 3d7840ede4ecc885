#include "game/menu/CharacterPage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/Roster.h"
#include "game/sound/SoundManager.h"

namespace game {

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
    if (roster::IsOwned(id) || roster::IsOnTrial(id)) engine::PreferenceStore::Current().SetInt(keys::CurrentCharacter, id);
    idCharacter = id;
    ShowHighlight(id);
    if (MainMenu::Instance) MainMenu::Instance->UpdateMainMenuUI();
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

void CharacterPage::UpdateCharacterPageUI() {
    idCharacter = engine::PreferenceStore::Current().GetInt(keys::CurrentCharacter);
    ShowHighlight(idCharacter);
    for (CharacterInPage* card : listCharacter) card->CheckBuy();
}

void CharacterPage::ShowHighlight(int id) {
    for (CharacterInPage* card : listCharacter)
        if (card->backgroundChoose) card->backgroundChoose->SetActive(card->idCharacter == id);
}

}  // namespace game
