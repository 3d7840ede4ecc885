/*
 * Turns the HUD layout file into rects, checking each one as it is read, so a layout that comes
 * out of ReadHudLayout has passed every check here. ReadHudRect holds the rules common to all
 * pieces, and ReadControl adds the stricter ones for on-screen controls. The result is kept as a
 * content kind and read through HudLayoutContent.
 */
#include "game/content/HudLayout.h"

#include "engine/ui/RectTransform.h"

namespace game {
namespace {

glm::vec2 Fractions(const engine::DataNode& node) {
    const glm::vec2 value = node.Vec2();
    if (value.x < 0.0f || value.x > 1.0f || value.y < 0.0f || value.y > 1.0f)
        node.Fail("must be fractions of the screen from 0 to 1");
    return value;
}

}  // namespace

HudRect ReadHudRect(const engine::DataNode& node) {
    node.AllowOnly({"anchor", "anchorTo", "pivot", "position", "size"});
    HudRect rect;
    rect.anchorMin = Fractions(node["anchor"]);
    // Without "anchorTo" both anchors are the same point, so the order check below can fail only
    // when the file gives one.
    rect.anchorMax = node.Has("anchorTo") ? Fractions(node["anchorTo"]) : rect.anchorMin;
    if (rect.anchorMax.x < rect.anchorMin.x || rect.anchorMax.y < rect.anchorMin.y)
        node["anchorTo"].Fail("must lie right of and above \"anchor\"");
    rect.pivot = node.Has("pivot") ? Fractions(node["pivot"]) : glm::vec2(0.5f);
    rect.position = node["position"].Vec2();
    rect.size = node["size"].Vec2();
    // Along a stretched axis the size is added to the anchors' span and may be negative.
    const bool stretchedX = rect.anchorMax.x > rect.anchorMin.x;
    // From anchor 0 to 1 on a canvas 1920 wide, a size of -40 gives a width of 1880. With a single
    // anchor the size is the whole width, so it has to be above 0. Each axis is judged by itself.
    const bool stretchedY = rect.anchorMax.y > rect.anchorMin.y;
    if ((!stretchedX && rect.size.x <= 0.0f) || (!stretchedY && rect.size.y <= 0.0f))
        node["size"].Fail("must be above 0");
    return rect;
}

namespace {

HudRect ReadControl(const engine::DataNode& controls, const char* name) {
    const engine::DataNode node = controls[name];
    HudRect rect = ReadHudRect(node);
    // An "anchorTo" equal to "anchor" passes, as it stretches nothing.
    if (rect.anchorMin != rect.anchorMax) node["anchorTo"].Fail("a control keeps its size: it takes one anchor");
    if (rect.size.x != rect.size.y) node["size"].Fail("a control is round: its width and height must be equal");
    return rect;
}

OnScreenControlsLayout ReadControls(const engine::DataNode& node) {
    node.AllowOnly({"opacity", "MoveBackButton", "MoveForwardButton", "EnergyButton", "Attack1Button",
                    "Attack2Button", "JumpButton", "SubSkillButton", "FlyFastButton", "TeleportButton",
                    "MainSkillButton"});
    OnScreenControlsLayout controls;
    controls.opacity = node["opacity"].FloatIn(0.2f, 1.0f);
    controls.moveBack = ReadControl(node, "MoveBackButton");
    controls.moveForward = ReadControl(node, "MoveForwardButton");
    controls.energy = ReadControl(node, "EnergyButton");
    controls.attack1 = ReadControl(node, "Attack1Button");
    controls.attack2 = ReadControl(node, "Attack2Button");
    controls.jump = ReadControl(node, "JumpButton");
    controls.subSkill = ReadControl(node, "SubSkillButton");
    controls.flyFast = ReadControl(node, "FlyFastButton");
    controls.teleport = ReadControl(node, "TeleportButton");
    controls.mainSkill = ReadControl(node, "MainSkillButton");
    return controls;
}

HudSideLayout ReadSide(const engine::DataNode& node) {
    node.AllowOnly({"portrait", "combatPower", "hpBar", "name", "level", "pips", "hitCounter"});
    // The values fill HudSideLayout by position, so their order must match the order of its
    // fields; since all are HudRect, the compiler would not notice a swap.
    return {ReadHudRect(node["portrait"]), ReadHudRect(node["combatPower"]), ReadHudRect(node["hpBar"]),
            ReadHudRect(node["name"]),     ReadHudRect(node["level"]),       ReadHudRect(node["pips"]),
            ReadHudRect(node["hitCounter"])};
}

HudLayout ReadHudLayoutFile() { return ReadHudLayout(engine::DataNode::ReadFile(AssetPath("match/hud_layout.json"))); }

// Known from the start, so the game reads it with every other kind before its first scene.
ContentKind<HudLayout> hudLayout("HUD layout", &ReadHudLayoutFile);

}  // namespace

HudRect HudRect::Mirrored() const {
    HudRect mirrored = *this;
    // The anchors trade places as they flip, which keeps the smaller one first: a span from 0.1 to
    // 0.4 becomes 0.6 to 0.9. A piece with pivot 0 at x 40 from the left edge gets pivot 1 and x
    // -40 from the right edge. Heights and size stay as they are.
    mirrored.anchorMin.x = 1.0f - anchorMax.x;
    mirrored.anchorMax.x = 1.0f - anchorMin.x;
    mirrored.pivot.x = 1.0f - pivot.x;
    mirrored.position.x = -position.x;
    return mirrored;
}

void HudRect::ApplyTo(engine::RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
}

HudLayout ReadHudLayout(const engine::DataNode& file) {
    // A new entry in the file has to be added to this list as well as read below.
    file.AllowOnly({"side", "pauseButton", "round", "openingBanner", "controls"});
    HudLayout layout;
    layout.side = ReadSide(file["side"]);
    layout.pauseButton = ReadHudRect(file["pauseButton"]);
    layout.round = ReadHudRect(file["round"]);
    layout.openingBanner = ReadHudRect(file["openingBanner"]);
    layout.controls = ReadControls(file["controls"]);
    return layout;
}

ContentKind<HudLayout>& HudLayoutContent() { return hudLayout; }

}  // namespace game
