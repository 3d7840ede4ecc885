/*
 * Builds the character card at the left of the menu and hands its moving parts to MainMenu.
 * BuildCharacterSummary makes the panel, then the header, the stat rows and the two slot rows are
 * added under it. The bars, texts and portrait made here are stored as pointers in
 * menu.groupInformation, and the slot views in menu.listInventory and menu.listRune, so later
 * updates go through the menu and not through this code. Until then the texts show starting values
 * such as "LV.1" and the bars have no width.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

#include <functional>

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr glm::vec2 kSummarySize{600.0f, 780.0f};
constexpr float kSlotSize = 98.0f;
constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.06f, 0.9f};

// A bar that grows from the left edge of its track; the menu sets its width.
engine::RectTransform& Bar(GameObject& track, const std::string& name, glm::vec2 size, glm::vec4 top, glm::vec4 bottom) {
    // Anchor and pivot both sit at the middle of the left edge, so a change of width moves only
    // the right end. The corner radius is half the height, which gives round ends.
    GameObject& bar = hud::Node(track, name, {0.0f, 0.5f}, {0.0f, 0.0f}, size, {0.0f, 0.5f});
    hud::Paint(bar, top, bottom, size.y * 0.5f).raycastTarget = false;
    return *bar.GetComponent<engine::RectTransform>();
}

// Makes a dark groove with a node named "Fill" inside it and returns that inner node, so bars are
// parented to the usable area and not to the rim. The groove is 8 units larger than `size` both
// ways and the inner node starts 4 units in, leaving an even rim: 215 by 18 gives a groove of 223
// by 26.
GameObject& Track(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject& track = hud::Node(parent, name, anchor, position, size + glm::vec2(8.0f), {0.0f, 0.5f});
    hud::Paint(track, kTrack, kTrack, (size.y + 8.0f) * 0.5f).raycastTarget = false;
    return hud::Node(track, "Fill", {0.0f, 0.5f}, {4.0f, 0.0f}, size, {0.0f, 0.5f});
}

// Fills the top of the card. Positions count from its top left corner, so y is negative going
// down.
void Header(GameObject& card, MainMenu& menu) {
    CharacterSummaryView& view = menu.groupInformation;
    GameObject& frame = hud::Panel(card, "Portrait", {0.0f, 1.0f}, {106.0f, -106.0f}, {168.0f, 168.0f}, kAccent, 24.0f, 4.0f);
    // The picture goes under the panel's first child, inset by 4 units, so this needs hud::Panel
    // to have made a child already.
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 4.0f);
    view.portrait = &picture.AddComponent<engine::RawImage>();
    view.portrait->raycastTarget = false;

    view.title = &Caption(card, "Title", {0.0f, 1.0f}, {400.0f, -52.0f}, {380.0f, 56.0f}, "CHARACTER #1", 44.0f, kWhite,
                          engine::HorizontalAlign::Left);
    GameObject& level = hud::Panel(card, "Level", {0.0f, 1.0f}, {268.0f, -112.0f}, {116.0f, 46.0f}, kAccent, 23.0f, 3.0f);
    view.levelText = &Caption(level, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {110.0f, 40.0f}, "LV.1", 28.0f, kWhite);
    view.cpText = &Caption(card, "CpText", {0.0f, 1.0f}, {470.0f, -112.0f}, {240.0f, 48.0f}, "0 CP", 38.0f, kGold,
                           engine::HorizontalAlign::Left);

    Caption(card, "ExpLabel", {0.0f, 1.0f}, {236.0f, -168.0f}, {60.0f, 30.0f}, "EXP", 22.0f, kMuted,
            engine::HorizontalAlign::Left);
    GameObject& exp = Track(card, "Exp", {0.0f, 1.0f}, {264.0f, -168.0f}, {215.0f, 18.0f});
    view.expBar = &Bar(exp, "Bar", {0.0f, 18.0f}, {0.55f, 1.0f, 0.55f, 1.0f}, {0.15f, 0.7f, 0.3f, 1.0f});
    view.expText = &Caption(card, "ExpText", {0.0f, 1.0f}, {570.0f, -168.0f}, {170.0f, 30.0f}, "0/50", 22.0f, kWhite,
                            engine::HorizontalAlign::Right);
    // With the pivot on the right edge, x = 570 is where the text ends, 30 units short of the
    // card's right side, and longer numbers grow to the left.
    view.expText->gameObject().GetComponent<engine::RectTransform>()->SetPivot({1.0f, 0.5f});
}

// The order of this table is also the index into groupInformation.stats: entry 0 is HP, 1 attack,
// 2 defense and 3 skill. Moving an entry here moves which view the menu writes to.
void StatRows(GameObject& card, MainMenu& menu) {
    const struct {
        const char* name;
        glm::vec4 colour;
    } stats[] = {{"HP", {0.35f, 0.95f, 0.45f, 1.0f}},
                 {"ATTACK", {1.0f, 0.45f, 0.3f, 1.0f}},
                 {"DEFENSE", {0.4f, 0.7f, 1.0f, 1.0f}},
                 {"SKILL", {0.85f, 0.5f, 1.0f, 1.0f}}};
    for (std::size_t i = 0; i < std::size(stats); ++i) {
        // Rows are 58 units apart and 52 high, so y runs -236, -294, -352, -410 with a gap of 6
        // between rows.
        const float y = -236.0f - 58.0f * static_cast<float>(i);
        GameObject& row = hud::Node(card, std::string("Stat") + stats[i].name, {0.0f, 1.0f}, {300.0f, y}, {580.0f, 52.0f});
        Caption(row, "Name", {0.0f, 0.5f}, {10.0f, 0.0f}, {110.0f, 40.0f}, stats[i].name, 21.0f, kMuted,
                engine::HorizontalAlign::Left)
            .gameObject()
            .GetComponent<engine::RectTransform>()
            ->SetPivot({0.0f, 0.5f});
        GameObject& track = Track(row, "Track", {0.0f, 0.5f}, {128.0f, 0.0f}, {240.0f, 14.0f});
        StatRowView& view = menu.groupInformation.stats[i];
        // Both bars start at the same left edge. The total is made first and at 45% opacity, so
        // the solid base bar lies over it and the part beyond the base shows as a paler end.
        view.totalBar = &Bar(track, "TotalBar", {0.0f, 14.0f}, stats[i].colour * glm::vec4(1.0f, 1.0f, 1.0f, 0.45f),
                             stats[i].colour * glm::vec4(1.0f, 1.0f, 1.0f, 0.45f));
        view.baseBar = &Bar(track, "BaseBar", {0.0f, 14.0f}, stats[i].colour,
                            stats[i].colour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
        view.totalText = &Caption(row, "Total", {0.0f, 0.5f}, {386.0f, 0.0f}, {72.0f, 40.0f}, "0", 26.0f, kWhite,
                                  engine::HorizontalAlign::Left);
        view.totalText->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
        view.extraText = &Caption(row, "Extra", {1.0f, 0.5f}, {-4.0f, 0.0f}, {124.0f, 30.0f}, "EXTRA: +0", 18.0f,
                                  {0.55f, 1.0f, 0.6f, 1.0f}, engine::HorizontalAlign::Right);
        view.extraText->gameObject().GetComponent<engine::RectTransform>()->SetPivot({1.0f, 0.5f});
    }
}

// A row of four slot buttons; pressing one opens what its slot offers.
void SlotRow(GameObject& card, const std::string& name, const char* title, float y, std::array<SlotView, 4>& row,
             std::function<void(int)> press) {
    // `y` is the top of the row, and both the title and the slots are centred 34 units below it.
    // The slots stand 112 apart, at x = 196, 308, 420 and 532; being 98 wide, the last ends at 581
    // on a card 600 wide. Each button holds its own copy of `press` and of its slot number, so
    // neither the loop variable nor the parameter has to outlive this call.
    Caption(card, name + "Title", {0.0f, 1.0f}, {20.0f, y - 34.0f}, {150.0f, 34.0f}, title, 24.0f, kMuted,
            engine::HorizontalAlign::Left)
        .gameObject()
        .GetComponent<engine::RectTransform>()
        ->SetPivot({0.0f, 0.5f});
    for (int slot = 0; slot < 4; ++slot)
        row[static_cast<std::size_t>(slot)] =
            BuildSlotView(card, name + std::to_string(slot), {0.0f, 1.0f},
                          {196.0f + 112.0f * static_cast<float>(slot), y - 34.0f}, kSlotSize, slot,
                          [press, slot] { press(slot); });
}

}  // namespace

void BuildCharacterSummary(GameObject& canvas, MainMenu& menu) {
    // The panel is placed by its centre, so half its width is added to keep a left margin of 40.
    // Half the difference of the two bar heights shifts it to the middle of the space between the
    // bars.
    GameObject& summary = hud::Panel(canvas, "GroupInformation", {0.0f, 0.5f},
                                     {40.0f + kSummarySize.x * 0.5f, (kTabBarHeight - kTopBarHeight) * 0.5f}, kSummarySize,
                                     kAccent * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), 30.0f, 3.0f);
    Header(summary, menu);
    StatRows(summary, menu);
    // The handlers keep a reference to `menu`, so the menu has to live as long as these buttons.
    SlotRow(summary, "Inventory", "GEAR", -500.0f, menu.listInventory, [&menu](int slot) { menu.ButtonSlotInventory(slot); });
    SlotRow(summary, "Rune", "RUNES", -640.0f, menu.listRune, [&menu](int slot) { menu.ButtonSlotRune(slot); });

    menu.groupInformationGO = &summary;
}

}  // namespace game::menu_pages
