/*
 * Keeps the on-screen controls at their stored places and finds the nearest workable place when
 * one does not fit. Positions live in the preference store in two sets: the defaults, refreshed
 * from the layout file, and the current ones. Apply refreshes the defaults, then passes each
 * stored place through Allowed, which clamps it to the screen and pushes it off its neighbours.
 * OnLateFrame repeats this when the size of the parent area changes.
 */
#include "game/menu/ControlLayout.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace game {
namespace {

using keys::Axis;
using keys::LayoutSlot;
using Type = UIDrag::Type;

// In the order of UIDrag::Type.
constexpr std::array<LayoutControl, keys::kLayoutControlCount> kControls = {{
    {Type::Fire, "Attack1Button", &OnScreenControlsLayout::attack1},
    {Type::Reload, "EnergyButton", &OnScreenControlsLayout::energy},
    {Type::Run, "FlyFastButton", &OnScreenControlsLayout::flyFast},
    {Type::Aim, "SubSkillButton", &OnScreenControlsLayout::subSkill},
    {Type::Jump, "JumpButton", &OnScreenControlsLayout::jump},
    {Type::MoveBack, "MoveBackButton", &OnScreenControlsLayout::moveBack},
    {Type::MoveForward, "MoveForwardButton", &OnScreenControlsLayout::moveForward},
    {Type::Attack2, "Attack2Button", &OnScreenControlsLayout::attack2},
    {Type::Teleport, "TeleportButton", &OnScreenControlsLayout::teleport},
    {Type::MainSkill, "MainSkillButton", &OnScreenControlsLayout::mainSkill},
}};

constexpr float kTopBarMargin = 16.0f;  // canvas units between the health bars and a control
constexpr int kPushPasses = 4;          // slides around neighbours before a place is given up
constexpr float kTolerance = 0.01f;     // canvas units

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

struct Circle {
    glm::vec2 centre;
    float radius;
};

// The area the controls stand in: their parent's rectangle, the whole screen.
engine::Rect AreaOf(const engine::RectTransform& rect) {
    const engine::Transform* parent = rect.transform().parent();
    return parent ? engine::FrameForChildrenOf(parent->gameObject()).rect : engine::Canvas::ReferenceFrame().rect;
}

// The control's circle, in its parent's units, were it to stand at `anchored`.
Circle CircleAt(const engine::RectTransform& rect, const engine::Rect& area, glm::vec2 anchored) {
    // Shifts the present centre by the difference between the asked and the present anchored
    // position, so anchor and pivot need no handling here. A control centred at (800, 100) with
    // anchored position (-160, 100), asked to stand at (-200, 130), gets the centre (760, 130).
    // The radius is half the width, which relies on the control being round.
    const engine::Rect now = rect.RectIn(area);
    return {now.center() + anchored - rect.anchoredPosition(), now.size().x * 0.5f};
}

// Two controls keep each one's middle outside the other: rims may overlap, faces may not.
float Spacing(const Circle& a, const Circle& b) { return std::max(a.radius, b.radius); }

}  // namespace

std::span<const LayoutControl> LayoutControls() { return kControls; }

// The enum value is the index into the table, with no search, so the table's order has to follow
// UIDrag::Type and `type` has to be one of its entries.
const LayoutControl& LayoutControlOf(UIDrag::Type type) { return kControls[static_cast<std::size_t>(type)]; }

glm::vec2 StoredPosition(UIDrag::Type type, LayoutSlot slot) {
    const int control = static_cast<int>(type);
    return {Store().GetFloat(keys::ControlPosition(slot, control, Axis::X)),
            Store().GetFloat(keys::ControlPosition(slot, control, Axis::Y))};
}

void StorePosition(UIDrag::Type type, LayoutSlot slot, glm::vec2 position) {
    const int control = static_cast<int>(type);
    Store().SetFloat(keys::ControlPosition(slot, control, Axis::X), position.x);
    Store().SetFloat(keys::ControlPosition(slot, control, Axis::Y), position.y);
}

void PrepareStoredLayout() {
    const OnScreenControlsLayout& shipped = HudLayoutContent().Get().controls;
    // Read once before the loop, since the answer decides for every control whether the current
    // place is seeded. The mark is written only after the loop, when all places are stored.
    const bool firstRun = Store().GetString(keys::FirstControlLayout).empty();
    for (const LayoutControl& control : kControls) {
        // A new version of the layout file moves the defaults, so a reset follows it.
        const glm::vec2 place = (shipped.*control.rect).position;
        // Written only when it differs, so the usual call leaves the stored defaults alone. The
        // player's current places are not touched here.
        if (StoredPosition(control.type, LayoutSlot::Default) != place)
            StorePosition(control.type, LayoutSlot::Default, place);
        if (firstRun) StorePosition(control.type, LayoutSlot::Current, place);
    }
    if (firstRun) Store().SetString(keys::FirstControlLayout, values::OK);
}

