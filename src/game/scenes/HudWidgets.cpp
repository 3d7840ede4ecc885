/*
 * Provides the building blocks for HUD trees: placing nodes, painting shapes, framing panels,
 * adding text and exposing values to animation clips. Node and Fill create a child with a
 * RectTransform, and the paint functions and Label then put a visual on such a node. Panel
 * combines these steps into an outlined box. The Bind functions come last, because they capture
 * pointers to components that must already be on the node.
 */
#include "game/scenes/HudWidgets.h"

#include "engine/anim/PropertyBindings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace game::hud {
namespace {

// Keeps one PropertyBindings per node, so BindAlpha and BindAnchoredPosition can both be used on
// the same node.
engine::PropertyBindings& Bindings(engine::GameObject& node) {
    auto* bindings = node.GetComponent<engine::PropertyBindings>();
    return bindings ? *bindings : node.AddComponent<engine::PropertyBindings>();
}

}  // namespace

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, glm::vec2 pivot) {
    engine::GameObject& node = *engine::GameObject::Create(name, &parent.transform());
    auto& rect = node.AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so the size delta is the node's actual size and does not
    // change with the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return node;
}

engine::GameObject& Node(engine::GameObject& parent, const std::string& name, const HudRect& rect) {
    // The centred, zero-sized placement is only a placeholder until the HudRect is applied.
    engine::GameObject& node = Node(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    rect.ApplyTo(*node.GetComponent<engine::RectTransform>());
    return node;
}

engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float inset) {
    engine::GameObject& node = *engine::GameObject::Create(name, &parent.transform());
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.Stretch();
    // On a stretched rect the size delta is added to the parent's size, so the inset counts twice,
    // once per side: an inset of 6 in a 300 wide parent gives 288.
    rect.SetSizeDelta(glm::vec2(-2.0f * inset));
    return node;
}

// Adds a new UIImage on every call, so paint a node once and adjust the returned image afterwards.
engine::UIImage& Paint(engine::GameObject& node, glm::vec4 top, glm::vec4 bottom, float cornerRadius) {
    auto& image = node.AddComponent<engine::UIImage>();
    image.sprite.shape = cornerRadius > 0.0f ? engine::SpriteShape::RoundedRectangle : engine::SpriteShape::Rectangle;
    image.sprite.cornerRadius = cornerRadius;
    // Two different colours become a vertical gradient; equal ones go into the plain colour and
    // leave the gradient unset.
    if (top != bottom) image.sprite.gradient = engine::ShapeGradient{top, bottom, true};
    else image.color = top;
    return image;
}

engine::UIImage& PaintCircle(engine::GameObject& node, glm::vec4 top, glm::vec4 bottom) {
    engine::UIImage& image = Paint(node, top, bottom, 0.0f);
    // Replaces the rectangle that Paint chose for a zero radius, while keeping its colours.
    image.sprite.shape = engine::SpriteShape::Circle;
    return image;
}

engine::UIImage& PaintRing(engine::GameObject& node, glm::vec4 colour, float thickness) {
    // Passing the same colour twice makes Paint use the plain colour rather than a gradient.
    engine::UIImage& image = Paint(node, colour, colour, 0.0f);
    image.sprite.shape = engine::SpriteShape::Ring;
    image.sprite.thickness = thickness;
    return image;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec4 outline, float cornerRadius, float outlineWidth) {
    engine::GameObject& panel = Node(parent, name, anchor, position, size);
    // The outline is the panel's own image, darkened to 60% towards the bottom; it shows only
    // where the inset body leaves it uncovered.
    Paint(panel, outline, outline * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), cornerRadius);
    engine::GameObject& body = Fill(panel, "Body", outlineWidth);
    // Subtracting the outline width keeps the corners concentric: 20 with an outline of 3 gives
    // 17. The clamp stops a thick outline on a small radius from going below zero, which gives
    // square corners.
    Paint(body, kPanelTop, kPanelBottom, std::max(0.0f, cornerRadius - outlineWidth)).raycastTarget = false;
    return panel;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, const HudRect& rect, glm::vec4 outline,
                          float cornerRadius, float outlineWidth) {
    engine::GameObject& panel = Panel(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, outline, cornerRadius, outlineWidth);
    // Only the outer node is resized; the body is stretched to it and follows.
    rect.ApplyTo(*panel.GetComponent<engine::RectTransform>());
    return panel;
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size, const std::string& text, const TextStyle& style) {
    // The position refers to the label's centre, because the pivot is fixed at the middle.
    return Label(parent, name, {anchor, anchor, {0.5f, 0.5f}, position, size}, text, style);
}

engine::Text& Label(engine::GameObject& parent, const std::string& name, const HudRect& rect, const std::string& text,
                    const TextStyle& style) {
    engine::GameObject& node = Node(parent, name, rect);
    auto& label = node.AddComponent<engine::Text>();
    label.SetText(text);
    label.fontSize = style.size;
    label.color = style.colour;
    label.horizontalAlign = style.align;
    label.bold = style.bold;
    // Text stays on one line whatever the width of its box, so a long string is not broken to fit.
    label.wrap = false;
    label.effect = style.effect;
    label.effectColor = style.effectColour;
    label.effectDistance = style.effectDistance;
    return label;
}

void BindAlpha(engine::GameObject& node) {
    auto* visual = node.GetComponent<engine::Visual>();
    // A node without a visual is skipped silently, so calling this before Paint or Label leaves
    // "alpha" unbound. The value overwrites the colour's alpha and leaves red, green and blue
    // alone.
    if (!visual) return;
    Bindings(node).Bind("alpha", [visual](float alpha) { visual->color.a = alpha; });
}

void BindAnchoredPosition(engine::GameObject& node) {
    // The node must already have its RectTransform. These properties set the position itself, not
    // an offset from the layout, and each keeps the other axis as it currently is.
    auto* rect = node.GetComponent<engine::RectTransform>();
    Bindings(node).Bind("anchoredPosition.x",
                        [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); });
    Bindings(node).Bind("anchoredPosition.y",
                        [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); });
}

}  // namespace game::hud
