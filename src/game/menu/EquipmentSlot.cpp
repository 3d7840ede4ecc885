/*
 * Draws an equipment slot and switches it between its looks. BuildSlotView creates the open, lock
 * and badge layers on top of each other and returns pointers to them; ShowSlot later turns them on
 * or off from the slot's state and fills in the badge. Sizes are shares of `side`, apart from a
 * few fixed rims, so one builder serves slots of different sizes.
 */
#include "game/menu/EquipmentSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/ShopArt.h"

#include <algorithm>

namespace game {
namespace {

using engine::GameObject;
using namespace menu_ui;

engine::UIImage& Look(GameObject& node, glm::vec4 top, glm::vec4 bottom, float radius) {
    engine::UIImage& image = hud::Paint(node, top, bottom, radius);
    image.raycastTarget = false;
    return image;
}

}  // namespace

void Padlock(GameObject& parent, float scale) {
    const glm::vec4 steel{0.55f, 0.58f, 0.66f, 1.0f};
    // At scale 1 the ring reaches down to -8 and the body up to 8, so the two overlap and the
    // ring's lower part is lost in the body, leaving an arch.
    GameObject& shackle = hud::Node(parent, "Shackle", {0.5f, 0.5f}, glm::vec2(0.0f, 12.0f) * scale, glm::vec2(36.0f, 40.0f) * scale);
    hud::PaintRing(shackle, steel, 7.0f * scale).raycastTarget = false;
    GameObject& body = hud::Node(parent, "Body", {0.5f, 0.5f}, glm::vec2(0.0f, -10.0f) * scale, glm::vec2(48.0f, 36.0f) * scale);
    hud::Paint(body, steel, steel * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 7.0f * scale).raycastTarget = false;
}

const char* SlotStatShortName(int slot) {
    static const char* const kNames[] = {"HP", "DEF", "ATK", "SKL"};
    // Numbers out of range take the nearest name: -1 gives "HP" and 7 gives "SKL".
    return kNames[std::clamp(slot, 0, 3)];
}

SlotView BuildSlotView(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float side,
                       int slot, std::function<void()> onPress) {
    const float radius = side * 0.18f;
    GameObject& node = hud::Node(parent, name, anchor, position, {side, side});
    engine::UIImage& well = hud::Paint(node, {0.05f, 0.06f, 0.1f, 1.0f}, {0.05f, 0.06f, 0.1f, 1.0f}, radius);
    SlotView view;
    view.button = &node;
    if (onPress) {
        // The negative inset makes the ring 8 units larger than the slot on each side, and the
        // radius grows by the same 8 so the rim keeps an even width round the corners.
        GameObject& ring = hud::Fill(node, "FocusRing", -8.0f);
        Look(ring, kGold, kGold, radius + 8.0f);
        ring.SetActive(false);
        MakeButton({node, well}, std::move(onPress));
    }

    GameObject& open = hud::Fill(node, "Open");
    Look(open, {0.3f, 0.36f, 0.5f, 1.0f}, {0.12f, 0.14f, 0.22f, 1.0f}, radius);
    Look(hud::Fill(open, "Inner", 4.0f), {0.06f, 0.08f, 0.14f, 1.0f}, {0.1f, 0.12f, 0.2f, 1.0f}, radius - 4.0f);
    Caption(open, "Plus", {0.5f, 0.5f}, {0.0f, side * 0.1f}, {side, side * 0.5f}, "+", side * 0.42f,
            {0.5f, 0.58f, 0.78f, 1.0f});
    Caption(open, "Stat", {0.5f, 0.0f}, {0.0f, side * 0.2f}, {side, side * 0.3f}, SlotStatShortName(slot), side * 0.2f,
            {0.45f, 0.5f, 0.65f, 1.0f});
    view.open = &open;

    GameObject& lock = hud::Fill(node, "Lock");
    Look(lock, {0.1f, 0.1f, 0.14f, 1.0f}, {0.04f, 0.04f, 0.06f, 1.0f}, radius);
    // The padlock is drawn for a slot of 98 units, so a slot of 49 gets one at half size.
    Padlock(lock, side / 98.0f);
    view.lock = &lock;

    GameObject& badge = hud::Fill(node, "Badge");
    view.rankFrame = &Look(badge, kWhite, kWhite, radius);  // the rank frame's sprite brings the colours
    Look(hud::Fill(badge, "Inner", side * 0.06f), {0.1f, 0.12f, 0.2f, 1.0f}, {0.03f, 0.04f, 0.08f, 1.0f},
         radius - side * 0.06f);
    GameObject& icon = hud::Fill(badge, "Icon", side * 0.08f);
    view.icon = &icon.AddComponent<engine::UIImage>();
    view.icon->raycastTarget = false;
    GameObject& pill = hud::Node(badge, "LevelPill", {0.5f, 0.0f}, {0.0f, side * 0.1f}, {side * 0.62f, side * 0.22f});
    Look(pill, {0.0f, 0.0f, 0.0f, 0.75f}, {0.0f, 0.0f, 0.0f, 0.75f}, side * 0.11f);
    view.levelText = &Caption(badge, "Level", {0.5f, 0.0f}, {0.0f, side * 0.1f}, {side, side * 0.24f}, "LV. 1",
                              side * 0.17f, kWhite);
    view.badge = &badge;
    // Only the badge starts hidden. The open and lock layers are both still active, so ShowSlot
    // has to be called before the slot shows a single state.
    badge.SetActive(false);
    return view;
}

void ShowSlot(const SlotView& view, const SlotShown& state, EquipmentKind kind, int slot, const ShopArt& art,
              const std::vector<engine::Sprite>& rankFrames) {
    // Open and lock exclude each other, while the badge depends on ownership alone. Without an
    // item the rest is skipped, and the hidden badge keeps its old contents.
    view.open->SetActive(state.open);
    view.lock->SetActive(!state.open);
    view.badge->SetActive(state.owned);
    if (!state.owned) return;
    // Levels are stored from 0 and shown from 1.
    view.levelText->SetText("LV. " + std::to_string(state.level + 1));
    view.icon->sprite = art.ItemIcon(kind, slot, state.rank);
    // With no frames the upper bound of the clamp would be -1, so the frame is then left as it is.
    // With five frames, rank 7 uses index 4.
    if (!rankFrames.empty())
        view.rankFrame->sprite =
            rankFrames[static_cast<std::size_t>(std::clamp(state.rank, 0, static_cast<int>(rankFrames.size()) - 1))];
}

}  // namespace game
