/*
 * Builds the scene objects of the reward page once and hands pointers to the ones that change to a
 * RewardPage controller. BuildRewardPage makes one group per character, each with four rows, then
 * one chip per group in a column on the left. Row, Group and Chip fill the RewardRowView and
 * RewardGroupView records, which point at objects in the scene tree. Texts such as "0/5", and the
 * claim and progress areas, are only starting states for the controller to update.
 */
#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/RewardPage.h"
#include "game/menu/ShopPrices.h"
#include "game/sound/SoundManager.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

// The same count as roster::kSize, but kept separately, so a change to one has to be made in both.
constexpr int kGroups = 6;  // one per character and its chapter
constexpr float kChipsWidth = 300.0f;
constexpr float kRowHeight = 112.0f;
constexpr float kRowGap = 12.0f;
constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.06f, 0.9f};

// The task of each row and whether it belongs to the chapter.
struct RowText {
    const char* task;
    bool chapter;
};
// Indexed by row, so the order has to stay that of the rewards in RewardPage: stage 5, stage 10,
// round 3, round 6. Changing a text here does not change the target that is checked.
constexpr RowText kRowTexts[] = {{"Clear stage 5", true},
                                 {"Clear stage 10", true},
                                 {"Win league round 3", false},
                                 {"Win league round 6", false}};

// With the pivot on the left edge, the given x is where the box starts, not its middle. A 320 wide
// title at x 120 then begins at 120; with a centred pivot it would begin at -40.
engine::Text& PinnedLeft(engine::Text& text) {
    text.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    return text;
}

// A node spanning its parent's width less `inset` on each side, `height` tall, its top
// `top` below the parent's top.
GameObject& Band(GameObject& parent, const std::string& name, float top, float height, float inset) {
    GameObject& band = *GameObject::Create(name, &parent.transform());
    auto& rect = band.AddComponent<engine::RectTransform>();
    // The anchors span the parent's width, so the size delta's x is a difference from that width:
    // an inset of 10 gives -20, and 0 gives the full width.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({-2.0f * inset, height});
    rect.SetAnchoredPosition({0.0f, -top});
    return band;
}

// A framed portrait of the character, `side` units square. The texture is looked up once, here, so
// the menu's avatar list has to be filled before the page is built. The image gets a bare pointer,
// and the menu's list keeps the owner.
GameObject& Avatar(GameObject& parent, MainMenu& menu, int group, glm::vec2 anchor, glm::vec2 position, float side) {
    GameObject& frame = hud::Panel(parent, "Portrait", anchor, position, {side, side}, kAccent, side * 0.2f, 3.0f);
    // The picture goes into the panel's first child, so this depends on the order in which
    // hud::Panel creates its children.
    auto& image = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 2.0f).AddComponent<engine::RawImage>();
    image.raycastTarget = false;
    // A group beyond the end of the list keeps its frame but gets no texture.
    if (group < static_cast<int>(menu.listRenderTextureAvatar.size()))
        image.texture = menu.listRenderTextureAvatar[static_cast<std::size_t>(group)].get();
    return frame;
}

