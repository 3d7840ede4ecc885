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

constexpr float kSlotDesignSize = 98.0f;  // the slot's look is drawn for this size and scaled
constexpr float kCardSlotSize = 62.0f;
constexpr float kPortraitSize = 128.0f;

SlotShown PersonSlot(const HandleDatabase& database, EquipmentKind kind, int idCharacter, int slot) {
    const bool inventory = kind == EquipmentKind::Inventory;
    return {
        .open = (inventory ? database.ReturnUnlockInventory(idCharacter, slot) : database.ReturnUnlockRune(idCharacter, slot)) ==
                values::OK,
        .owned = !(inventory ? database.ReturnOwnedInventory(idCharacter, slot) : database.ReturnOwnedRune(idCharacter, slot))
                      .empty(),
        .level = inventory ? database.ReturnLevelInventory(idCharacter, slot) : database.ReturnLevelRune(idCharacter, slot),
        .rank = inventory ? database.ReturnRankInventory(idCharacter, slot) : database.ReturnRankRune(idCharacter, slot),
    };
}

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

void LeftPivot(engine::Text& text) { text.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.0f, 0.5f}; }

void SlotRowOnCard(GameObject& card, const std::string& name, const char* title, float y, std::array<SlotView, 4>& row) {
    LeftPivot(Caption(card, name + "Title", {0.0f, 1.0f}, {16.0f, y}, {76.0f, 30.0f}, title, 19.0f, kMuted,
                      engine::HorizontalAlign::Left));
    for (int slot = 0; slot < 4; ++slot)
        row[static_cast<std::size_t>(slot)] =
            BuildSlot(card, name + std::to_string(slot), {0.0f, 1.0f}, {120.0f + 72.0f * static_cast<float>(slot), y},
                      kCardSlotSize, slot);
}

}  // namespace

CharacterCardInfo PersonCardInfo(const HandleDatabase& database, int idCharacter) {
    CharacterCardInfo info;
    info.idCharacter = idCharacter;
    info.level = database.ReturnLevel(idCharacter);
    info.cp = database.ReturnCP(idCharacter);
    for (int slot = 0; slot < 4; ++slot) {
        info.inventory[static_cast<std::size_t>(slot)] = PersonSlot(database, EquipmentKind::Inventory, idCharacter, slot);
        info.rune[static_cast<std::size_t>(slot)] = PersonSlot(database, EquipmentKind::Rune, idCharacter, slot);
    }
    return info;
}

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
    const bool known = info.idCharacter >= 0 && info.idCharacter < static_cast<int>(portraits.size());
    portrait->texture = known ? portraits[static_cast<std::size_t>(info.idCharacter)].get() : nullptr;
    nameText->SetText("CHARACTER #" + std::to_string(info.idCharacter + 1));
    levelText->SetText("LV." + std::to_string(info.level + 1));
    cpText->SetText(std::to_string(info.cp) + " CP");
    for (std::size_t slot = 0; slot < 4; ++slot) {
        ShowSlot(listInventory[slot], info.inventory[slot], menu->listRankSlot);
        ShowSlot(listRune[slot], info.rune[slot], menu->listRankSlot);
    }
}

void CharacterCardView::ShowPerson(int idCharacter) { Show(PersonCardInfo(*HandleDatabase::Instance, idCharacter)); }

void CharacterCardView::ShowEnemy(const EnemyRecord& record) { Show(EnemyCardInfo(*HandleDatabase::Instance, record)); }

CharacterCardView& BuildCharacterCard(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec4 accent, const MainMenu& menu) {
    GameObject& card = hud::Panel(parent, name, anchor, position, CharacterCardView::kSize, accent, 26.0f, 3.0f);
    auto& view = card.AddComponent<CharacterCardView>();
    view.menu = &menu;

    GameObject& frame = hud::Panel(card, "Portrait", {0.0f, 1.0f}, {18.0f + kPortraitSize * 0.5f, -18.0f - kPortraitSize * 0.5f},
                                   {kPortraitSize, kPortraitSize}, accent, 20.0f, 4.0f);
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 4.0f);
    view.portrait = &picture.AddComponent<engine::RawImage>();
    view.portrait->raycastTarget = false;

    view.nameText = &Caption(card, "Name", {0.0f, 1.0f}, {160.0f, -40.0f}, {200.0f, 40.0f}, "CHARACTER #1", 26.0f, kWhite,
                             engine::HorizontalAlign::Left);
    LeftPivot(*view.nameText);
    GameObject& level = hud::Panel(card, "Level", {0.0f, 1.0f}, {210.0f, -86.0f}, {100.0f, 40.0f}, accent, 20.0f, 3.0f);
    view.levelText = &Caption(level, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {96.0f, 36.0f}, "LV.1", 24.0f, kWhite);
    view.cpText = &Caption(card, "CpText", {0.0f, 1.0f}, {160.0f, -130.0f}, {200.0f, 42.0f}, "0 CP", 32.0f, kGold,
                           engine::HorizontalAlign::Left);
    LeftPivot(*view.cpText);

    SlotRowOnCard(card, "Inventory", "GEAR", -212.0f, view.listInventory);
    SlotRowOnCard(card, "Rune", "RUNES", -294.0f, view.listRune);
    return view;
}

