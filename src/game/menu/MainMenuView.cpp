/*
 * Puts the profile's stored state on the menu's objects and switches between tabs and modes.
 * UpdateMainMenuUI settles which character is current and shows its portrait and model, then
 * RefreshSummary fills the summary panel and has RefreshSlots draw the equipment; FillLabels and
 * ShowChosenMode finish the pass. Tab buttons all go through ShowTab, while a mode button stores
 * its choice for OnClickConfirmMode to read later. The preference store is what these methods
 * share, so a value has to be written there before the method that shows it runs.
 */
#include "game/menu/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr float kExpBarWidth = 215.0f;
constexpr float kExpBarHeight = 18.0f;
constexpr float kStatBarWidth = 240.0f;
constexpr float kStatBarHeight = 14.0f;
constexpr float kHPScale = 700.0f;     // an HP total this high fills its bar
constexpr float kOtherScale = 350.0f;  // likewise Attack, Defense and Skill

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

// The division is done in floats, so 350 of 700 gives 0.5 rather than 0. The clamp keeps a bar
// inside its frame: 875 of 700 would be 1.25 and counts as 1.
float Share(int value, float whole) { return std::clamp(static_cast<float>(value) / whole, 0.0f, 1.0f); }

void SetBar(engine::RectTransform* bar, float width, float height) {
    if (bar) bar->SetSizeDelta({width, height});
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// The highlight of a tab or mode button is its first child.
void ShowHighlight(engine::GameObject* button, bool shown) {
    // The child count is tested first because a button without children has nothing at index 0 to
    // switch.
    if (button && button->transform().childCount() > 0) button->transform().GetChild(0)->gameObject().SetActive(shown);
}

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

}  // namespace

// An unknown number gives an empty view, which ShowChosenMode takes as the sign to change nothing.
std::string_view TypeGameOf(int idTypeGame) {
    switch (idTypeGame) {
        case 0: return values::Rank;
        case 1: return values::FightWithFriend;
        case 2: return values::Campaign;
        case 3: return values::League;
        case 4: return values::Training;
        default: return {};
    }
}

void MainMenu::UpdateMainMenuUI() {
    int id = Store().GetInt(keys::CurrentCharacter);
    if (id < 0 || id >= static_cast<int>(listCharacterGO.size())) {
        // An id outside the list would index past listCharacterGO below. The corrected id is
        // written back too, so later readers of the key agree with what is shown. Ids count from
        // 0, hence "character 1" for id 0.
        engine::Log::Warning("the profile's CurrentCharacter " + std::to_string(id) +
                             " names no character; character 1 is chosen instead");
        id = 0;
        Store().SetInt(keys::CurrentCharacter, id);
    }
    // The portraits are checked against their own list's length, so a character without one leaves
    // the previous picture in place.
    if (id < static_cast<int>(listRenderTextureAvatar.size()) && groupInformation.portrait)
        groupInformation.portrait->texture = listRenderTextureAvatar[static_cast<std::size_t>(id)].get();
    SetText(groupInformation.title, "CHARACTER #" + std::to_string(id + 1));
    // Models are swapped only when the id differs from the one last shown; a refresh for any other
    // reason leaves the current model alone.
    if (id != tempIDCharacter) {
        for (engine::GameObject* model : listCharacterGO)
            if (model) model->SetActive(false);
        // This is a reference into the list, so a model built here is kept there and the next
        // visit to the character reuses it.
        engine::GameObject*& shown = listCharacterGO[static_cast<std::size_t>(id)];
        if (!shown) shown = &buildCharacterModel(id);
        shown->SetActive(true);
        tempIDCharacter = id;
    }
    RefreshSummary(id);
    FillLabels();
    ShowChosenMode(Store().GetInt(keys::IDTypeGame));
}

