#include "game/scenes/GameplayHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/match/GameManager.h"
#include "game/scenes/HudWidgets.h"

#include <string>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

constexpr float kBarWidth = 1215.0f;  // the HP bar at full HP, in its own units
constexpr float kBarHeight = 60.0f;
constexpr float kBarScale = 0.58f;    // the bars' units to canvas units

// What one side of the top bar gives the match.
struct Side {
    engine::Text* cpText = nullptr;
    engine::RectTransform* hpBar = nullptr;
    engine::RawImage* avatar = nullptr;
    engine::Text* nameText = nullptr;
    GameObject* countCombo = nullptr;
    engine::Transform* pips = nullptr;
};

// Layout along x from the side's own screen edge: `dir` is +1 on the left, -1 on the right.
struct Mirror {
    float dir;
    float anchorX;
    glm::vec2 At(float x, float y) const { return {dir * x, y}; }
    glm::vec2 Pivot(float y) const { return {anchorX, y}; }
    engine::HorizontalAlign OuterAlign() const {
        return dir > 0.0f ? engine::HorizontalAlign::Left : engine::HorizontalAlign::Right;
    }
};

void Portrait(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    GameObject& frame = hud::Panel(top, "Portrait", {m.anchorX, 1.0f}, m.At(103.0f, -101.0f), {150.0f, 150.0f}, accent, 22.0f, 5.0f);
    GameObject& picture = hud::Fill(frame.transform().GetChild(0)->gameObject(), "Avatar", 5.0f);
    auto& avatar = picture.AddComponent<engine::RawImage>();
    avatar.raycastTarget = false;
    side.avatar = &avatar;

    GameObject& chip = hud::Panel(top, "CombatPower", {m.anchorX, 1.0f}, m.At(103.0f, -182.0f), {168.0f, 44.0f}, hud::kGold, 22.0f, 3.0f);
    side.cpText = &hud::Label(chip, "CpText", {0.5f, 0.5f}, {0.0f, 1.0f}, {160.0f, 40.0f}, "0 CP",
                              {.size = 27.0f, .colour = hud::kGold, .effectDistance = 2.0f});
}

void HpBar(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    const glm::vec2 frameSize{kBarWidth * kBarScale + 16.0f, kBarHeight * kBarScale + 16.0f};
    GameObject& frame = hud::Node(top, "HpFrame", {m.anchorX, 1.0f}, m.At(192.0f, -34.0f), frameSize, m.Pivot(1.0f));
    hud::Paint(frame, accent, accent * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f), 14.0f);
    GameObject& inner = hud::Fill(frame, "Inner", 3.0f);
    hud::Paint(inner, {0.05f, 0.03f, 0.05f, 0.95f}, {0.12f, 0.05f, 0.06f, 0.95f}, 11.0f);

    // The bars' parent: child 0 is the lost-HP bar, child 1 the HP bar.
    GameObject& bars = hud::Node(inner, "HpBars", {m.anchorX, 0.5f}, m.At(5.0f, 0.0f), {kBarWidth, kBarHeight}, m.Pivot(0.5f));
    bars.transform().SetLocalScale({kBarScale, kBarScale, 1.0f});
    GameObject& lost = hud::Node(bars, "LostHpBar", {m.anchorX, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight}, m.Pivot(0.5f));
    hud::Paint(lost, {1.0f, 0.45f, 0.35f, 1.0f}, {0.75f, 0.08f, 0.08f, 1.0f}, 12.0f).raycastTarget = false;
    GameObject& hp = hud::Node(bars, "HpBar", {m.anchorX, 0.5f}, {0.0f, 0.0f}, {kBarWidth, kBarHeight}, m.Pivot(0.5f));
    hud::Paint(hp, {1.0f, 0.95f, 0.45f, 1.0f}, {0.98f, 0.58f, 0.08f, 1.0f}, 12.0f).raycastTarget = false;
    GameObject& shine = hud::Node(hp, "Shine", {0.5f, 1.0f}, {0.0f, -12.0f}, {-24.0f, 14.0f});
    shine.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    hud::Paint(shine, {1.0f, 1.0f, 1.0f, 0.55f}, {1.0f, 1.0f, 1.0f, 0.1f}, 6.0f).raycastTarget = false;
    side.hpBar = hp.GetComponent<engine::RectTransform>();
}