SlotView BuildSlot(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size, int idItem) {
    static const char* const kSlotStats[] = {"HP", "DEF", "ATK", "SKL"};  // slots 0 to 3
    const char* stat = kSlotStats[std::clamp(idItem, 0, 3)];
    const float scale = size / kSlotDesignSize;
    const float radius = 18.0f * scale;
    SlotView view;
    GameObject& node = hud::Node(parent, name, anchor, position, {size, size});
    view.button = &node;

    GameObject& open = hud::Fill(node, "Open");
    hud::Paint(open, {0.3f, 0.36f, 0.5f, 1.0f}, {0.12f, 0.14f, 0.22f, 1.0f}, radius).raycastTarget = false;
    hud::Paint(hud::Fill(open, "Inner", 4.0f * scale), {0.06f, 0.08f, 0.14f, 1.0f}, {0.1f, 0.12f, 0.2f, 1.0f}, 14.0f * scale)
        .raycastTarget = false;
    Caption(open, "Stat", {0.5f, 0.5f}, {0.0f, 0.0f}, {size, 40.0f * scale}, stat, 26.0f * scale, {0.45f, 0.5f, 0.65f, 1.0f});
    view.open = &open;

    GameObject& lock = hud::Fill(node, "Lock");
    hud::Paint(lock, {0.1f, 0.1f, 0.14f, 1.0f}, {0.04f, 0.04f, 0.06f, 1.0f}, radius).raycastTarget = false;
    Padlock(lock, scale);
    view.lock = &lock;

    GameObject& badge = hud::Fill(node, "Badge");
    // A gradient paint leaves the colour white, so the rank frame's own colours show.
    view.rankFrame = &hud::Paint(badge, kGold, kGold * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), radius);
    view.rankFrame->raycastTarget = false;
    Caption(badge, "Stat", {0.5f, 0.5f}, glm::vec2(0.0f, 12.0f) * scale, {size, 40.0f * scale}, stat, 30.0f * scale, kWhite);
    view.levelText = &Caption(badge, "Level", {0.5f, 0.0f}, glm::vec2(0.0f, 18.0f) * scale, {size, 28.0f * scale}, "LV. 1",
                              20.0f * scale, kWhite);
    view.badge = &badge;
    badge.SetActive(false);
    return view;
}

void Padlock(GameObject& parent, float scale) {
    const glm::vec4 steel{0.55f, 0.58f, 0.66f, 1.0f};
    GameObject& shackle = hud::Node(parent, "Shackle", {0.5f, 0.5f}, glm::vec2(0.0f, 12.0f) * scale, glm::vec2(36.0f, 40.0f) * scale);
    hud::PaintRing(shackle, steel, 7.0f * scale).raycastTarget = false;
    GameObject& body = hud::Node(parent, "Body", {0.5f, 0.5f}, glm::vec2(0.0f, -10.0f) * scale, glm::vec2(48.0f, 36.0f) * scale);
    hud::Paint(body, steel, steel * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 7.0f * scale).raycastTarget = false;
}

void ShowSlot(const SlotView& view, const SlotShown& slot, const std::vector<engine::Sprite>& rankFrames) {
    view.open->SetActive(slot.open);
    view.lock->SetActive(!slot.open);
    view.badge->SetActive(slot.owned);
    if (!slot.owned) return;
    view.levelText->SetText("LV. " + std::to_string(slot.level + 1));
    if (!rankFrames.empty())
        view.rankFrame->sprite =
            rankFrames[static_cast<std::size_t>(std::clamp(slot.rank, 0, static_cast<int>(rankFrames.size()) - 1))];
}

}  // namespace game
