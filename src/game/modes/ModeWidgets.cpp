/*
 * Lays out and paints the pieces the mode pages are put together from, and holds two small helpers
 * for sound and key focus. ListColumn and MainArea split a page's content between them using the
 * same inset and list width, so a change to either constant moves both. The builders return
 * pointers or references into the object tree for the page to fill later. Painted pieces do not
 * take pointer hits, so a press reaches the button they lie on.
 */
#include "game/modes/ModeWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/menu/CharacterCard.h"
#include "game/menu/MenuStyle.h"
#include "game/sound/SoundManager.h"

namespace game::mode_widgets {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr float kInset = 18.0f;  // between the content's edge and what it holds
constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.06f, 0.9f};
// One card's width plus a gap of 50, as each card sits half this distance from the middle.
constexpr float kCardsApart = CharacterCardView::kSize.x + 50.0f;  // centre to centre

}  // namespace

GameObject& ListColumn(GameObject& content) {
    GameObject& column = hud::Node(content, "List", {0.0f, 0.5f}, {kInset, 0.0f}, {kListWidth, 0.0f}, {0.0f, 0.5f});
    auto& rect = *column.GetComponent<engine::RectTransform>();
    // The anchors span the content's full height, so the size's y is now a difference from that
    // height: -36 leaves 18 free at top and bottom. The x anchors coincide, so the width stays
    // absolute.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetSizeDelta({kListWidth, -2.0f * kInset});
    return column;
}

// Gives a row's centre, measured down from the column's top: row 0 is at -38, row 1 at -122, and
// so on in steps of 84.
float ListRowY(int row) { return -kListRowHeight * 0.5f - (kListRowHeight + kListRowGap) * static_cast<float>(row); }

GameObject& MainArea(GameObject& content) {
    GameObject& area = hud::Fill(content, "Main");
    auto& rect = *area.GetComponent<engine::RectTransform>();
    const float left = kInset + kListWidth;
    // The area gives up 18 + 480 = 498 units of width and moves right by half of that, 249. Its
    // left edge so lands at 498 while its right edge stays on the content's.
    rect.SetSizeDelta({-left, 0.0f});
    rect.SetAnchoredPosition({left * 0.5f, 0.0f});
    return area;
}

VersusCards BuildVersusCards(GameObject& area, float y, const MainMenu& menu) {
    VersusCards cards;
    cards.person = &BuildCharacterCard(area, "PlayerCard", {0.5f, 0.5f}, {-kCardsApart * 0.5f, y}, hud::kPlayerAccent, menu);
    cards.enemy = &BuildCharacterCard(area, "EnemyCard", {0.5f, 0.5f}, {kCardsApart * 0.5f, y}, hud::kEnemyAccent, menu);
    Caption(area, "Versus", {0.5f, 0.5f}, {0.0f, y + 40.0f}, {80.0f, 64.0f}, "VS", 50.0f, kGold);
    return cards;
}

engine::RectTransform& UnitBar(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 units, float shownWidth, glm::vec4 top, glm::vec4 bottom) {
    const float scale = shownWidth / units.x;
    const glm::vec2 shown = units * scale;
    GameObject& track = hud::Node(parent, name, anchor, position, shown + glm::vec2(8.0f));
    hud::Paint(track, kTrack, kTrack, (shown.y + 8.0f) * 0.5f).raycastTarget = false;
    GameObject& scaled = hud::Node(track, "Units", {0.0f, 0.5f}, {4.0f, 0.0f}, units, {0.0f, 0.5f});
    scaled.transform().SetLocalScale({scale, scale, 1.0f});
    GameObject& bar = hud::Node(scaled, "Bar", {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, units.y}, {0.0f, 0.5f});
    hud::Paint(bar, top, bottom, units.y * 0.5f).raycastTarget = false;
    return *bar.GetComponent<engine::RectTransform>();
}

GameObject& ClearedMark(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size) {
    GameObject& mark = hud::Node(parent, name, anchor, position, {size, size});
    hud::PaintCircle(mark, {1.0f, 0.92f, 0.5f, 1.0f}, {0.85f, 0.55f, 0.08f, 1.0f}).raycastTarget = false;
    Caption(mark, "Tick", {0.5f, 0.5f}, {0.0f, 1.0f}, {size, size}, "\u2714", size * 0.58f, kWhite);
    return mark;
}

engine::RawImage& PortraitFrame(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, float size,
                                glm::vec4 accent) {
    GameObject& frame = hud::Panel(parent, name, anchor, position, {size, size}, accent, size * 0.14f, 4.0f);
    // The picture goes into the panel's first child, not the panel itself, so the accent border
    // stays visible around it. Its texture is left for the caller to set.
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 3.0f);
    auto& image = picture.AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    return image;
}

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

void SelectPlayForKeys(GameObject& page) {
    engine::UISystem* ui = engine::UISystem::Current();
    // With nothing selected the menu is being worked by pointer, so the focus is left alone.
    if (!ui || !ui->events().selected()) return;
    // The name must match the button that BuildModePage puts on the page's root.
    if (engine::Transform* play = page.transform().Find("PlayButton"))
        ui->events().SetSelected(play->gameObject().GetComponent<engine::Button>());
}

}  // namespace game::mode_widgets
