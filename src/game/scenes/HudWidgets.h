#pragma once

#include "engine/ui/Text.h"
#include "game/content/HudLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
}  // namespace engine

// The match HUD's look: dark glassy panels with bright outlines, gradient fills, bold
// outlined type. Positions are canvas units of the 1920x1080 reference layout.
namespace game::hud {

inline constexpr glm::vec4 kPanelTop{0.10f, 0.12f, 0.20f, 0.92f};
inline constexpr glm::vec4 kPanelBottom{0.03f, 0.04f, 0.08f, 0.92f};
inline constexpr glm::vec4 kGold{1.0f, 0.80f, 0.28f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.02f, 0.02f, 0.05f, 1.0f};
inline constexpr glm::vec4 kPlayerAccent{0.25f, 0.78f, 1.0f, 1.0f};
inline constexpr glm::vec4 kEnemyAccent{1.0f, 0.34f, 0.26f, 1.0f};

// A UI node anchored at one point of its parent (0,0 bottom-left to 1,1 top-right).
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
// A node placed by the HUD's layout file.
engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const HudRect& rect);
// A node that fills its parent, less `inset` on every side.
engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float inset = 0.0f);

// A flat or gradient (top to bottom) rounded shape on the node.
engine::UIImage& Paint(engine::GameObject& node, glm::vec4 top, glm::vec4 bottom, float cornerRadius);
engine::UIImage& PaintCircle(engine::GameObject& node, glm::vec4 top, glm::vec4 bottom);
engine::UIImage& PaintRing(engine::GameObject& node, glm::vec4 colour, float thickness);

// A glassy rounded panel with an outline of `outlineWidth` around it; the panel's own node
// carries the outline, child 0 the body.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec4 outline, float cornerRadius, float outlineWidth = 3.0f);
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const HudRect& rect, glm::vec4 outline,
                          float cornerRadius, float outlineWidth = 3.0f);

struct TextStyle {
    float size = 36.0f;
    glm::vec4 colour = kWhite;
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    bool bold = true;
    engine::TextEffect effect = engine::TextEffect::Outline;
    glm::vec4 effectColour = kInk;
    float effectDistance = 3.0f;
};
engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, const std::string& text, const TextStyle& style);
engine::Text& Label(engine::GameObject& parent, const std::string& name, const HudRect& rect, const std::string& text,
                    const TextStyle& style);

// Channels a property clip may animate: "alpha" of the node's visual, and
// "anchoredPosition.x"/"anchoredPosition.y" of its rect.
void BindAlpha(engine::GameObject& node);
void BindAnchoredPosition(engine::GameObject& node);

}  // namespace game::hud
