/*
 * Builds the end-of-match popup under the HUD canvas and leaves it inactive. BuildResultPanel
 * creates the dimmed popup and its framed panel, puts a ResultPanel component on the popup, and
 * passes that component through helpers that build the banners, character card, rewards and
 * buttons. Each helper stores pointers to the texts, bars, marks and buttons it made in the
 * ResultPanel, or in the GameManager for the two banners. The texts and bars start with
 * placeholder values and zero widths. Pieces that move or fade register named properties once they
 * are placed or painted, because the bindings capture what is there at that moment.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ResultPanelLayout.h"
#include "game/match/GameManager.h"
#include "game/match/ResultPanel.h"
#include "game/scenes/GameplayHud.h"
#include "game/scenes/HudWidgets.h"

#include <array>
#include <string>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

// The dark groove behind the experience and stat fills; it stays visible where a fill does not
// reach.
constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.06f, 0.95f};
constexpr glm::vec4 kGrowth{0.45f, 1.0f, 0.4f, 1.0f};  // what this match added: bars, extras, the arrow
constexpr glm::vec4 kMuted{0.7f, 0.76f, 0.9f, 1.0f};
constexpr glm::vec4 kDefeatRed{0.95f, 0.28f, 0.24f, 1.0f};

// The stat rows, their captions and bar colours.
struct StatLook {
    // Used as the name of the row's node, while the caption is the text the player reads.
    const char* name;
    const char* caption;
    glm::vec4 colour;
};
// The order matters: StatRows writes entry i into panel.statRows[i], so reordering this table also
// changes which controls belong to which index.
constexpr std::array<StatLook, 4> kStatLooks{{
    {"HP", "HP", {1.0f, 0.36f, 0.36f, 1.0f}},
    {"Attack", "ATTACK", {1.0f, 0.66f, 0.22f, 1.0f}},
    {"Defense", "DEFENSE", {0.36f, 0.7f, 1.0f, 1.0f}},
    {"Skill", "SKILL", {0.78f, 0.5f, 1.0f, 1.0f}},
}};

// The controller is looked up by file name in the "match" asset folder. Each call adds another
// Animator, so call it once per node.
engine::Animator& AnimateWith(GameObject& node, const std::string& controllerFile) {
    return node.AddComponent<engine::Animator>(
        engine::AnimatorController::LoadFile(AssetPath("match") / controllerFile));
}

// Reuses the node's PropertyBindings if it has one, so that several Bind calls, here or through
// the hud helpers, end up on the same component.
engine::PropertyBindings& Bindings(GameObject& node) {
    auto* bindings = node.GetComponent<engine::PropertyBindings>();
    return bindings ? *bindings : node.AddComponent<engine::PropertyBindings>();
}

// "slide.x" and "slide.y" move a node away from where the layout puts it, so the entrance
// clip moves pieces in without knowing the layout.
void BindSlide(GameObject& node) {
    // The node needs its RectTransform and its final layout position before this call, since home
    // is read once. Moving the node afterwards does not move home, and the next slide value would
    // pull it back.
    auto* rect = node.GetComponent<engine::RectTransform>();
    const glm::vec2 home = rect->anchoredPosition();
    // The value is an offset from home, not a position: with home.x at 100, a slide.x of -300 puts
    // the node at -200, and 0 puts it back at 100. The other axis is read live, so the two
    // properties can change in the same frame without undoing each other.
    Bindings(node).Bind("slide.x", [rect, home](float x) {
        rect->SetAnchoredPosition({home.x + x, rect->anchoredPosition().y});
    });
    Bindings(node).Bind("slide.y", [rect, home](float y) {
        rect->SetAnchoredPosition({rect->anchoredPosition().x, home.y + y});
    });
}

// A bar of `rect`'s height growing from its left end; its width is set as it plays.
engine::RectTransform& BarFill(GameObject& track, const std::string& name, glm::vec4 left, glm::vec4 right) {
    // sizeDelta is the track's real height only while its anchors coincide; on a stretched track
    // it would be a difference from the parent's size instead.
    const glm::vec2 size = track.GetComponent<engine::RectTransform>()->sizeDelta();
    // Anchor and pivot both sit at the middle of the left edge, so raising the width extends the
    // bar to the right only. It starts at width zero, which shows an empty bar.
    GameObject& fill = hud::Node(track, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, size.y}, {0.0f, 0.5f});
    engine::UIImage& image = hud::Paint(fill, left, right, size.y * 0.5f);
    // Paint lays its two colours from top to bottom; this replaces that gradient with one running
    // from left to right.
    image.sprite.gradient = engine::ShapeGradient{left, right, false};
    image.raycastTarget = false;
    return *fill.GetComponent<engine::RectTransform>();
}

GameObject& Track(GameObject& parent, const std::string& name, const HudRect& rect) {
    GameObject& track = hud::Node(parent, name, rect);
    // Half the height as corner radius gives fully rounded ends, which BarFill repeats so that
    // fill and track match.
    hud::Paint(track, kTrack, kTrack, rect.size.y * 0.5f).raycastTarget = false;
    return track;
}

// The effect distance follows the font size, so small and large captions look alike: size 30 gives
// 2.4, size 64 gives 5.12.
engine::Text& Caption(GameObject& parent, const std::string& name, const HudRect& rect, const std::string& text,
                      float size, glm::vec4 colour, engine::HorizontalAlign align = engine::HorizontalAlign::Left) {
    return hud::Label(parent, name, rect, text,
                      {.size = size, .colour = colour, .align = align, .effectDistance = size * 0.08f});
}

// The win and lose ribbons across the panel's top edge; exactly one is shown.
void Banners(GameObject& panel, const ResultPanelLayout& layout, GameManager& match) {
    GameObject& banner = hud::Node(panel, "Banner", layout.banner);
    // Each ribbon is an edge-coloured plate with a band inset by 6 on top, so the edge shows as a
    // border. It returns the outer node, so switching that node on or off takes the band and text
    // with it.
    const auto ribbon = [&banner](const std::string& name, glm::vec4 top, glm::vec4 bottom, glm::vec4 edge,
                                  const std::string& text, glm::vec4 colour, glm::vec4 outline) -> GameObject& {
        GameObject& side = hud::Fill(banner, name);
        hud::Paint(side, edge, edge * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), 26.0f).raycastTarget = false;
        hud::Paint(hud::Fill(side, "Band", 6.0f), top, bottom, 22.0f).raycastTarget = false;
        engine::Text& label =
            hud::Label(side, "Text", {0.5f, 0.5f}, {0.0f, 4.0f}, {1400.0f, 160.0f}, text,
                       {.size = 124.0f, .colour = colour, .effectColour = outline, .effectDistance = 7.0f});
        // Comes after the label exists, because BindAlpha does nothing on a node without a visual.
        // Only the text gets the property; the ribbon behind it keeps its opacity.
        hud::BindAlpha(label.gameObject());
        return side;
    };
    // Both ribbons are built in the same place and neither is hidden here; the match receives the
    // two nodes to choose between.
    match.winBanner = &ribbon("WinBanner", {0.62f, 0.16f, 0.05f, 1.0f}, {0.3f, 0.05f, 0.02f, 1.0f}, hud::kGold,
                              "VICTORY", hud::kGold, {0.28f, 0.08f, 0.0f, 1.0f});
    match.loseBanner = &ribbon("LoseBanner", {0.2f, 0.23f, 0.32f, 1.0f}, {0.07f, 0.08f, 0.13f, 1.0f},
                               {0.62f, 0.66f, 0.76f, 1.0f}, "DEFEAT", kDefeatRed, {0.12f, 0.0f, 0.0f, 1.0f});
}

void Portrait(GameObject& card, const HudRect& rect, ResultPanel& panel) {
    GameObject& frame = hud::Panel(card, "Portrait", rect, hud::kPlayerAccent, 16.0f, 4.0f);
    // The inset of 6 is larger than the frame's 4 wide outline, so a 2 wide strip of the panel
    // body stays visible around the picture.
    GameObject& avatar = hud::Fill(frame, "Avatar", 6.0f);
    // No texture is assigned here; the panel gets the RawImage to fill in.
    panel.portrait = &avatar.AddComponent<engine::RawImage>();
    panel.portrait->raycastTarget = false;
}

void LevelLine(GameObject& card, const ResultCardLayout& layout, ResultPanel& panel) {
    panel.levelText = &Caption(card, "LevelText", layout.level, "LV.1", 30.0f, hud::kGold);
    // A container for the arrow and the next level's text. The panel's levelUpArrow points to it
    // rather than to the arrow itself, so one switch covers both.
    GameObject& levelUp = hud::Fill(card, "LevelUp");
    GameObject& arrow = hud::Node(levelUp, "Arrow", layout.levelUpArrow);
    hud::PaintCircle(arrow, {0.25f, 0.75f, 0.25f, 1.0f}, {0.08f, 0.4f, 0.1f, 1.0f}).raycastTarget = false;
    hud::Label(arrow, "Glyph", {0.5f, 0.5f}, {0.0f, 1.0f}, layout.levelUpArrow.size, "\u25B2",
               {.size = layout.levelUpArrow.size.y * 0.62f, .effect = engine::TextEffect::None});
    // The arrow and the text each get their own Animator because they are separate nodes under the
    // container.
    AnimateWith(arrow, "result_pop.json");
    panel.nextLevelText = &Caption(levelUp, "NextLevelText", layout.nextLevel, "LV.1", 30.0f, kGrowth);
    AnimateWith(panel.nextLevelText->gameObject(), "result_pop.json");
    panel.levelUpArrow = &levelUp;
}

void ExperienceBar(GameObject& card, const ResultCardLayout& layout, ResultPanel& panel) {
    GameObject& track = Track(card, "ExpBar", layout.expBar);
    panel.expBar = &BarFill(track, "Fill", {0.2f, 0.85f, 1.0f, 1.0f}, {0.35f, 0.45f, 1.0f, 1.0f});
    // The fill starts at width zero, so the full width is handed over separately as the measure of
    // a complete bar.
    panel.expBarWidth = layout.expBar.size.x;
    panel.expText = &Caption(card, "ExpText", layout.expText, "0/50", 22.0f, hud::kWhite);
}

// Each row: the full bar (stat with this match's growth) under the base bar (the stat as it
// was), so the growth shows as the bright end of the bar.
void StatRows(GameObject& card, const ResultStatRowsLayout& layout, ResultPanel& panel) {
    for (std::size_t i = 0; i < kStatLooks.size(); ++i) {
        const StatLook& look = kStatLooks[i];
        HudRect place = layout.firstRow;
        // Rows go downwards by lowering y: with a rowStep of 40, row 2 sits 80 below the first.
        place.position.y -= layout.rowStep * static_cast<float>(i);
        GameObject& row = hud::Node(card, look.name, place);
        // Rows 0 and 2 get a faint white band; the odd rows are painted fully transparent.
        const glm::vec4 band = i % 2 == 0 ? glm::vec4(1.0f, 1.0f, 1.0f, 0.05f) : glm::vec4(0.0f);
        hud::Paint(row, band, band, 10.0f).raycastTarget = false;
        Caption(row, "Label", layout.label, look.caption, 20.0f, kMuted);
        GameObject& track = Track(row, "Bar", layout.bar);
        // Needs panel.statRows to have at least as many entries as kStatLooks.
        ResultPanel::StatRowControls& controls = panel.statRows[i];
        // Must be created before the base bar: later siblings draw on top, and in the other order
        // the full bar would cover the base bar and hide the split between old value and growth.
        controls.fullBar = &BarFill(track, "FullBar", kGrowth, {0.75f, 1.0f, 0.55f, 1.0f});
        controls.baseBar = &BarFill(track, "BaseBar", look.colour * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f), look.colour);
        controls.valueText = &Caption(row, "ValueText", layout.value, "0", 24.0f, hud::kWhite);
        controls.extraText = &Caption(row, "ExtraText", layout.extra, "EXTRA: +0", 16.0f, kGrowth);
    }
    // One width serves all the rows, since each track is built from the same layout.bar.
    panel.statBarWidth = layout.bar.size.x;
}

void Card(GameObject& panelNode, const ResultCardLayout& layout, ResultPanel& panel) {
    GameObject& card = hud::Panel(panelNode, "Card", layout.card, {0.25f, 0.5f, 0.75f, 1.0f}, 20.0f, 3.0f);
    // The scale applies to everything inside the card, so the card's layout values, and the bar
    // widths given to the panel, are in unscaled units. At a scale of 0.5, a 200 wide bar shows
    // 100 wide.
    card.transform().SetLocalScale({layout.scale, layout.scale, 1.0f});
    BindSlide(card);
    Portrait(card, layout.portrait, panel);
    panel.nameText = &Caption(card, "Name", layout.name, "CHARACTER #1", 32.0f, hud::kWhite);
    LevelLine(card, layout, panel);
    ExperienceBar(card, layout, panel);
    StatRows(card, layout.stats, panel);
}

// One reward: its icon, the amount, what it is, and the "x2" mark of the double reward.
engine::Text& RewardRow(GameObject& column, const std::string& name, const HudRect& place,
                        const ResultRewardsLayout& layout, const std::string& caption, const std::string& glyph,
                        glm::vec4 top, glm::vec4 bottom, GameObject*& doubled) {
    // Returns the amount text and hands back the "x2" mark through `doubled`, so one call fills
    // two fields of the panel.
    GameObject& row = hud::Node(column, name, place);
    BindSlide(row);
    GameObject& icon = hud::Node(row, "Icon", layout.icon);
    hud::PaintCircle(icon, top, bottom).raycastTarget = false;
    hud::PaintRing(hud::Fill(icon, "Rim"), {1.0f, 1.0f, 1.0f, 0.55f}, 4.0f).raycastTarget = false;
    hud::Label(icon, "Glyph", {0.5f, 0.5f}, {0.0f, 2.0f}, layout.icon.size, glyph,
               {.size = layout.icon.size.y * 0.5f, .effectColour = bottom * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)});
    engine::Text& amount = Caption(row, "Amount", layout.amount, "0", 64.0f, hud::kWhite);
    Caption(row, "Caption", layout.caption, caption, 24.0f, kMuted);
    GameObject& mark = hud::Node(row, "X2", layout.doubled);
    hud::Paint(mark, {1.0f, 0.45f, 0.2f, 1.0f}, {0.75f, 0.1f, 0.1f, 1.0f}, 14.0f).raycastTarget = false;
    hud::Label(mark, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, layout.doubled.size, "x2",
               {.size = layout.doubled.size.y * 0.62f, .effectDistance = 2.0f});
    AnimateWith(mark, "result_pop.json");
    // The mark starts hidden, so the reward reads as a single one until the mark is activated.
    mark.SetActive(false);
    doubled = &mark;
    return amount;
}

void Rewards(GameObject& panelNode, const ResultRewardsLayout& layout, ResultPanel& panel) {
    GameObject& column = hud::Panel(panelNode, "Rewards", layout.column, {0.75f, 0.6f, 0.25f, 1.0f}, 20.0f, 3.0f);
    Caption(column, "Title", layout.title, "REWARDS", 34.0f, hud::kGold, engine::HorizontalAlign::Center);
    panel.goldText = &RewardRow(column, "Gold", layout.gold, layout, "GOLD", "G", {1.0f, 0.86f, 0.35f, 1.0f},
                                {0.8f, 0.5f, 0.05f, 1.0f}, panel.goldDoubled);
    panel.expRewardText = &RewardRow(column, "Exp", layout.exp, layout, "EXPERIENCE", "\u2605",
                                     {0.45f, 0.9f, 1.0f, 1.0f}, {0.15f, 0.4f, 0.85f, 1.0f}, panel.expDoubled);
}

engine::Button& ResultButton(GameObject& panel, const std::string& name, const HudRect& rect, const std::string& text,
                             glm::vec4 top, glm::vec4 bottom) {
    GameObject& button = hud::Node(panel, name, rect);
    // The light outer plate is the button's own image and keeps its raycast setting, while the
    // face above it is taken out of hit testing. Pointer hits therefore land on the node that
    // carries the Button.
    hud::Paint(button, {1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.7f, 0.75f, 1.0f}, rect.size.y * 0.5f);
    // The radius shrinks by the same 4 as the inset to keep the rim even: a 100 high button has an
    // outer radius of 50 and a face radius of 46.
    engine::UIImage& face = hud::Paint(hud::Fill(button, "Face", 4.0f), top, bottom, rect.size.y * 0.5f - 4.0f);
    face.raycastTarget = false;
    hud::Label(button, "Text", {0.5f, 0.5f}, {0.0f, 2.0f}, rect.size - glm::vec2(20.0f, 10.0f), text,
               {.size = rect.size.y * 0.4f});
    auto& control = button.AddComponent<engine::Button>();
    // Points the Button's visual at the coloured face instead of the light rim.
    control.targetVisual = &face;
    return control;
}

void Buttons(GameObject& panelNode, const ResultPanelLayout& layout, GameManager& match, ResultPanel& panel) {
    panel.doubleRewardButton =
        &ResultButton(panelNode, "DoubleRewardButton", layout.doubleRewardButton, "\u25B6 WATCH AD  x2",
                      {1.0f, 0.6f, 0.2f, 1.0f}, {0.72f, 0.2f, 0.06f, 1.0f});
    // The listeners hold the match by reference, so it has to outlive these buttons.
    panel.doubleRewardButton->onClick.AddListener([&match] { match.ButtonWathAdsToClaimX2(); });
    panel.doubleRewardNote = &Caption(panelNode, "DoubleRewardNote", layout.doubleRewardNote, "", 22.0f, kMuted,
                                      engine::HorizontalAlign::Center);
    panel.returnHomeButton = &ResultButton(panelNode, "ReturnHomeButton", layout.returnHomeButton, "MAIN MENU",
                                           {0.35f, 0.85f, 0.45f, 1.0f}, {0.1f, 0.5f, 0.2f, 1.0f});
    panel.returnHomeButton->onClick.AddListener([&match] { match.ButtonReturnHome(); });
    // Runs after both buttons have been placed, so each one's layout position becomes its slide
    // home.
    for (engine::Button* button : {panel.doubleRewardButton, panel.returnHomeButton}) BindSlide(button->gameObject());
}

}  // namespace

void BuildResultPanel(GameObject& canvas, GameManager& match) {
    const ResultPanelLayout& layout = ResultPanelLayoutContent().Get();
    GameObject& popup = hud::Fill(canvas, "PopupEndGame");
    hud::Paint(popup, {0.0f, 0.0f, 0.03f, 0.72f}, {0.0f, 0.0f, 0.03f, 0.72f}, 0.0f);
    // The bound value replaces the backdrop's alpha and does not multiply it: a clip that ends at
    // 1 gives an opaque backdrop, and one that ends at 0.72 keeps the painted dimness. Both paint
    // colours are equal, so the backdrop uses the plain colour that this property writes to.
    hud::BindAlpha(popup);
    GameObject& panelNode = hud::Panel(popup, "Panel", layout.panel, hud::kGold, 30.0f, 4.0f);
    // The component sits on the popup itself, so it is switched on and off together with what it
    // controls. It must exist before the helpers below, which fill its fields.
    auto& panel = popup.AddComponent<ResultPanel>();
    panel.timing = layout.timing;

    // The call order is also the sibling order, so later pieces draw over earlier ones where they
    // overlap.
    Banners(panelNode, layout, match);
    panel.outcomeText = &Caption(panelNode, "Outcome", layout.outcome, "", 34.0f, {1.0f, 0.95f, 0.82f, 1.0f},
                                 engine::HorizontalAlign::Center);
    hud::BindAlpha(panel.outcomeText->gameObject());
    Card(panelNode, layout.card, panel);
    Rewards(panelNode, layout.rewards, panel);
    Buttons(panelNode, layout, match, panel);

    // Added once the pieces below have registered their alpha and slide properties.
    AnimateWith(popup, "result_entrance.json");
    // Hidden only after the whole tree is built; the match gets the popup's transform to show it
    // and the ResultPanel to drive it.
    popup.SetActive(false);
    match.popupEndGame = &popup.transform();
    match.resultPanel = &panel;
}

}  // namespace game::gameplay_hud
