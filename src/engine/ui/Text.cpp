#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

#include <cmath>

namespace engine {

glm::vec2 Text::LineOrigin(const Rect& rect, float lineWidth, float blockHeight, float lineHeight,
                           std::size_t line) const {
    const glm::vec2 size = rect.size();
    float x = rect.min.x;
    if (horizontalAlign == HorizontalAlign::Center) x += (size.x - lineWidth) * 0.5f;
    if (horizontalAlign == HorizontalAlign::Right) x += size.x - lineWidth;
    float top = rect.max.y;
    if (verticalAlign == VerticalAlign::Middle) top -= (size.y - blockHeight) * 0.5f;
    if (verticalAlign == VerticalAlign::Bottom) top -= size.y - blockHeight;
    // Whole pixels keep the glyphs sharp.
    return {std::round(x), std::round(top - lineHeight * static_cast<float>(line))};
}

void Text::Paint(UIPainter& painter, const UINode& node) const {
    if (text_.empty()) return;
    Font* font = Font::Get(bold);
    if (!font) return;
    const float scale = std::abs(node.frame.scale.y);
    const int pixelSize = static_cast<int>(std::lround(fontSize * scale));
    if (pixelSize < 1) return;
    const Rect& rect = node.screenRect;
    const TextLayout layout(*font, text_, pixelSize, wrap ? rect.size().x : 0.0f, lineSpacing);

    UIMesh glyphs;
    const glm::vec4 colour = shownColor();
    for (std::size_t lineIndex = 0; lineIndex < layout.lines().size(); ++lineIndex) {
        const TextLayout::Line& line = layout.lines()[lineIndex];
        const glm::vec2 origin = LineOrigin(rect, line.width, layout.height(), layout.lineHeight(), lineIndex);
        const float baseline = origin.y - std::round(layout.ascent());
        for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
            const TextLayout::Glyph& placed = layout.glyphs()[i];
            const Font::Glyph& glyph = font->GetGlyph(placed.codePoint, pixelSize);
            if (glyph.box.size().x <= 0.0f) continue;
            const glm::vec2 pen(origin.x + std::round(placed.x), baseline);
            glyphs.AddQuad({pen + glyph.box.min, pen + glyph.box.max}, colour, glyph.uvMin, glyph.uvMax);
        }
    }
    if (effect != TextEffect::None) {
        const float distance = effectDistance * scale;
        const float diagonal = distance * 0.7071f;
        const std::vector<glm::vec2> offsets =
            effect == TextEffect::Shadow
                ? std::vector<glm::vec2>{{distance, -distance}}
                : std::vector<glm::vec2>{{distance, 0.0f}, {-distance, 0.0f}, {0.0f, distance}, {0.0f, -distance},
                                         {diagonal, diagonal}, {-diagonal, diagonal}, {diagonal, -diagonal}, {-diagonal, -diagonal}};
        glm::vec4 effectShade = effectColor;
        effectShade.a *= colour.a;
        for (const glm::vec2 offset : offsets) {
            UIMesh copy = glyphs;
            copy.MoveAndRecolour(offset, effectShade);
            painter.Add(copy, &font->atlas(), node.clip);
        }
    }
    painter.Add(glyphs, &font->atlas(), node.clip);
}

}  // namespace engine