float TopBarDepth(const HudLayout& layout) {
    const HudSideLayout& side = layout.side;
    float depth = 0.0f;
    for (const HudRect* rect : {&side.portrait, &side.combatPower, &side.hpBar, &side.name, &side.pips,
                                &layout.pauseButton, &layout.round}) {
        if (rect->anchorMin.y < 1.0f) continue;  // only what hangs from the top edge
        // Distance from the top edge down to the rectangle's lower edge. With pivot y 1, height 80
        // and position y -20 it is 80 + 20 = 100, and the margin makes the result 116. If nothing
        // hangs from the top, the result is the margin alone.
        depth = std::max(depth, rect->pivot.y * rect->size.y - rect->position.y);
    }
    return depth + kTopBarMargin;
}

const ControlLayout::Control* ControlLayout::Find(UIDrag::Type type) const {
    const auto found = std::find_if(controls.begin(), controls.end(), [type](const Control& c) { return c.type == type; });
    // An entry without a rectangle counts as not found, so callers can use `rect` after one null
    // check.
    return found != controls.end() && found->rect ? &*found : nullptr;
}

std::optional<glm::vec2> ControlLayout::Allowed(UIDrag::Type type, glm::vec2 anchored) const {
    const Control* moving = Find(type);
    if (!moving) return std::nullopt;
    const engine::Rect area = AreaOf(*moving->rect);
    const Circle asked = CircleAt(*moving->rect, area, anchored);
    // These are limits for the centre, so the radius is taken off each side. In an area 1080 high
    // with topClear 180 and radius 70, the centre stays at least 70 above the bottom and 250 below
    // the top. Where the area is too small for that, `highest` is raised to `lowest` so that the
    // clamp keeps a valid range.
    const glm::vec2 lowest = area.min + asked.radius;
    const glm::vec2 highest = glm::max(lowest, glm::vec2(area.max.x, area.max.y - topClear) - asked.radius);
    std::vector<Circle> others;
    for (const Control& other : controls)
        if (other.rect && other.type != type)
            others.push_back(CircleAt(*other.rect, area, other.rect->anchoredPosition()));

    Circle placed{glm::clamp(asked.centre, lowest, highest), asked.radius};
    // Looks at `placed` by reference, so each call tests its latest place. The tolerance lets a
    // control pushed to exactly the required spacing pass despite rounding.
    const auto clear = [&] {
        return std::all_of(others.begin(), others.end(), [&](const Circle& other) {
            return glm::distance(placed.centre, other.centre) >= Spacing(placed, other) - kTolerance;
        });
    };
    // Pressed into a neighbour, the control slides round it, as far as the edges let it.
    for (int pass = 0; pass < kPushPasses && !clear(); ++pass)
        for (const Circle& other : others) {
            // Moving away from one neighbour can press the control into another, or the clamp can
            // push it back, so the whole list is gone through again, up to kPushPasses times.
            const glm::vec2 apart = placed.centre - other.centre;
            const float distance = glm::length(apart);
            if (distance >= Spacing(placed, other)) continue;
            // With the two centres almost on top of each other there is no direction to divide
            // out, so the control goes straight up.
            const glm::vec2 away = distance > kTolerance ? apart / distance : glm::vec2(0.0f, 1.0f);
            // Moves the control along the line between the centres until it is just far enough. A
            // neighbour at (0, 0) with radius 80 and a control of radius 60 at (30, 40) are 50
            // apart and need 80, so the control moves to (48, 64).
            placed.centre = glm::clamp(other.centre + away * Spacing(placed, other), lowest, highest);
        }
    if (!clear()) return std::nullopt;
    // The search worked on centres; adding only the shift to `anchored` turns the result back into
    // an anchored position.
    return anchored + placed.centre - asked.centre;
}

void ControlLayout::Apply() {
    PrepareStoredLayout();
    for (const Control& control : controls) {
        if (!control.rect) continue;
        // A place kept from a wider screen may not fit this one; then the default stands.
        const glm::vec2 fallback = StoredPosition(control.type, LayoutSlot::Default);
        // Tries the current place, then the default, and last takes the default unchecked, so the
        // control always gets a position. Controls are set one by one, each tested against where
        // the others stand at that moment. The stored places stay as they were, so a wider screen
        // can bring them back.
        control.rect->SetAnchoredPosition(Allowed(control.type, StoredPosition(control.type, LayoutSlot::Current))
                                              .value_or(Allowed(control.type, fallback).value_or(fallback)));
    }
    if (!controls.empty() && controls.front().rect) appliedFor_ = AreaOf(*controls.front().rect).size();
}

void ControlLayout::OnLateFrame() {
    if (controls.empty() || !controls.front().rect) return;
    // The first control speaks for all, since they share one parent area.
    if (AreaOf(*controls.front().rect).size() != appliedFor_) Apply();
}

}  // namespace game
