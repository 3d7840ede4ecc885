#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
}  // namespace engine

namespace game {

class CharacterCardView;
class MainMenu;

// Pieces the three mode pages share, in the menus' look. A mode page's content holds a
// list at its left (the chapters, the ladder) and its main area beside it.
namespace mode_widgets {

inline constexpr float kListWidth = 480.0f;
inline constexpr float kListRowHeight = 76.0f;
inline constexpr float kListRowGap = 8.0f;

// The column at the left of the content, as high as the content; rows are placed from its
// top (ListRowY).
engine::GameObject& ListColumn(engine::GameObject& content);
float ListRowY(int row);
// The rest of the content, right of the column; its children centre in it.
engine::GameObject& MainArea(engine::GameObject& content);

// The person's card and the opponent's, side by side with "VS" between, centred at `y`.
struct VersusCards {
    CharacterCardView* person = nullptr;
    CharacterCardView* enemy = nullptr;
};
VersusCards BuildVersusCards(engine::GameObject& area, float y, const MainMenu& menu);

// A bar the page sizes in its own units (`units` when full), drawn `shownWidth` wide in a
// dark track: the page writes the bar's width in the units the game's rules give.
engine::RectTransform& UnitBar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 units, float shownWidth, glm::vec4 top, glm::vec4 bottom);

// A gold badge with a tick: a cleared stage, chapter or round.
engine::GameObject& ClearedMark(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                float size);

// A portrait in a rounded frame: the returned picture ("Avatar") inside the frame's body.
engine::RawImage& PortraitFrame(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                  float size, glm::vec4 accent);

// The menus' confirming click, which every choice on a mode page plays.
void PlayClick();

// A person working the menu with keys or a pad finds the page's PLAY selected when it opens,
// so Enter starts the match; a pointer user sees no focus ring.
void SelectPlayForKeys(engine::GameObject& page);

}  // namespace mode_widgets
}  // namespace game
