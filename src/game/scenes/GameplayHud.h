#pragma once

#include "game/profile/PrefKeys.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class GameManager;

// The gameplay scene's canvas, built into the match's scene data. Each part fills the
// GameManager fields it makes.
namespace gameplay_hud {

// The HUD shown once the opening has played: both sides' bars, portraits, names, CP, pips
// and hit counters, the pause control and the ten on-screen controls (parentCanvas).
void BuildHud(engine::GameObject& canvas, GameManager& match, const std::string& roundTitle);
// Per side: portrait, HP bar with its lost-HP bar, name, CP, round pips and hit counter.
void BuildSides(engine::GameObject& hud, GameManager& match);
// The ten on-screen controls laid out for a phone held sideways (GameplayControls.cpp).
void BuildControls(engine::GameObject& hud, GameManager& match);

// The ten on-screen controls as the match shows them, by UIDrag::Type, built under `hud`
// in the groups "LeftControls" and "RightControls" and placed by a ControlLayout on `hud`
// where the player stored them. Pressed in the match; dragged in the layout editor.
enum class ControlUse { Press, Drag };
using OnScreenControls = std::array<engine::GameObject*, keys::kLayoutControlCount>;
OnScreenControls BuildOnScreenControls(engine::GameObject& hud, ControlUse use);
// The letterbox bars, drawn under the HUD (GameplayOverlays.cpp).
void BuildLetterbox(engine::GameObject& canvas, GameManager& match);
// Opening and knock-out banners, pause and result panels and the fade layer
// (GameplayOverlays.cpp). `roundTitle` names the round ("ROUND 2").
void BuildOverlays(engine::GameObject& canvas, GameManager& match, const std::string& roundTitle);
// The result panel, laid out from assets/match/result_layout.json (GameplayResultPanel.cpp).
void BuildResultPanel(engine::GameObject& canvas, GameManager& match);

}  // namespace gameplay_hud
}  // namespace game