// Builds row k of group i and returns the parts the controller changes later. From left to right
// come the portrait, the titles and task, the payment, and the claim or progress area.
RewardRowView Row(GameObject& group, MainMenu& menu, int i, int k) {
    RewardRowView view;
    // Each row starts 124 below the one before: tops at 110, 234, 358 and 482, so the last one
    // ends at 594. The first 110 are left for the heading and the hint.
    GameObject& row = Band(group, "Reward" + std::to_string(k), 110.0f + (kRowHeight + kRowGap) * static_cast<float>(k),
                           kRowHeight, 0.0f);
    view.background = &hud::Paint(row, kWhite, {0.85f, 0.85f, 0.88f, 1.0f}, 22.0f);
    view.background->raycastTarget = false;

    const std::string number = std::to_string(i + 1);
    Avatar(row, menu, i, {0.0f, 0.5f}, {60.0f, 0.0f}, 84.0f);
    // The chapter's rows carry its title between the character's and the task.
    const bool chapter = kRowTexts[k].chapter;
    // A chapter row holds three lines of text, so its title and task move apart to 30 and -28; the
    // other rows hold two, at 20 and -18.
    PinnedLeft(Caption(row, "Title", {0.0f, 0.5f}, {120.0f, chapter ? 30.0f : 20.0f}, {320.0f, 34.0f},
                       "CHARACTER #" + number, 26.0f, kWhite, engine::HorizontalAlign::Left));
    if (chapter)
        PinnedLeft(Caption(row, "Chapter", {0.0f, 0.5f}, {120.0f, 2.0f}, {320.0f, 28.0f}, "CHAPTER #" + number, 21.0f,
                           kAccent, engine::HorizontalAlign::Left));
    PinnedLeft(Caption(row, "Task", {0.0f, 0.5f}, {120.0f, chapter ? -28.0f : -18.0f}, {320.0f, 30.0f},
                       kRowTexts[k].task, 21.0f, kMuted, engine::HorizontalAlign::Left))
        .bold = false;

    // What it pays: an even reward gold, an odd one gems.
    const Price& reward = GetShopPrices().reward;
    // The reward id, as in RewardPage. As 4 x i is even, k alone decides: rows 0 and 2 show gold,
    // rows 1 and 3 gems. Group 2, row 3 is id 11, so gems.
    const bool gems = (4 * i + k) % 2 == 1;
    GameObject& pay = hud::Node(row, "Payment", {1.0f, 0.5f}, {-470.0f, 0.0f}, {150.0f, 56.0f});
    GameObject& token = hud::Node(pay, "Token", {0.0f, 0.5f}, {22.0f, 0.0f}, {42.0f, 42.0f});
    const glm::vec4 colour = gems ? kGem : kGold;
    hud::PaintCircle(token, colour, colour * glm::vec4(0.55f, 0.5f, 0.45f, 1.0f)).raycastTarget = false;
    Caption(token, "Symbol", {0.5f, 0.5f}, {0.0f, 1.0f}, {42.0f, 42.0f}, gems ? "\u25C6" : "$", 24.0f, kWhite);
    PinnedLeft(Caption(pay, "Amount", {0.0f, 0.5f}, {52.0f, 0.0f}, {120.0f, 44.0f},
                       GroupedAmount(gems ? reward.gems : reward.gold), 32.0f, colour, engine::HorizontalAlign::Left));

    GameObject& claim = hud::Node(row, "Claim", {1.0f, 0.5f}, {-200.0f, 0.0f}, {360.0f, kRowHeight});
    engine::Button& button = TextButton(claim, "ClaimButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 76.0f}, "CLAIM",
                                        kGreenFace, nullptr);
    view.claimArea = &claim;
    view.claimButton = &button;
    // Relies on TextButton naming its label child "Text"; a rename there has to be followed here.
    view.claimText = button.transform().Find("Text")->gameObject().GetComponent<engine::Text>();

    // Takes exactly the place and size of the claim area, so the two are meant to be shown in
    // turn, not together.
    GameObject& progress = hud::Node(row, "Progress", {1.0f, 0.5f}, {-200.0f, 0.0f}, {360.0f, kRowHeight});
    GameObject& track = hud::Node(progress, "Track", {0.5f, 0.5f}, {0.0f, 0.0f},
                                  {RewardPage::kBarWidth + 8.0f, RewardPage::kBarHeight + 8.0f});
    hud::Paint(track, kTrack, kTrack, (RewardPage::kBarHeight + 8.0f) * 0.5f).raycastTarget = false;
    // The bar starts with no width and its pivot on the left edge, so widening it makes it grow to
    // the right. The track is 8 larger each way, which leaves a margin of 4 around a bar at its
    // full 344 by 28.
    GameObject& bar = hud::Node(track, "Bar", {0.0f, 0.5f}, {4.0f, 0.0f}, {0.0f, RewardPage::kBarHeight}, {0.0f, 0.5f});
    hud::Paint(bar, {0.55f, 1.0f, 0.55f, 1.0f}, {0.15f, 0.7f, 0.3f, 1.0f}, RewardPage::kBarHeight * 0.5f).raycastTarget =
        false;
    view.progressBar = bar.GetComponent<engine::RectTransform>();
    view.progressText = &Caption(track, "Count", {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 34.0f}, "0/5", 24.0f, kWhite);
    view.progressArea = &progress;
    return view;
}

