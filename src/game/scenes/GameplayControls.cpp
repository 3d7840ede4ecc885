#include "game/scenes/GameplayHud.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/HudLayout.h"
#include "game/match/GameManager.h"
#include "game/scenes/HudWidgets.h"

#include <glm/common.hpp>
#include <string>

namespace game::gameplay_hud {
namespace {

using engine::GameObject;

struct ControlLook {
    std::string icon;
    std::string caption;
    glm::vec4 accent;
};

// A control under a finger lights up and sinks a little, so a press reads at a glance
// through the control's translucency.
class PressLook : public engine::Component {
public:
    engine::Selectable* control = nullptr;
    GameObject* glow = nullptr;          // shown while pressed
    engine::Transform* face = nullptr;   // sinks while pressed

    void OnLateFrame() override {
        const bool pressed = control && control->isPressed();
        if (pressed == shown) return;
        shown = pressed;
        if (glow) glow->SetActive(pressed);
        if (face) face->SetLocalScale(glm::vec3(pressed ? 0.9f : 1.0f));
    }

private:
    bool shown = false;
};

// Every picture of a control at rest lets the fight show through.
void Fade(GameObject& part, float opacity) {
    for (engine::Visual* visual : part.GetComponentsInChildren<engine::Visual>(true)) visual->color.a *= opacity;
}

// Walk arrows hand a sliding finger to each other, and let it go when it slides off; the
// charge control lets go too.
void SlideGroup(GameObject& control, const std::string& group) {
    control.AddComponent<engine::PointerTrigger>().slideGroup = group;
}

// The bright disc and rim drawn over a pressed control.
GameObject& PressGlow(GameObject& control, glm::vec4 accent, float size) {
    GameObject& glow = hud::Fill(control, "PressGlow", -size * 0.04f);
    hud::PaintCircle(glow, glm::vec4(glm::mix(glm::vec3(accent), glm::vec3(1.0f), 0.35f), 0.45f),
                     glm::vec4(glm::vec3(accent), 0.3f))
        .raycastTarget = false;
    hud::PaintRing(hud::Fill(glow, "Rim"), {1.0f, 1.0f, 1.0f, 0.95f}, size * 0.05f).raycastTarget = false;
    glow.SetActive(false);
    return glow;
}

// The control takes pointers as a button; the match adds what a tap or a hold does. Its
// face does not darken: the press look shows the press instead.
void MakePressable(GameObject& control, engine::UIImage& face, GameObject& glow, engine::Transform& sinking) {
    auto& button = control.AddComponent<engine::Button>();
    button.targetVisual = &face;
    button.tints.pressed = button.tints.normal;
    auto& look = control.AddComponent<PressLook>();
    look.control = &button;
    look.glow = &glow;
    look.face = &sinking;
}

void IconAndCaption(GameObject& face, const ControlLook& look, float size) {
    const bool captioned = !look.caption.empty();
    hud::Label(face, "Icon", {0.5f, 0.5f}, {0.0f, captioned ? size * 0.08f : 0.0f}, {size, size * 0.6f}, look.icon,
               {.size = size * (captioned ? 0.36f : 0.42f), .effectDistance = 3.0f});
    if (captioned)
        hud::Label(face, "Caption", {0.5f, 0.5f}, {0.0f, -size * 0.25f}, {size, size * 0.22f}, look.caption,
                   {.size = size * 0.15f, .colour = {0.92f, 0.95f, 1.0f, 1.0f}, .effectDistance = 2.0f});
}

// A round control: an outline ring around a glassy face with its icon.
GameObject& RoundControl(GameObject& parent, const std::string& name, const HudRect& rect, const ControlLook& look,
                         float opacity) {
    const float size = rect.size.x;
    GameObject& control = hud::Node(parent, name, rect);
    hud::PaintCircle(control, look.accent, look.accent * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject& face = hud::Fill(control, "Face", size * 0.05f);
    engine::UIImage& faceImage =
        hud::PaintCircle(face, look.accent * glm::vec4(0.42f, 0.42f, 0.48f, 0.78f), {0.03f, 0.04f, 0.08f, 0.78f});
    faceImage.raycastTarget = false;
    IconAndCaption(face, look, size);
    Fade(control, opacity);
    MakePressable(control, faceImage, PressGlow(control, look.accent, size), face.transform());
    return control;
}

// A special-move control. The fighter refreshes it from its gauge: child 0 is the gauge,
// whose child 2 is the radial fill; the gauge's child 1 and the control's own child 2 are
// the ready markers, shown while the gauge is full. Child 1 is the press glow.
GameObject& SpecialControl(GameObject& parent, const std::string& name, const HudRect& rect, const ControlLook& look,
                           float opacity) {
    const float size = rect.size.x;
    GameObject& control = hud::Node(parent, name, rect);
    hud::PaintCircle(control, {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f});  // the touch area

    GameObject& gauge = hud::Fill(control, "Gauge");
    engine::UIImage& back = hud::PaintCircle(gauge, {0.16f, 0.18f, 0.26f, 0.8f}, {0.04f, 0.05f, 0.09f, 0.8f});
    back.raycastTarget = false;
    hud::PaintRing(hud::Fill(gauge, "Rim"), look.accent * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), size * 0.035f)
        .raycastTarget = false;
    GameObject& glow = hud::Fill(gauge, "ReadyGlow", -size * 0.07f);
    hud::PaintRing(glow, look.accent, size * 0.06f).raycastTarget = false;
    glow.SetActive(false);
    GameObject& fillNode = hud::Fill(gauge, "Fill", size * 0.05f);
    engine::UIImage& fill = hud::PaintCircle(fillNode, look.accent, look.accent * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
    fill.fillMethod = engine::FillMethod::Radial;
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    GameObject& face = hud::Fill(gauge, "Face", size * 0.13f);
    hud::PaintCircle(face, {0.12f, 0.14f, 0.22f, 0.85f}, {0.03f, 0.04f, 0.08f, 0.85f}).raycastTarget = false;
    IconAndCaption(face, look, size * 0.95f);

    GameObject& pressGlow = PressGlow(control, look.accent, size);
    GameObject& ready = hud::Panel(control, "Ready", {0.5f, 1.0f}, {0.0f, 2.0f}, {96.0f, 28.0f}, look.accent, 14.0f, 2.0f);
    hud::Label(ready, "ReadyText", {0.5f, 0.5f}, {0.0f, 1.0f}, {96.0f, 26.0f}, "READY",
               {.size = 18.0f, .colour = look.accent, .effectDistance = 2.0f});
    ready.SetActive(false);

    Fade(gauge, opacity);
    Fade(ready, opacity);
    MakePressable(control, back, pressGlow, gauge.transform());
    return control;
}

}  // namespace

void BuildControls(GameObject& hud, GameManager& match) {
    const OnScreenControlsLayout& layout = HudLayoutContent().Get().controls;
    const float opacity = layout.opacity;
    const glm::vec4 steel{0.62f, 0.72f, 0.9f, 1.0f};
    const glm::vec4 charge{0.35f, 0.9f, 1.0f, 1.0f};
    const glm::vec4 strike{1.0f, 0.42f, 0.22f, 1.0f};
    const glm::vec4 kick{1.0f, 0.72f, 0.2f, 1.0f};

    // Thumbs rest in the bottom corners, under the fighters' feet: walking and charging on
    // the left, the attacks under the right thumb with the four specials in an arc above.
    GameObject& left = hud::Fill(hud, "LeftControls");
    match.moveBackButton = &RoundControl(left, "MoveBackButton", layout.moveBack, {"\u25C0", "", steel}, opacity);
    match.moveForwardButton = &RoundControl(left, "MoveForwardButton", layout.moveForward, {"\u25B6", "", steel}, opacity);
    match.energyButton = &RoundControl(left, "EnergyButton", layout.energy, {"\u26A1", "CHARGE", charge}, opacity);
    SlideGroup(*match.moveBackButton, "walk");
    SlideGroup(*match.moveForwardButton, "walk");
    SlideGroup(*match.energyButton, "charge");

    GameObject& right = hud::Fill(hud, "RightControls");
    match.attack1Button = &RoundControl(right, "Attack1Button", layout.attack1, {"\u2726", "PUNCH", strike}, opacity);
    match.attack2Button = &RoundControl(right, "Attack2Button", layout.attack2, {"\u2737", "KICK", kick}, opacity);
    match.jumpButton = &RoundControl(right, "JumpButton", layout.jump, {"\u25B2", "JUMP", steel}, opacity);
    match.subSkillButton =
        &SpecialControl(right, "SubSkillButton", layout.subSkill, {"\u2742", "SKILL", {0.55f, 0.55f, 1.0f, 1.0f}}, opacity);
    match.flyFastButton =
        &SpecialControl(right, "FlyFastButton", layout.flyFast, {"\u27A4", "DASH", {0.3f, 1.0f, 0.6f, 1.0f}}, opacity);
    match.teleportButton =
        &SpecialControl(right, "TeleportButton", layout.teleport, {"\u25C6", "BLINK", {0.85f, 0.45f, 1.0f, 1.0f}}, opacity);
    match.mainSkillButton =
        &SpecialControl(right, "MainSkillButton", layout.mainSkill, {"\u2739", "ULTIMATE", hud::kGold}, opacity);
}

}  // namespace game::gameplay_hud
