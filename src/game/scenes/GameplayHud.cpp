/*
 * Builds the top bar, the pause control and the round label as a tree of UI nodes and leaves
 * pointers to the changing pieces in the GameManager. The same functions build both sides: a
 * Mirror says which way a side faces and where its pieces go, and a Side gathers the pointers that
 * BuildSides copies into the player's or the enemy's fields. BuildHud joins these with the
 * on-screen controls under one node, which it hands over hidden. Some pieces are reached by child
 * index, so the order in which nodes are created is part of the contract.
 */
#include "game/scenes/GameplayHud.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/HudLayout.h"
#include "game/match/GameManager.h"
#include "game/scenes/HudWidgets.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

constexpr float kBarWidth = 1215.0f;  // the HP bar at full HP, in its own units
constexpr float kBarHeight = 60.0f;
constexpr float kBarScale = 0.58f;    // the bars' units to canvas units, upright
constexpr float kBarInset = 8.0f;     // between the frame's edge and the bars

// What one side of the top bar gives the match.
struct Side {
    // These point at components and objects that belong to the scene; a Side is only a carrier and
    // owns nothing.
    engine::Text* cpText = nullptr;
    engine::RectTransform* hpBar = nullptr;
    engine::RawImage* avatar = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* levelText = nullptr;
    GameObject* countCombo = nullptr;
    engine::Transform* pips = nullptr;
};

// One side's layout and which way it faces: `dir` is +1 on the left, -1 on the right, and
// the pieces inside a group are laid out from the side's own screen edge.
struct Mirror {
    // dir and anchorX go together: +1 with 0, or -1 with 1. Changing just one would anchor pieces
    // to one edge and push them off towards the other.
    float dir;
    float anchorX;
    HudSideLayout layout;
    // Turns a distance from the side's own edge into a signed x: 90 stays 90 on the left and
    // becomes -90 on the right.
    glm::vec2 At(float x, float y) const { return {dir * x, y}; }
    // With the pivot on the same edge as the anchor, a piece that changes width keeps its outer
    // end still.
    glm::vec2 Pivot(float y) const { return {anchorX, y}; }
    engine::HorizontalAlign OuterAlign() const {
        return dir > 0.0f ? engine::HorizontalAlign::Left : engine::HorizontalAlign::Right;
    }
};

// The HP frame stretches with the screen's width; the bars, whose width the fighter sets
// in bar units, are scaled to fill it. The frame's size is worked out through every parent
// up to the canvas, so only when the screen has changed.
class FitBarsToFrame : public engine::Component {
public:
    // Fits at once on being enabled, so the bars need not wait for a late frame to get their
    // scale.
    void OnEnable() override { Fit(); }
    void OnLateFrame() override {
        if (engine::Canvas::ScreenSize() != fittedTo_) Fit();
    }

private:
    // Measures the direct parent, which in HpBar is the "Inner" panel. A parent 1000 wide leaves
    // 984 after both insets, and 984 / 1215 gives an x scale of about 0.81. The height does not
    // stretch: 60 * 0.58 is 34.8 canvas units on any screen.
    void Fit() {
        const engine::Transform* parent = transform().parent();
        const auto* frame = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // Leaving before fittedTo_ is set means the late frame still sees a mismatch and tries
        // again.
        if (!frame) return;
        fittedTo_ = engine::Canvas::ScreenSize();
        // Held at 0, since a parent narrower than the two insets would give a negative scale and
        // flip the bars.
        const float width = std::max(0.0f, frame->size().x - 2.0f * kBarInset);
        transform().SetLocalScale({width / kBarWidth, kBarScale, 1.0f});
    }

    // No screen has a negative size, so this start value counts as not fitted yet.
    glm::vec2 fittedTo_{-1.0f};
};

void Portrait(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    GameObject& frame = hud::Panel(top, "Portrait", m.layout.portrait, accent, 22.0f, 5.0f);
    // The picture goes into the panel's child 0, not onto the panel itself, so this relies on the
    // order in which hud::Panel creates its children.
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 5.0f);
    auto& avatar = picture.AddComponent<engine::RawImage>();
    avatar.raycastTarget = false;
    side.avatar = &avatar;

    GameObject& chip = hud::Panel(top, "CombatPower", m.layout.combatPower, hud::kGold, 22.0f, 3.0f);
    side.cpText = &hud::Label(chip, "CpText", {0.5f, 0.5f}, {0.0f, 1.0f}, m.layout.combatPower.size - glm::vec2(8.0f, 4.0f),
                              "0 CP", {.size = 27.0f, .colour = hud::kGold, .effectDistance = 2.0f});
}

