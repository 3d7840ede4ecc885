#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/menu/EquipmentSlot.h"
#include "game/menu/MainMenu.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class HandleDatabase;
struct EnemyRecord;

// What a character card shows of one character: the person's own or a stored enemy.
struct CharacterCardInfo {
    int idCharacter = 0;
    int level = 0;  // from 0
    int cp = 0;
    std::array<SlotShown, 4> inventory;  // slots 0 to 3: HP, Defense, Attack, Skill
    std::array<SlotShown, 4> rune;
};

// The person's character `idCharacter`, with its stored extras in the CP.
CharacterCardInfo PersonCardInfo(const HandleDatabase& database, int idCharacter);
// A stored enemy; a record never generated reads as character 0, level 0 and 0 CP.
CharacterCardInfo EnemyCardInfo(const HandleDatabase& database, const EnemyRecord& record);

// The character card of the mode and roster pages: the portrait, "CHARACTER #", "LV.", the
// combat power and both rows of four equipment slots, each open or locked, with an owned
// item's level on the frame of its rank. Portraits and rank frames are the menu's.
//
//     CharacterCardView& card = BuildCharacterCard(parent, "EnemyCard", {0.5f, 0.5f}, {200, 0}, hud::kEnemyAccent, menu);
//     card.ShowEnemy(record);   // or card.ShowPerson(idCharacter), or card.Show(info)
class CharacterCardView : public engine::Component {
public:
    static constexpr glm::vec2 kSize{372.0f, 356.0f};  // canvas units

    const MainMenu* menu = nullptr;
    engine::RawImage* portrait = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* cpText = nullptr;
    std::array<SlotView, 4> listInventory;
    std::array<SlotView, 4> listRune;

    void Show(const CharacterCardInfo& info);
    void ShowPerson(int idCharacter);
    void ShowEnemy(const EnemyRecord& record);
};

// A card of CharacterCardView::kSize named `name` under `parent`, its centre at `position` from
// the anchor, outlined in `accent`.
CharacterCardView& BuildCharacterCard(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec4 accent, const MainMenu& menu);

}  // namespace game