RewardGroupView Group(GameObject& area, MainMenu& menu, int i) {
    RewardGroupView view;
    GameObject& group = hud::Fill(area, "Group" + std::to_string(i));
    const std::string number = std::to_string(i + 1);
    PinnedLeft(Caption(group, "Heading", {0.0f, 1.0f}, {12.0f, -40.0f}, {900.0f, 60.0f},
                       "CHARACTER #" + number + "  \u00B7  CHAPTER #" + number, 40.0f, kWhite,
                       engine::HorizontalAlign::Left));
    PinnedLeft(Caption(group, "Hint", {0.0f, 1.0f}, {12.0f, -84.0f}, {1100.0f, 30.0f},
                       "Stages of the chapter count whoever clears them; league rounds count with this fighter.", 22.0f, kMuted,
                       engine::HorizontalAlign::Left))
        .bold = false;
    for (int k = 0; k < 4; ++k) view.rows[static_cast<std::size_t>(k)] = Row(group, menu, i, k);
    view.root = &group;
    return view;
}

// The chips down the left choose the group; a red count says what can be claimed.
void Chip(GameObject& column, MainMenu& menu, RewardPage& page, RewardGroupView& view, int i) {
    // Chips are 100 apart and 88 tall, leaving gaps of 12. The centres run from -50 to -550, so
    // the sixth ends at 594 of the column's 620.
    const ButtonNode body = ButtonBody(column, "Chip" + std::to_string(i), {0.5f, 1.0f},
                                       {0.0f, -50.0f - 100.0f * static_cast<float>(i)}, {kChipsWidth - 20.0f, 88.0f},
                                       kDarkFace, kGold);
    // Taken by position: the highlight has to remain the first child that ButtonBody creates.
    view.chipHighlight = &body.node.transform().GetChild(0)->gameObject();
    Avatar(body.node, menu, i, {0.0f, 0.5f}, {46.0f, 0.0f}, 64.0f);
    // Sized so "CHARACTER #n" stays inside the chip.
    PinnedLeft(Caption(body.node, "Text", {0.0f, 0.5f}, {90.0f, 0.0f}, {170.0f, 40.0f}, "CHARACTER #" + std::to_string(i + 1),
                       19.0f, kWhite, engine::HorizontalAlign::Left));
    GameObject& badge = hud::Node(body.node, "Badge", {1.0f, 1.0f}, {-10.0f, -10.0f}, {36.0f, 36.0f});
    hud::PaintCircle(badge, {1.0f, 0.35f, 0.3f, 1.0f}, {0.7f, 0.08f, 0.08f, 1.0f}).raycastTarget = false;
    view.chipBadgeText = &Caption(badge, "Count", {0.5f, 0.5f}, {0.0f, 1.0f}, {36.0f, 36.0f}, "0", 22.0f, kWhite);
    // Hidden until the controller finds something to claim in the group.
    badge.SetActive(false);
    view.chipBadge = &badge;
    // The handler keeps a reference to the controller and a copy of the index. It does not keep
    // `view`, which is an element of a vector.
    MakeButton(body, [&page, i] {
        page.ShowGroup(i);
        if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
    });
}

}  // namespace

void BuildRewardPage(GameObject& canvas, MainMenu& menu) {
    GameObject& content = Page(canvas, "RewardPage", "REWARDS",
                               "Clear stages and league rounds with each fighter for gold and gems");
    GameObject& page = content.transform().parent()->gameObject();
    // Switched off while it is built, so that the controller's OnEnable does not run on an empty
    // listContent. It is switched on again once all groups and chips are in place.
    page.SetActive(false);
    auto& controller = page.AddComponent<RewardPage>();
    controller.parent = &content;

    GameObject& chips = hud::Node(content, "Chips", {0.0f, 0.5f}, {kChipsWidth * 0.5f + 10.0f, 0.0f}, {kChipsWidth, 620.0f});
    GameObject& area = *GameObject::Create("Groups", &content.transform());
    auto& rect = area.AddComponent<engine::RectTransform>();
    rect.Stretch();
    // With centred pivots the area begins 335 from the content's left edge, clear of the chips
    // that end at 310, and stops 15 short of the right edge: 350 narrower, then moved right by
    // 160.
    rect.SetSizeDelta({-(kChipsWidth + 50.0f), -24.0f});
    rect.SetAnchoredPosition({(kChipsWidth + 20.0f) * 0.5f, 0.0f});
    for (int i = 0; i < kGroups; ++i) controller.listContent.push_back(Group(area, menu, i));
    for (int i = 0; i < kGroups; ++i) Chip(chips, menu, controller, controller.listContent[static_cast<std::size_t>(i)], i);
    page.SetActive(true);
    menu.rewardPage = &page;
}

}  // namespace game::menu_pages
