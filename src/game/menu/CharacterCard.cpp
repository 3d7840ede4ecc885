/*
 * Builds a character card once and refills it on demand with a character's figures. The two info
 * functions read the database into the same plain struct, one for the person's characters and one
 * for stored enemies, so Show draws both without knowing the source. BuildCharacterCard must come
 * first, since it creates the portrait, texts and slot views that Show writes to and stores the
 * menu whose portraits and rank frames Show reads.
 */
#include "game/menu/CharacterCard.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MenuStyle.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"

#include <algorithm>

namespace game {
namespace {

using engine::GameObject;
using namespace menu_ui;

// Slots are laid 72 apart, so 62 leaves 10 between neighbours; above 72 they would overlap.
constexpr float kCardSlotSize = 62.0f;
constexpr float kPortraitSize = 128.0f;

SlotShown PersonSlot(const HandleDatabase& database, EquipmentKind kind, int idCharacter, int slot) {
    const SlotRecord record = database.ReturnSlot(kind, idCharacter, slot);
    return {.open = record.unlocked, .owned = record.owned, .level = record.level, .rank = record.rank};
}

// The enemy's counterpart of PersonSlot: instead of one record, each field comes from its own
// query, chosen by kind, and a kind other than Inventory is read as a rune. Open needs the stored
// value to equal values::OK, while any non-empty owned value counts as owned.
SlotShown EnemySlot(const HandleDatabase& database, EquipmentKind kind, const EnemyRecord& record, int slot) {
    const bool inventory = kind == EquipmentKind::Inventory;
    const std::string_view name = record.name;
    const int id = record.idEnemy;
    return {
        .open = (inventory ? database.ReturnUnlockInventoryEnemy(name, id, slot)
                           : database.ReturnUnlockRuneEnemy(name, id, slot)) == values::OK,
        .owned = !(inventory ? database.ReturnOwnedInventoryEnemy(name, id, slot)
                             : database.ReturnOwnedRuneEnemy(name, id, slot))
                      .empty(),
        .level = inventory ? database.ReturnLevelInventoryEnemy(name, id, slot) : database.ReturnLevelRuneEnemy(name, id, slot),
        .rank = inventory ? database.ReturnRankInventoryEnemy(name, id, slot) : database.ReturnRankRuneEnemy(name, id, slot),
    };
}

// Puts the pivot on the left edge, so the position given to a caption marks where its text begins,
// whatever the width of its box.
void LeftPivot(engine::Text& text) { text.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f}); }

void SlotRowOnCard(GameObject& card, const std::string& name, const char* title, float y, std::array<SlotView, 4>& row) {
    LeftPivot(Caption(card, name + "Title", {0.0f, 1.0f}, {16.0f, y}, {76.0f, 30.0f}, title, 19.0f, kMuted,
                      engine::HorizontalAlign::Left));
    // The slots step right at x = 120, 192, 264 and 336; the last ends at 367, just inside the
    // card's 372.
    for (int slot = 0; slot < 4; ++slot)
        row[static_cast<std::size_t>(slot)] =
            BuildSlotView(card, name + std::to_string(slot), {0.0f, 1.0f},
                          {120.0f + 72.0f * static_cast<float>(slot), y}, kCardSlotSize, slot, nullptr);
}

}  // namespace

CharacterCardInfo PersonCardInfo(const HandleDatabase& database, int idCharacter) {
    CharacterCardInfo info;
    info.idCharacter = idCharacter;
    info.level = database.ReturnLevel(idCharacter);
    info.cp = database.ReturnCP(idCharacter);
    // Index i is the database's slot i and also the i-th view in the card's row, so the order must
    // stay the same throughout.
    for (int slot = 0; slot < 4; ++slot) {
        info.inventory[static_cast<std::size_t>(slot)] = PersonSlot(database, EquipmentKind::Inventory, idCharacter, slot);
        info.rune[static_cast<std::size_t>(slot)] = PersonSlot(database, EquipmentKind::Rune, idCharacter, slot);
    }
    return info;
}

