#pragma once

#include "engine/ui/Sprite.h"
#include "game/profile/ProfileTypes.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class ShopArt;

// One equipment slot: the lock of a closed slot, the open look of an empty one, or the
// badge of an owned item: its icon inside the frame of its rank, with its level.
struct SlotView {
    engine::GameObject* button = nullptr;  // the slot itself
    engine::GameObject* open = nullptr;
    engine::GameObject* lock = nullptr;
    engine::GameObject* badge = nullptr;
    engine::UIImage* rankFrame = nullptr;  // the badge's own image
    engine::UIImage* icon = nullptr;
    engine::Text* levelText = nullptr;
};

// What a slot holds, as its records say.
struct SlotShown {
    bool open = false;
    bool owned = false;
    int level = 0;
    int rank = 0;
};

// A slot of `side` canvas units for slot `slot` (0 HP, 1 Defense, 2 Attack, 3 Skill) under
// `parent`. With `onPress` it is a button with a focus ring; without, a picture only.
SlotView BuildSlotView(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       float side, int slot, std::function<void()> onPress);

// Shows `state` on the slot: the item's picture of its row, slot and rank, in the rank's
// frame (the last frame for a rank past them), and "LV. " with the level + 1.
void ShowSlot(const SlotView& view, const SlotShown& state, EquipmentKind kind, int slot, const ShopArt& art,
              const std::vector<engine::Sprite>& rankFrames);

// A padlock drawn from a ring and a body, 48 units wide at `scale` 1: a locked slot or page entry.
void Padlock(engine::GameObject& parent, float scale);

// The short name of a slot's stat: "HP", "DEF", "ATK", "SKL".
const char* SlotStatShortName(int slot);

}  // namespace game
