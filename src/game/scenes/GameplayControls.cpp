#include "game/scenes/GameplayHud.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/match/GameManager.h"
#include "game/scenes/HudWidgets.h"

#include <string>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

struct ControlLook {
    std::string icon;
    std::string caption;
    glm::vec4 accent;
    float size;
};

// Pressing darkens the control's face; the match adds what a tap or a hold does.
void MakePressable(GameObject& control, engine::UIImage& face) {
    auto& button = control.AddComponent<engine::Button>();
    button.targetVisual = &face;
    button.tints.pressed = {0.62f, 0.62f, 0.62f, 1.0f};
}

void IconAndCaption(GameObject& face, const ControlLook& look) {
    const bool captioned = !look.caption.empty();
    hud::Label(face, "Icon", {0.5f, 0.5f}, {0.0f, captioned ? look.size * 0.07f : 0.0f}, {look.size, look.size * 0.6f},
               look.icon, {.size = look.size * 0.38f, .effectDistance = 3.0f});
    if (captioned)
        hud::Label(face, "Caption", {0.5f, 0.5f}, {0.0f, -look.size * 0.26f}, {look.size, look.size * 0.2f}, look.caption,
                   {.size = look.size * 0.13f, .colour = {0.92f, 0.95f, 1.0f, 1.0f}, .effectDistance = 2.0f});
}

// A round control: an outline ring around a glassy face with its icon.
GameObject& RoundControl(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 centre,
                         const ControlLook& look) {
    GameObject& control = hud::Node(parent, name, anchor, centre, {look.size, look.size});
    hud::PaintCircle(control, look.accent, look.accent * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject& face = hud::Fill(control, "Face", look.size * 0.05f);
    engine::UIImage& faceImage =
        hud::PaintCircle(face, look.accent * glm::vec4(0.42f, 0.42f, 0.48f, 0.78f), {0.03f, 0.04f, 0.08f, 0.78f});
    faceImage.raycastTarget = false;
    IconAndCaption(face, look);
    MakePressable(control, faceImage);
    return control;
}

// A special-move control. The fighter refreshes it from its gauge: child 0 is the gauge,
// whose child 2 is the radial fill; the gauge's child 1 and the control's own child 2 are
// the ready markers, shown while the gauge is full.
GameObject& SpecialControl(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 centre,
                           const ControlLook& look) {
    GameObject& control = hud::Node(parent, name, anchor, centre, {look.size, look.size});
    hud::PaintCircle(control, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f});  // the touch area

    GameObject& gauge = hud::Fill(control, "Gauge");
    engine::UIImage& back = hud::PaintCircle(gauge, {0.16f, 0.18f, 0.26f, 0.8f}, {0.04f, 0.05f, 0.09f, 0.8f});
    back.raycastTarget = false;
    hud::PaintRing(hud::Fill(gauge, "Rim"), look.accent * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), look.size * 0.035f)
        .raycastTarget = false;
    GameObject& glow = hud::Fill(gauge, "ReadyGlow", -look.size * 0.07f);
    hud::PaintRing(glow, look.accent, look.size * 0.06f).raycastTarget = false;
    glow.SetActive(false);
    GameObject& fillNode = hud::Fill(gauge, "Fill", look.size * 0.05f);
    engine::UIImage& fill = hud::PaintCircle(fillNode, look.accent, look.accent * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
    fill.fillMethod = engine::FillMethod::Radial;
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    GameObject& face = hud::Fill(gauge, "Face", look.size * 0.15f);
    hud::PaintCircle(face, {0.12f, 0.14f, 0.22f, 0.85f}, {0.03f, 0.04f, 0.08f, 0.85f}).raycastTarget = false;
    IconAndCaption(face, {look.icon, "", look.accent, look.size * 0.9f});

    hud::Label(control, "Caption", {0.5f, 0.0f}, {0.0f, -14.0f}, {look.size * 1.6f, 30.0f}, look.caption,
               {.size = 22.0f, .colour = look.accent, .effectDistance = 2.0f});
    GameObject& ready = hud::Panel(control, "Ready", {0.5f, 1.0f}, {0.0f, 4.0f}, {104.0f, 32.0f}, look.accent, 16.0f, 2.0f);
    hud::Label(ready, "ReadyText", {0.5f, 0.5f}, {0.0f, 1.0f}, {104.0f, 30.0f}, "READY",
               {.size = 20.0f, .colour = look.accent, .effectDistance = 2.0f});
    ready.SetActive(false);

    MakePressable(control, back);
    return control;
}

}  // namespace

void BuildControls(GameObject& hud, GameManager& match) {
    const glm::vec4 steel{0.62f, 0.72f, 0.9f, 1.0f};
    const glm::vec4 charge{0.35f, 0.9f, 1.0f, 1.0f};
    const glm::vec4 strike{1.0f, 0.42f, 0.22f, 1.0f};
    const glm::vec4 kick{1.0f, 0.72f, 0.2f, 1.0f};

    // Thumbs rest in the bottom corners: walking and charging on the left, the attacks under
    // the right thumb with the four specials in an arc above them.
    GameObject& left = hud::Fill(hud, "LeftControls");
    match.moveBackButton = &RoundControl(left, "MoveBackButton", {0.0f, 0.0f}, {140.0f, 150.0f}, {"\u25C0", "", steel, 180.0f});
    match.moveForwardButton =
        &RoundControl(left, "MoveForwardButton", {0.0f, 0.0f}, {355.0f, 150.0f}, {"\u25B6", "", steel, 180.0f});
    match.energyButton = &RoundControl(left, "EnergyButton", {0.0f, 0.0f}, {248.0f, 355.0f}, {"\u26A1", "CHARGE", charge, 136.0f});

    GameObject& right = hud::Fill(hud, "RightControls");
    match.attack1Button = &RoundControl(right, "Attack1Button", {1.0f, 0.0f}, {-165.0f, 165.0f}, {"\u2726", "PUNCH", strike, 210.0f});
    match.attack2Button = &RoundControl(right, "Attack2Button", {1.0f, 0.0f}, {-385.0f, 100.0f}, {"\u2737", "KICK", kick, 160.0f});
    match.jumpButton = &RoundControl(right, "JumpButton", {1.0f, 0.0f}, {-118.0f, 385.0f}, {"\u25B2", "JUMP", steel, 136.0f});
    match.subSkillButton =
        &SpecialControl(right, "SubSkillButton", {1.0f, 0.0f}, {-390.0f, 290.0f}, {"\u2742", "SKILL", {0.55f, 0.55f, 1.0f, 1.0f}, 116.0f});
    match.flyFastButton =
        &SpecialControl(right, "FlyFastButton", {1.0f, 0.0f}, {-300.0f, 460.0f}, {"\u27A4", "DASH", {0.3f, 1.0f, 0.6f, 1.0f}, 116.0f});
    match.teleportButton =
        &SpecialControl(right, "TeleportButton", {1.0f, 0.0f}, {-130.0f, 575.0f}, {"\u25C6", "BLINK", {0.85f, 0.45f, 1.0f, 1.0f}, 116.0f});
    match.mainSkillButton =
        &SpecialControl(right, "MainSkillButton", {1.0f, 0.0f}, {-320.0f, 640.0f}, {"\u2739", "ULTIMATE", hud::kGold, 132.0f});
}

}  // namespace game::gameplay_hud
