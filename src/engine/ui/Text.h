#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/Visual.h"

#include <cstddef>
#include <string>

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
enum class TextEffect { None, Outline, Shadow };

// A UTF-8 label drawn with the UI font inside the node's rectangle. Sizes are in canvas
// units. Texts let pointers through unless made raycast targets.
class Text : public Visual {
public:
    Text() { raycastTarget = false; }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    float fontSize = 36.0f;  // em size
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;  // break lines to fit the rectangle's width
    float lineSpacing = 1.0f;
    TextEffect effect = TextEffect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 1.0f};
    float effectDistance = 2.0f;

    void Paint(UIPainter& painter, const UINode& node) const override;

    // The top-left corner of line `line` (pixels) in a rectangle, for a layout of
    // `lineWidth` and `blockHeight` pixels; shared with the input field's caret.
    glm::vec2 LineOrigin(const Rect& rect, float lineWidth, float blockHeight, float lineHeight, std::size_t line) const;

private:
    struct Inputs {
        Rect rect;
        float pixelsPerUnit = 0.0f;
        glm::vec4 colour{0.0f};
        std::string text;
        float fontSize = 0.0f;
        bool bold = false;
        HorizontalAlign horizontalAlign = HorizontalAlign::Center;
        VerticalAlign verticalAlign = VerticalAlign::Middle;
        bool wrap = true;
        float lineSpacing = 0.0f;
        TextEffect effect = TextEffect::None;
        float effectDistance = 0.0f;
        unsigned atlasGeneration = 0;
        bool operator==(const Inputs&) const = default;
    };

    std::string text_;
    mutable PaintCache<Inputs> painted_;
};

}  // namespace engine