void NameAndPips(GameObject& top, const Mirror& m, glm::vec4 accent, Side& side) {
    side.nameText = &hud::Label(top, "Name", {m.anchorX, 1.0f}, m.At(450.0f, -104.0f), {500.0f, 44.0f}, "",
                                {.size = 32.0f, .align = m.OuterAlign()});

    GameObject& pips = hud::Node(top, "Score", {m.anchorX, 1.0f}, m.At(840.0f, -104.0f), {100.0f, 44.0f});
    for (int k = 0; k < 2; ++k) {
        GameObject& slot = hud::Node(pips, "Pip" + std::to_string(k + 1), {0.5f, 0.5f}, m.At(-25.0f + 50.0f * k, 0.0f), {38.0f, 38.0f});
        hud::PaintCircle(slot, {0.05f, 0.05f, 0.1f, 0.85f}, {0.12f, 0.12f, 0.2f, 0.85f}).raycastTarget = false;
        GameObject& mark = hud::Fill(slot, "Mark", 6.0f);  // child 0: shown once this round is won
        hud::PaintCircle(mark, {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.62f, 0.1f, 1.0f}).raycastTarget = false;
        hud::PaintRing(hud::Fill(slot, "Socket"), accent, 4.0f).raycastTarget = false;
        mark.SetActive(false);
    }
    side.pips = &pips.transform();
}

void HitCounter(GameObject& hud, const Mirror& m, glm::vec4 accent, Side& side) {
    GameObject& counter = hud::Node(hud, "Combo", {m.anchorX, 1.0f}, m.At(40.0f, -290.0f), {360.0f, 130.0f}, m.Pivot(1.0f));
    hud::Label(counter, "Hits", {m.anchorX, 0.5f}, m.At(250.0f, -18.0f), {160.0f, 50.0f}, "HITS",
               {.size = 40.0f, .colour = accent, .effectDistance = 3.0f});
    hud::Label(counter, "Count", {m.anchorX, 0.5f}, m.At(90.0f, 0.0f), {180.0f, 130.0f}, "0",
               {.size = 110.0f, .colour = hud::kGold, .effectDistance = 5.0f});
    counter.SetActive(false);
    side.countCombo = &counter;
}

Side BuildSide(GameObject& hud, const Mirror& m, glm::vec4 accent) {
    Side side;
    GameObject& top = hud::Fill(hud, m.dir > 0.0f ? "PlayerSide" : "EnemySide");
    HpBar(top, m, accent, side);
    Portrait(top, m, accent, side);
    NameAndPips(top, m, accent, side);
    HitCounter(hud, m, accent, side);
    return side;
}

void PauseControl(GameObject& hud, GameManager& match, const std::string& roundTitle) {
    GameObject& pause = hud::Node(hud, "PauseButton", {0.5f, 1.0f}, {0.0f, -62.0f}, {96.0f, 96.0f});
    hud::PaintCircle(pause, {0.85f, 0.88f, 0.95f, 1.0f}, {0.45f, 0.5f, 0.62f, 1.0f});
    GameObject& face = hud::Fill(pause, "Face", 5.0f);
    hud::PaintCircle(face, hud::kPanelTop, hud::kPanelBottom).raycastTarget = false;
    for (float x : {-12.0f, 12.0f}) {
        GameObject& bar = hud::Node(face, "Bar", {0.5f, 0.5f}, {x, 0.0f}, {14.0f, 40.0f});
        hud::Paint(bar, hud::kWhite, {0.8f, 0.85f, 0.95f, 1.0f}, 4.0f).raycastTarget = false;
    }
    pause.AddComponent<engine::Button>().onClick.AddListener([&match] { match.PanelSetting(); });

    GameObject& chip = hud::Panel(hud, "Round", {0.5f, 1.0f}, {0.0f, -140.0f}, {200.0f, 40.0f}, {0.75f, 0.78f, 0.9f, 1.0f}, 20.0f, 2.0f);
    hud::Label(chip, "RoundText", {0.5f, 0.5f}, {0.0f, 1.0f}, {200.0f, 36.0f}, roundTitle,
               {.size = 24.0f, .effectDistance = 2.0f});
}

}  // namespace

void BuildSides(GameObject& hud, GameManager& match) {
    const Side person = BuildSide(hud, {1.0f, 0.0f}, hud::kPlayerAccent);
    match.cpTextPlayer = person.cpText;
    match.hpBarPlayer = person.hpBar;
    match.avatarPlayer = person.avatar;
    match.nameTextPlayer = person.nameText;
    match.countComboPlayer = person.countCombo;
    match.listScorePlayer = person.pips;

    const Side opponent = BuildSide(hud, {-1.0f, 1.0f}, hud::kEnemyAccent);
    match.cpTextEnemy = opponent.cpText;
    match.hpBarEnemy = opponent.hpBar;
    match.avatarEnemy = opponent.avatar;
    match.nameTextEnemy = opponent.nameText;
    match.countComboEnemy = opponent.countCombo;
    match.listScoreEnemy = opponent.pips;
}

void BuildHud(GameObject& canvas, GameManager& match, const std::string& roundTitle) {
    GameObject& hud = hud::Fill(canvas, "HUD");
    BuildSides(hud, match);
    PauseControl(hud, match, roundTitle);
    BuildControls(hud, match);
    hud.SetActive(false);  // shown when the opening has played
    match.parentCanvas = &hud;
}

}  // namespace game::gameplay_hud