void HpBar(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    GameObject& frame = hud::Node(top, "HpFrame", m.layout.hpBar);
    hud::Paint(frame, accent, accent * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), 14.0f);
    GameObject& inner = hud::Fill(frame, "Inner", 3.0f);
    hud::Paint(inner, {0.05f, 0.03f, 0.05f, 0.95f}, {0.12f, 0.05f, 0.06f, 0.95f}, 11.0f);

    // The bars' parent: child 0 is the lost-HP bar, child 1 the HP bar. Anchored at the
    // screen edge, they shrink outwards.
    GameObject& bars = hud::Node(inner, "HpBars", {m.anchorX, 0.5f}, m.At(kBarInset - 3.0f, 0.0f), {kBarWidth, kBarHeight},
                                 m.Pivot(0.5f));
    // Scaling this parent lets the match keep setting widths in bar units, whatever the screen's
    // width.
    bars.AddComponent<FitBarsToFrame>();
    // Same size, anchor and pivot as the HP bar, so the two coincide at full HP. When the HP bar
    // gets shorter, this one shows beyond its inner end.
    GameObject& lost = hud::Node(bars, "LostHpBar", {m.anchorX, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight}, m.Pivot(0.5f));
    hud::Paint(lost, {1.0f, 0.45f, 0.35f, 1.0f}, {0.75f, 0.08f, 0.08f, 1.0f}, 12.0f).raycastTarget = false;
    GameObject& hp = hud::Node(bars, "HpBar", {m.anchorX, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight}, m.Pivot(0.5f));
    hud::Paint(hp, {1.0f, 0.95f, 0.45f, 1.0f}, {0.98f, 0.58f, 0.08f, 1.0f}, 12.0f).raycastTarget = false;
    GameObject& shine = hud::Node(hp, "Shine", {0.5f, 1.0f}, {0.0f, -12.0f}, {-24.0f, 14.0f});
    // With the anchors spread over the bar's width, the -24 means 24 less than the bar: 1191 at
    // full HP, with 12 free at each end. The shine therefore shortens along with the bar.
    shine.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    hud::Paint(shine, {1.0f, 1.0f, 1.0f, 0.55f}, {1.0f, 1.0f, 1.0f, 0.1f}, 6.0f).raycastTarget = false;
    side.hpBar = hp.GetComponent<engine::RectTransform>();
}

void NameAndPips(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    side.nameText = &hud::Label(top, "Name", m.layout.name, "", {.size = 32.0f, .align = m.OuterAlign()});
    GameObject& level = hud::Panel(top, "Level", m.layout.level, accent, 17.0f, 3.0f);
    side.levelText = &hud::Label(level, "LevelText", {0.5f, 0.5f}, {0.0f, 1.0f}, m.layout.level.size - glm::vec2(8.0f, 4.0f),
                                 "LV.1", {.size = 22.0f, .effectDistance = 2.0f});

    // The pips sit beside the pause control, the first one nearest the side's own edge.
    GameObject& pips = hud::Node(top, "Score", m.layout.pips);
    for (int k = 0; k < 2; ++k) {
        // On the left the pips are at -25 and 25; on the right the signs swap, so "Pip1" is at 25,
        // again towards the screen edge.
        GameObject& slot = hud::Node(pips, "Pip" + std::to_string(k + 1), {0.5f, 0.5f}, m.At(-25.0f + 50.0f * k, 0.0f), {38.0f, 38.0f});
        hud::PaintCircle(slot, {0.05f, 0.05f, 0.1f, 0.85f}, {0.12f, 0.12f, 0.2f, 0.85f}).raycastTarget = false;
        GameObject& mark = hud::Fill(slot, "Mark", 6.0f);  // child 0: shown once this round is won
        hud::PaintCircle(mark, {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.62f, 0.1f, 1.0f}).raycastTarget = false;
        hud::PaintRing(hud::Fill(slot, "Socket"), accent, 4.0f).raycastTarget = false;
        mark.SetActive(false);
    }
    // The match gets the pips' parent, so it reaches each pip by child index and then the mark as
    // that pip's child 0.
    side.pips = &pips.transform();
}

void HitCounter(GameObject& hud, const Mirror& m, glm::vec4 accent, Side& side) {
    // Hangs on the HUD itself and not on the side's group, so it is not tied to that group's
    // visibility.
    GameObject& counter = hud::Node(hud, m.dir > 0.0f ? "PlayerCombo" : "EnemyCombo", m.layout.hitCounter);
    hud::Label(counter, "Hits", {m.anchorX, 0.5f}, m.At(250.0f, -18.0f), {160.0f, 50.0f}, "HITS",
               {.size = 40.0f, .colour = accent, .effectDistance = 3.0f});
    // Count and word sit 90 and 250 from the side's edge. On the right both are negated, which
    // keeps the number nearest the edge and puts "HITS" before it.
    hud::Label(counter, "Count", {m.anchorX, 0.5f}, m.At(90.0f, 0.0f), {180.0f, 130.0f}, "0",
               {.size = 110.0f, .colour = hud::kGold, .effectDistance = 5.0f});
    counter.SetActive(false);
    side.countCombo = &counter;
}