void MainMenu::RefreshSummary(int idCharacter) {
    HandleDatabase& database = *HandleDatabase::Instance;
    const int exp = database.ReturnCurrentExp(idCharacter);
    const int level = database.ReturnLevel(idCharacter);
    const int maxExp = HandleDatabase::ReturnMaxExpByLevel(level);
    // With 30 of 120 experience the share is 0.25 and the bar is 53.75 wide.
    SetBar(groupInformation.expBar, kExpBarWidth * Share(exp, static_cast<float>(maxExp)), kExpBarHeight);
    SetText(groupInformation.expText, std::to_string(exp) + "/" + std::to_string(maxExp));
    // Levels count from 0 in the database and from 1 on the screen.
    SetText(groupInformation.levelText, "LV." + std::to_string(level + 1));
    SetText(groupInformation.cpText, std::to_string(database.ReturnCP(idCharacter)) + " CP");

    RefreshSlots(idCharacter);
    // The table below reads the extras, so they have to be set for this character first.
    database.SetExtrasFromEquipment(idCharacter);

    // The loop pairs these rows with groupInformation.stats by index, so both must keep the order
    // HP, Attack, Defense, Skill, and stats may not outgrow this table.
    const struct {
        int base;
        int extra;
        float scale;
    } rows[] = {
        {database.ReturnHP(idCharacter), database.ReturnExtraHP(idCharacter), kHPScale},
        {database.ReturnAttack(idCharacter), database.ReturnExtraAttack(idCharacter), kOtherScale},
        {database.ReturnDefense(idCharacter), database.ReturnExtraDefense(idCharacter), kOtherScale},
        {database.ReturnSkill(idCharacter), database.ReturnExtraSkill(idCharacter), kOtherScale},
    };
    for (std::size_t i = 0; i < groupInformation.stats.size(); ++i) {
        const StatRowView& row = groupInformation.stats[i];
        const int total = rows[i].base + rows[i].extra;
        // Both bars use one scale, so their difference is the extra: a base of 280 HP and 70 extra
        // give widths of 120 and 96.
        SetBar(row.totalBar, kStatBarWidth * Share(total, rows[i].scale), kStatBarHeight);
        SetBar(row.baseBar, kStatBarWidth * Share(rows[i].base, rows[i].scale), kStatBarHeight);
        SetText(row.totalText, std::to_string(total));
        SetText(row.extraText, "EXTRA: +" + std::to_string(rows[i].extra));
    }
}

void MainMenu::RefreshSlots(int idCharacter) {
    const HandleDatabase& database = *HandleDatabase::Instance;
    for (const EquipmentKind kind : {EquipmentKind::Inventory, EquipmentKind::Rune}) {
        const std::array<SlotView, 4>& row = kind == EquipmentKind::Inventory ? listInventory : listRune;
        for (int slot = 0; slot < 4; ++slot) {
            const SlotView& view = row[static_cast<std::size_t>(slot)];
            // A slot without a button is passed over before its record is read.
            if (!view.button) continue;
            const SlotRecord record = database.ReturnSlot(kind, idCharacter, slot);
            ShowSlot(view, {.open = record.unlocked, .owned = record.owned, .level = record.level, .rank = record.rank},
                     kind, slot, *shopArt, listRankSlot);
        }
    }
}

// Takes no values and reads the store anew, which is why ButtonBuyGold can call it right after
// writing the new balances.
void MainMenu::FillLabels() {
    SetText(eloText, "ELO: " + std::to_string(Store().GetInt(keys::Elo)));
    SetText(namePlayerText, Store().GetString(keys::NamePlayer));
    SetText(moneyText, std::to_string(Store().GetInt(keys::Money)));
    SetText(gemText, std::to_string(Store().GetInt(keys::Gem)));
}

// A button's position here is its mode number, in step with the cases of TypeGameOf; reordering
// the list would light the wrong button.
std::array<engine::GameObject*, 5> MainMenu::ModeButtons() const {
    return {rankButton, fightWithFriendButton, campaignButton, leagueButton, trainingButton};
}

