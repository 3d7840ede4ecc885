#pragma once

#include "game/content/ContentLibrary.h"

#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

namespace game {

// Where one piece of the match HUD sits on its canvas (1920x1080 reference units, scaled by
// the screen's height): anchored to a point of the screen, or stretched between two.
struct HudRect {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};

    // The same place seen in a mirror down the middle of the screen: the opponent's side.
    HudRect Mirrored() const;
    void ApplyTo(engine::RectTransform& rect) const;
};

// Reads one rect: "anchor", optional "anchorTo" and "pivot", "position" and "size"; a
// fault names the file and the entry.
HudRect ReadHudRect(const engine::DataNode& node);

// One side of the top bar, laid out for the person's side from the top-left corner.
struct HudSideLayout {
    HudRect portrait;
    HudRect combatPower;
    HudRect hpBar;  // the frame; the bars inside are scaled to fill it
    HudRect name;
    HudRect level;  // the fighter's level chip, under its name
    HudRect pips;
    HudRect hitCounter;
};

// The ten on-screen controls, each its own object named as its field says in the file
// (MoveBackButton ...), so a layout editor can move each one. All are round.
struct OnScreenControlsLayout {
    float opacity = 1.0f;  // of each control at rest: the fight shows through them
    HudRect moveBack;
    HudRect moveForward;
    HudRect energy;
    HudRect attack1;
    HudRect attack2;
    HudRect jump;
    HudRect subSkill;
    HudRect flyFast;
    HudRect teleport;
    HudRect mainSkill;
};

// assets/match/hud_layout.json.
struct HudLayout {
    HudSideLayout side;
    HudRect pauseButton;
    HudRect round;
    HudRect openingBanner;
    OnScreenControlsLayout controls;
};

// Reads the file; a fault names the file and the entry.
HudLayout ReadHudLayout(const engine::DataNode& file);
ContentKind<HudLayout>& HudLayoutContent();

}  // namespace game
