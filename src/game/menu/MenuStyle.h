#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/scenes/HudWidgets.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class ScrollList;
class Selectable;
class UIImage;
}  // namespace engine

// The menus' look, shared by every page so they read as one game: the match HUD's glassy
// panels and outlined type, bright gradient buttons with a focus ring for keys and pads,
// dimmed popups. Positions are canvas units of the 1920x1080 layout, which the canvas
// scales by height: a wide phone gets more room at the sides, 4:3 keeps 1440 units.
namespace game::menu_ui {

inline constexpr float kTopBarHeight = 124.0f;
inline constexpr float kTabBarHeight = 148.0f;
inline constexpr float kNarrowestWidth = 1440.0f;  // the canvas at 4:3

inline constexpr glm::vec4 kAccent{0.32f, 0.78f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGold = hud::kGold;
inline constexpr glm::vec4 kGem{0.45f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec4 kMuted{0.72f, 0.77f, 0.9f, 1.0f};
inline constexpr glm::vec4 kWhite = hud::kWhite;

// A button face: its gradient, top to bottom.
struct Face {
    glm::vec4 top;
    glm::vec4 bottom;
};
inline constexpr Face kPlayFace{{1.0f, 0.66f, 0.2f, 1.0f}, {0.86f, 0.3f, 0.06f, 1.0f}};
inline constexpr Face kBlueFace{{0.3f, 0.66f, 1.0f, 1.0f}, {0.12f, 0.32f, 0.78f, 1.0f}};
inline constexpr Face kGreenFace{{0.4f, 0.88f, 0.46f, 1.0f}, {0.1f, 0.52f, 0.22f, 1.0f}};
inline constexpr Face kDarkFace{{0.2f, 0.24f, 0.36f, 1.0f}, {0.1f, 0.12f, 0.2f, 1.0f}};
inline constexpr Face kRedFace{{0.95f, 0.36f, 0.3f, 1.0f}, {0.6f, 0.1f, 0.1f, 1.0f}};

// Shows the ring child of a control (a button, a slider) while keys or a pad have it
// selected.
class FocusRing : public engine::Component {
public:
    engine::Selectable* button = nullptr;
    engine::GameObject* ring = nullptr;
    void OnLateFrame() override;
};

// Keeps the control that keys or a pad selected inside a scroll list in view, with the
// rows beside it showing where there is room, so focus can walk the whole list.
class ScrollFollowsFocus : public engine::Component {
public:
    engine::ScrollList* list = nullptr;
    void OnLateFrame() override;
};

// A scroll list filling `parent` less `inset` on every side: its rows go under `rows`, a drag
// between them scrolls it, and keys and pads keep the selected row in view.
struct ScrollArea {
    engine::GameObject& viewport;
    engine::GameObject& rows;
    engine::ScrollList& list;
};
ScrollArea BuildScrollArea(engine::GameObject& parent, const std::string& name, float inset, float padding,
                           float spacing);

// A rounded gradient button with a label that calls `onClick` (after the engine's own
// handling); the label is child "Text". `size.y` sets the rounding and the type size.
engine::Button& TextButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& text, Face face, std::function<void()> onClick);
// The same with a symbol above a small caption (the tabs) or alone (icon buttons).
engine::Button& IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size, const std::string& symbol, const std::string& caption, Face face,
                           std::function<void()> onClick);
// A button's look without its contents: a white rim, the focus ring (inactive) and the
// gradient "Face"; MakeButton turns it into a control that calls `onClick`. A button that
// shows a selection (tabs, modes) gets its "Highlight" as child 0, inactive.
struct ButtonNode {
    engine::GameObject& node;
    engine::UIImage& face;
};
ButtonNode ButtonBody(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, Face face, std::optional<glm::vec4> highlight = std::nullopt);
engine::Button& MakeButton(const ButtonNode& body, std::function<void()> onClick);

// A band across the whole width at the top (edge 1) or the bottom (edge 0) of the screen,
// shaded from its edge towards the middle: the top bar and the tab bar.
engine::GameObject& Band(engine::GameObject& canvas, const std::string& name, float edge, float height);

// A main page between the top bar and the tab bar, `leftInset` clear of the left edge (for
// the summary): a title at its top left and its "Content" panel below, which the page's
// own work fills. Returns the content panel.
engine::GameObject& Page(engine::GameObject& canvas, const std::string& name, const std::string& title,
                         const std::string& subtitle, float leftInset = 0.0f);

// A dimmed full screen that takes every pointer, with "Panel" in its middle carrying a
// title; inactive until something shows it. Returns the panel.
engine::GameObject& Popup(engine::GameObject& canvas, const std::string& name, glm::vec2 size, glm::vec4 accent,
                          const std::string& title);
// A popup with a message and one button that closes it (also the back key).
engine::GameObject& Notice(engine::GameObject& canvas, const std::string& name, const std::string& title,
                           const std::string& message, glm::vec4 accent);
// The close control of a popup, at the panel's bottom or where told; answers the back key.
engine::Button& CloseButton(engine::GameObject& popup, engine::GameObject& panel, const std::string& text,
                            glm::vec2 position);

engine::Text& Caption(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& text, float fontSize, glm::vec4 colour,
                      engine::HorizontalAlign align = engine::HorizontalAlign::Center);

}  // namespace game::menu_ui