// Name and id together identify the enemy in each query; nothing else in the record is read here,
// so the figures come from the database.
CharacterCardInfo EnemyCardInfo(const HandleDatabase& database, const EnemyRecord& record) {
    CharacterCardInfo info;
    info.idCharacter = database.ReturnIDCharacterEnemy(record.name, record.idEnemy);
    info.level = database.ReturnLevelEnemy(record.name, record.idEnemy);
    info.cp = database.ReturnCPEnemy(record.name, record.idEnemy);
    for (int slot = 0; slot < 4; ++slot) {
        info.inventory[static_cast<std::size_t>(slot)] = EnemySlot(database, EquipmentKind::Inventory, record, slot);
        info.rune[static_cast<std::size_t>(slot)] = EnemySlot(database, EquipmentKind::Rune, record, slot);
    }
    return info;
}

void CharacterCardView::Show(const CharacterCardInfo& info) {
    const auto& portraits = menu->listRenderTextureAvatar;
    // An id with no portrait, negative or past the end of the list, clears the texture so the
    // previous character's picture does not remain.
    const bool known = info.idCharacter >= 0 && info.idCharacter < static_cast<int>(portraits.size());
    portrait->texture = known ? portraits[static_cast<std::size_t>(info.idCharacter)].get() : nullptr;
    // Ids and levels count from 0 but are shown from 1: id 2 at level 0 reads CHARACTER #3 and
    // LV.1.
    nameText->SetText("CHARACTER #" + std::to_string(info.idCharacter + 1));
    levelText->SetText("LV." + std::to_string(info.level + 1));
    cpText->SetText(std::to_string(info.cp) + " CP");
    for (int slot = 0; slot < 4; ++slot) {
        const auto index = static_cast<std::size_t>(slot);
        ShowSlot(listInventory[index], info.inventory[index], EquipmentKind::Inventory, slot, *menu->shopArt,
                 menu->listRankSlot);
        ShowSlot(listRune[index], info.rune[index], EquipmentKind::Rune, slot, *menu->shopArt, menu->listRankSlot);
    }
}

// The database instance must already exist when this or ShowEnemy is called.
void CharacterCardView::ShowPerson(int idCharacter) { Show(PersonCardInfo(*HandleDatabase::Instance, idCharacter)); }

void CharacterCardView::ShowEnemy(const EnemyRecord& record) { Show(EnemyCardInfo(*HandleDatabase::Instance, record)); }

CharacterCardView& BuildCharacterCard(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec4 accent, const MainMenu& menu) {
    GameObject& card = hud::Panel(parent, name, anchor, position, CharacterCardView::kSize, accent, 26.0f, 3.0f);
    auto& view = card.AddComponent<CharacterCardView>();
    view.menu = &menu;

    // The offset adds half the size to an 18 margin, 82 each way, because positions refer to
    // centres.
    GameObject& frame = hud::Panel(card, "Portrait", {0.0f, 1.0f}, {18.0f + kPortraitSize * 0.5f, -18.0f - kPortraitSize * 0.5f},
                                   {kPortraitSize, kPortraitSize}, accent, 20.0f, 4.0f);
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 4.0f);
    view.portrait = &picture.AddComponent<engine::RawImage>();
    view.portrait->raycastTarget = false;

    // Sized so "CHARACTER #n" stays inside the card.
    view.nameText = &Caption(card, "Name", {0.0f, 1.0f}, {160.0f, -40.0f}, {200.0f, 40.0f}, "CHARACTER #1", 23.0f, kWhite,
                             engine::HorizontalAlign::Left);
    LeftPivot(*view.nameText);
    GameObject& level = hud::Panel(card, "Level", {0.0f, 1.0f}, {210.0f, -86.0f}, {100.0f, 40.0f}, accent, 20.0f, 3.0f);
    // The starting texts match a default CharacterCardInfo, character 0 at level 0 with 0 CP,
    // until the first Show.
    view.levelText = &Caption(level, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {96.0f, 36.0f}, "LV.1", 24.0f, kWhite);
    view.cpText = &Caption(card, "CpText", {0.0f, 1.0f}, {160.0f, -130.0f}, {200.0f, 42.0f}, "0 CP", 32.0f, kGold,
                           engine::HorizontalAlign::Left);
    LeftPivot(*view.cpText);

    SlotRowOnCard(card, "Inventory", "GEAR", -212.0f, view.listInventory);
    SlotRowOnCard(card, "Rune", "RUNES", -294.0f, view.listRune);
    return view;
}

}  // namespace game