std::array<engine::GameObject*, 6> MainMenu::TabButtons() const {
    return {homePageButtonAndroid,    rewardPageButtonAndroid,   characterPageButtonAndroid,
            storePageButtonAndroid,   moreGamePageButtonAndroid, settingPageButtonAndroid};
}

// The chosen mode's button is lit. "TypeGame", the mode of the next match, follows only the
// modes a page can start: choosing one still to come leaves it as it was, so no match is
// ever set up for a mode that has none.
void MainMenu::ShowChosenMode(int mode) {
    const std::string_view typeGame = TypeGameOf(mode);
    // Leaving here keeps the present highlight, where going on would put out all five.
    if (typeGame.empty()) return;
    if (values::IsMatchMode(typeGame)) Store().SetString(keys::TypeGame, typeGame);
    const std::array<engine::GameObject*, 5> buttons = ModeButtons();
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) ShowHighlight(buttons[static_cast<std::size_t>(i)], i == mode);
}

// ---- Tabs ----

void MainMenu::ShowTab(engine::GameObject* tab, engine::GameObject* page, bool summary, bool promotion) {
    // Comparing pointers lights one tab and, below, shows one page. The mode pages are in the page
    // list as well, so choosing a tab also closes an open mode page.
    for (engine::GameObject* button : TabButtons()) ShowHighlight(button, button == tab);
    for (engine::GameObject* other :
         {homePage, rewardPage, characterPage, storePage, moreGamePage, settingPage, campaignPage, leaguePage, trainingPage})
        SetShown(other, other == page);
    SetShown(groupInformationGO, summary);
    SetShown(popupAdGameobject, promotion);
    PlayClick();
}

// Home shows both the summary and the promotion, the character page the summary alone, and the
// other four neither.
void MainMenu::ButtonHomePage() { ShowTab(homePageButtonAndroid, homePage, true, true); }
void MainMenu::ButtonRewardPage() { ShowTab(rewardPageButtonAndroid, rewardPage, false, false); }
void MainMenu::ButtonStorePage() { ShowTab(storePageButtonAndroid, storePage, false, false); }
void MainMenu::ButtonCharacterPage() { ShowTab(characterPageButtonAndroid, characterPage, true, false); }
void MainMenu::ButtonMoreGamePage() { ShowTab(moreGamePageButtonAndroid, moreGamePage, false, false); }
void MainMenu::ButtonSettingPage() { ShowTab(settingPageButtonAndroid, settingPage, false, false); }

// ---- Modes ----

void MainMenu::ButtonModeGame(int type) {
    // The store carries the choice to OnClickConfirmMode, which is a separate press.
    Store().SetInt(keys::IDTypeGame, type);
    ShowChosenMode(type);
    PlayClick();
}

void MainMenu::OnClickConfirmMode() {
    PlayClick();
    const int mode = Store().GetInt(keys::IDTypeGame);
    if (mode == 0 || mode == 1) {
        ShowPanel(comingSoonNotification);
        return;
    }
    // A stored mode the buttons cannot choose (a damaged profile) opens nothing, rather
    // than hiding every page and leaving an empty menu.
    engine::GameObject* modePages[] = {campaignPage, leaguePage, trainingPage};
    // Modes 2 to 4 become indices 0 to 2, so 3 opens the league page. The range has to be tested
    // before the subtraction is used as an index.
    if (mode < 2 || mode > 4) return;
    SetShown(modePages[mode - 2], true);
    // A mode page belongs to no tab, so every tab's highlight goes out.
    for (engine::GameObject* button : TabButtons()) ShowHighlight(button, false);
    for (engine::GameObject* page : {homePage, rewardPage, characterPage, storePage, moreGamePage, settingPage})
        SetShown(page, false);
    SetShown(groupInformationGO, false);
}

}  // namespace game