Side BuildSide(GameObject& hud, const Mirror& m, glm::vec4 accent) {
    // The four steps fill separate fields, and together they set all of them before the Side is
    // returned.
    Side side;
    GameObject& top = hud::Fill(hud, m.dir > 0.0f ? "PlayerSide" : "EnemySide");
    HpBar(top, m, accent, side);
    Portrait(top, m, accent, side);
    NameAndPips(top, m, accent, side);
    HitCounter(hud, m, accent, side);
    return side;
}

void PauseControl(GameObject& hud, GameManager& match, const std::string& roundTitle) {
    const HudLayout& layout = HudLayoutContent().Get();
    GameObject& pause = hud::Node(hud, "PauseButton", layout.pauseButton);
    hud::PaintCircle(pause, {0.85f, 0.88f, 0.95f, 1.0f}, {0.45f, 0.5f, 0.62f, 1.0f});
    GameObject& face = hud::Fill(pause, "Face", 5.0f);
    // The face and its bars let pointers through, so a press on them reaches the outer circle,
    // which carries the Button.
    hud::PaintCircle(face, hud::kPanelTop, hud::kPanelBottom).raycastTarget = false;
    for (const auto& [barName, x] : {std::pair{"LeftBar", -12.0f}, std::pair{"RightBar", 12.0f}}) {
        GameObject& bar = hud::Node(face, barName, {0.5f, 0.5f}, {x, 0.0f}, {14.0f, 40.0f});
        hud::Paint(bar, hud::kWhite, {0.8f, 0.85f, 0.95f, 1.0f}, 4.0f).raycastTarget = false;
    }
    // Holds the match by reference, so the GameManager has to outlive this button.
    pause.AddComponent<engine::Button>().onClick.AddListener([&match] { match.PanelSetting(); });

    GameObject& chip = hud::Panel(hud, "Round", layout.round, {0.75f, 0.78f, 0.9f, 1.0f}, 20.0f, 2.0f);
    hud::Label(chip, "RoundText", {0.5f, 0.5f}, {0.0f, 1.0f}, layout.round.size - glm::vec2(0.0f, 4.0f), roundTitle,
               {.size = 24.0f, .effectDistance = 2.0f});
}

}  // namespace

void BuildSides(GameObject& hud, GameManager& match) {
    const HudSideLayout& layout = HudLayoutContent().Get().side;
    const Side person = BuildSide(hud, {1.0f, 0.0f, layout}, hud::kPlayerAccent);
    match.cpTextPlayer = person.cpText;
    match.hpBarPlayer = person.hpBar;
    match.avatarPlayer = person.avatar;
    match.nameTextPlayer = person.nameText;
    match.levelTextPlayer = person.levelText;
    match.countComboPlayer = person.countCombo;
    match.listScorePlayer = person.pips;

    // These values are matched to the fields by position. Keep them in the order HudSideLayout
    // declares, because two swapped rectangles would still compile and only show up as misplaced
    // pieces.
    const HudSideLayout mirrored{layout.portrait.Mirrored(), layout.combatPower.Mirrored(), layout.hpBar.Mirrored(),
                                 layout.name.Mirrored(),     layout.level.Mirrored(),       layout.pips.Mirrored(),
                                 layout.hitCounter.Mirrored()};
    const Side opponent = BuildSide(hud, {-1.0f, 1.0f, mirrored}, hud::kEnemyAccent);
    match.cpTextEnemy = opponent.cpText;
    match.hpBarEnemy = opponent.hpBar;
    match.avatarEnemy = opponent.avatar;
    match.nameTextEnemy = opponent.nameText;
    match.levelTextEnemy = opponent.levelText;
    match.countComboEnemy = opponent.countCombo;
    match.listScoreEnemy = opponent.pips;
}

void BuildHud(GameObject& canvas, GameManager& match, const std::string& roundTitle) {
    GameObject& hud = hud::Fill(canvas, "HUD");
    BuildSides(hud, match);
    PauseControl(hud, match, roundTitle);
    BuildControls(hud, match);
    hud.SetActive(false);  // shown when the opening has played
    // This is the HUD node and not the canvas passed in, so showing or hiding it leaves the
    // canvas's other layers alone.
    match.parentCanvas = &hud;
}

}  // namespace game::gameplay_hud
