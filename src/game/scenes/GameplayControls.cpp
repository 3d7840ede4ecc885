#include "game/scenes/GameplayHud.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/HudLayout.h"
#include "game/menu/ControlLayout.h"
#include "game/menu/UIDrag.h"
#include "game/match/GameManager.h"
#include "game/scenes/HudWidgets.h"

#include <functional>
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
// through the control's translucency. In the layout editor a held control does the same.
class PressLook : public engine::Component {
public:
    std::function<bool()> isPressed;
    GameObject* glow = nullptr;          // shown while pressed
    engine::Transform* face = nullptr;   // sinks while pressed

    void OnLateFrame() override {
        const bool pressed = isPressed && isPressed();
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

// In the match the control takes pointers as a button, and the match adds what a tap or a
// hold does; its face does not darken, the press look shows the press instead. In the
// layout editor the finger drags it.
void MakePressable(GameObject& control, UIDrag::Type type, ControlUse use, engine::UIImage& face, GameObject& glow,
                   engine::Transform& sinking) {
    auto& look = control.AddComponent<PressLook>();
    look.glow = &glow;
    look.face = &sinking;
    if (use == ControlUse::Drag) {
        auto& drag = control.AddComponent<UIDrag>();
        drag.type = type;
        look.isPressed = [&drag] { return drag.isHeld(); };
        return;
    }
    auto& button = control.AddComponent<engine::Button>();
    button.targetVisual = &face;
    button.tints.pressed = button.tints.normal;
    look.isPressed = [&button] { return button.isPressed(); };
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
GameObject& RoundControl(GameObject& parent, const LayoutControl& entry, const HudRect& rect, const ControlLook& look,
                         float opacity, ControlUse use) {
    const float size = rect.size.x;
    GameObject& control = hud::Node(parent, std::string(entry.objectName), rect);
    hud::PaintCircle(control, look.accent, look.accent * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject& face = hud::Fill(control, "Face", size * 0.05f);
    engine::UIImage& faceImage =
        hud::PaintCircle(face, look.accent * glm::vec4(0.42f, 0.42f, 0.48f, 0.78f), {0.03f, 0.04f, 0.08f, 0.78f});
    faceImage.raycastTarget = false;
    IconAndCaption(face, look, size);
    Fade(control, opacity);
    MakePressable(control, entry.type, use, faceImage, PressGlow(control, look.accent, size), face.transform());
    return control;
}

// A special-move control. The fighter refreshes it from its gauge: child 0 is the gauge,
// whose child 2 is the radial fill; the gauge's child 1 and the control's own child 2 are
// the ready markers, shown while the gauge is full. Child 1 is the press glow.
GameObject& SpecialControl(GameObject& parent, const LayoutControl& entry, const HudRect& rect,
                           const ControlLook& look, float opacity, ControlUse use) {
    const float size = rect.size.x;
    GameObject& control = hud::Node(parent, std::string(entry.objectName), rect);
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
    MakePressable(control, entry.type, use, back, pressGlow, gauge.transform());
    return control;
}

}  // namespace

OnScreenControls BuildOnScreenControls(GameObject& hud, ControlUse use) {
    const HudLayout& file = HudLayoutContent().Get();
    const OnScreenControlsLayout& layout = file.controls;
    const glm::vec4 steel{0.62f, 0.72f, 0.9f, 1.0f};
    const glm::vec4 charge{0.35f, 0.9f, 1.0f, 1.0f};
    const glm::vec4 strike{1.0f, 0.42f, 0.22f, 1.0f};
    const glm::vec4 kick{1.0f, 0.72f, 0.2f, 1.0f};
    using Type = UIDrag::Type;
    struct Planned {
        Type type;
        bool special;  // a gauge that fills, or a plain round control
        ControlLook look;
    };
    // Thumbs rest in the bottom corners, under the fighters' feet: walking and charging on
    // the left, the attacks under the right thumb with the four specials in an arc above.
    const Planned left[] = {
        {Type::MoveBack, false, {"\u25C0", "", steel}},
        {Type::MoveForward, false, {"\u25B6", "", steel}},
        {Type::Reload, false, {"\u26A1", "CHARGE", charge}},
    };
    const Planned right[] = {
        {Type::Fire, false, {"\u2726", "PUNCH", strike}},
        {Type::Attack2, false, {"\u2737", "KICK", kick}},
        {Type::Jump, false, {"\u25B2", "JUMP", steel}},
        {Type::Aim, true, {"\u2742", "SKILL", {0.55f, 0.55f, 1.0f, 1.0f}}},
        {Type::Run, true, {"\u27A4", "DASH", {0.3f, 1.0f, 0.6f, 1.0f}}},
        {Type::Teleport, true, {"\u25C6", "BLINK", {0.85f, 0.45f, 1.0f, 1.0f}}},
        {Type::MainSkill, true, {"\u2739", "ULTIMATE", hud::kGold}},
    };
    OnScreenControls built{};
    auto& placement = hud.AddComponent<ControlLayout>();
    placement.topClear = TopBarDepth(file);
    const auto add = [&](GameObject& group, const Planned& planned) {
        const LayoutControl& entry = LayoutControlOf(planned.type);
        const HudRect& rect = layout.*entry.rect;
        GameObject& control = planned.special ? SpecialControl(group, entry, rect, planned.look, layout.opacity, use)
                                           : RoundControl(group, entry, rect, planned.look, layout.opacity, use);
        if (auto* drag = control.GetComponent<UIDrag>()) drag->layout = &placement;
        placement.controls.push_back({planned.type, control.GetComponent<engine::RectTransform>()});
        built[static_cast<std::size_t>(planned.type)] = &control;
    };
    GameObject& leftGroup = hud::Fill(hud, "LeftControls");
    for (const Planned& planned : left) add(leftGroup, planned);
    GameObject& rightGroup = hud::Fill(hud, "RightControls");
    for (const Planned& planned : right) add(rightGroup, planned);
    return built;
}

void BuildControls(GameObject& hud, GameManager& match) {
    const OnScreenControls controls = BuildOnScreenControls(hud, ControlUse::Press);
    const auto of = [&controls](UIDrag::Type type) { return controls[static_cast<std::size_t>(type)]; };
    match.moveBackButton = of(UIDrag::Type::MoveBack);
    match.moveForwardButton = of(UIDrag::Type::MoveForward);
    match.energyButton = of(UIDrag::Type::Reload);
    match.attack1Button = of(UIDrag::Type::Fire);
    match.attack2Button = of(UIDrag::Type::Attack2);
    match.jumpButton = of(UIDrag::Type::Jump);
    match.subSkillButton = of(UIDrag::Type::Aim);
    match.flyFastButton = of(UIDrag::Type::Run);
    match.teleportButton = of(UIDrag::Type::Teleport);
    match.mainSkillButton = of(UIDrag::Type::MainSkill);
    // Walk arrows hand a sliding finger to each other, and let it go when it slides off;
    // the charge control lets go too.
    SlideGroup(*match.moveBackButton, "walk");
    SlideGroup(*match.moveForwardButton, "walk");
    SlideGroup(*match.energyButton, "charge");
}

}  // namespace game::gameplay_hud
