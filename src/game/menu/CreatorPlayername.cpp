/*
 * Lets the player enter a name and stores it with a mark that naming has been done. Submit and
 * cancel both set that mark, show the name in the main menu and hide the panel, though a later
 * cancel leaves the name alone.
 */
#include "game/menu/CreatorPlayername.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/menu/MainMenu.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <string>

namespace game {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

void ShowName(const std::string& name) {
    if (MainMenu::Instance && MainMenu::Instance->namePlayerText) MainMenu::Instance->namePlayerText->SetText(name);
}

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace

void CreatorPlayername::OnFirstFrame() {
    // With the mark already set, the panel hides itself on its first frame.
    if (Store().GetString(keys::FirstPlayername) == values::OK) gameObject().SetActive(false);
}

void CreatorPlayername::OnEnable() {
    if (inputField) inputField->SetText(Store().GetString(keys::NamePlayer));
}

void CreatorPlayername::OnSubmit() {
    const std::string name = inputField ? inputField->text() : std::string();
    const std::size_t length = engine::Utf16Length(name);
    // A name of the wrong length changes nothing and leaves the panel open. A null input field
    // counts as an empty name and ends here too.
    if (length < kShortestName || length > kLongestName) return;
    Store().SetString(keys::FirstPlayername, values::OK);
    gameObject().SetActive(false);
    Store().SetString(keys::NamePlayer, name);
    ShowName(name);
    PlayClick();
}

void CreatorPlayername::OnCancel() {
    // An empty mark means no name was ever confirmed, so one is made up.
    if (Store().GetString(keys::FirstPlayername).empty()) {
        const std::string name = "PLAYER#" + std::to_string(engine::Random::Shared().Range(0, 100000));
        Store().SetString(keys::NamePlayer, name);
        ShowName(name);
        Store().SetString(keys::FirstPlayername, values::OK);
    }
    gameObject().SetActive(false);
    PlayClick();
}

}  // namespace game
