#pragma once

#include "engine/core/Component.h"
#include "game/content/HudLayout.h"
#include "game/menu/UIDrag.h"
#include "game/profile/PrefKeys.h"

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}

namespace game {

// One on-screen control of the match: the name of its object, and its place in the HUD
// layout file, which is where it stands until the player moves it.
struct LayoutControl {
    UIDrag::Type type;
    std::string_view objectName;
    HudRect OnScreenControlsLayout::*rect;
};

// All ten, the editor's original five first (the order a reset copies them in).
std::span<const LayoutControl> LayoutControls();
const LayoutControl& LayoutControlOf(UIDrag::Type type);

// The stored layout: anchored positions (canvas units from each control's anchor, its
// corner of the screen). The "Default" keys always hold the layout file's places; on a
// profile's first run the "Current" keys start there too.
void PrepareStoredLayout();
glm::vec2 StoredPosition(UIDrag::Type type, keys::LayoutSlot slot);
void StorePosition(UIDrag::Type type, keys::LayoutSlot slot, glm::vec2 position);

// Where the on-screen controls stand, in the match and in the layout editor alike: each at
// its stored place, whole on the screen, below the health bars, and with its middle clear
// of every other control, so none can hide another. The controls share one full-screen
// parent area; each is round.
class ControlLayout : public engine::Component {
public:
    struct Control {
        UIDrag::Type type;
        engine::RectTransform* rect = nullptr;
    };
    std::vector<Control> controls;
    float topClear = 0.0f;  // canvas units along the top kept for the health bars and pause

    // Every control to its stored place, as near as this screen allows.
    void Apply();
    // Where control `type` may stand when asked to stand at `anchored`: there, or slid
    // along the edges and the other controls; nothing when there is no room near it.
    std::optional<glm::vec2> Allowed(UIDrag::Type type, glm::vec2 anchored) const;

    void OnEnable() override { Apply(); }
    // The screen changing shape (a resized window) can leave a control off it.
    void OnLateFrame() override;

private:
    const Control* Find(UIDrag::Type type) const;
    glm::vec2 appliedFor_{0.0f};
};

// How far down from the top of the screen the layout's health bars, portraits, round label
// and pause control reach, with a margin: the controls stay below.
float TopBarDepth(const HudLayout& layout);

}  // namespace game
