#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Sizes up to this are drawn into the atlas as they are; they are few.
constexpr int kExactSizesUpTo = 16;
// The ladder of sizes a scaled text's glyphs are drawn at, steps an eighth apart.
constexpr float kLadderStep = 1.125f;
// Larger texts are drawn scaled up from glyphs of this size. Their edges stay smooth, while
// a banner's few glyphs drawn at full size (hundreds of pixels) would fill the atlas at its
// largest on their own.
constexpr int kLargestRasterSize = 128;

// The size a text's glyphs are drawn into the atlas at: its own size at rest on its canvas,
// exactly; scaled by an animation (a count that pops, a banner that grows), the nearest
// step of the ladder, drawn scaled, so a text that changes its scale every frame reuses a
// few sizes rather than filling the atlas with one per frame.
int RasterSize(int pixelSize, int restSize) {
    if (pixelSize == restSize || pixelSize <= kExactSizesUpTo) return std::min(pixelSize, kLargestRasterSize);
    const float steps = std::round(std::log(static_cast<float>(pixelSize) / kExactSizesUpTo) / std::log(kLadderStep));
    return std::min(static_cast<int>(std::lround(kExactSizesUpTo * std::pow(kLadderStep, steps))), kLargestRasterSize);
}

}  // namespace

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
    const glm::vec4 colour = shownColor();
    const float effectPixels = effect == TextEffect::None ? 0.0f : effectDistance * scale;
    Inputs inputs{node.screenRect, scale,         colour, text_,  fontSize,       bold,
                  horizontalAlign, verticalAlign, wrap,   lineSpacing, effect, effectDistance,
                  font->atlasGeneration()};
    if (!painted_.Holds(inputs, painter)) {
        const Rect& rect = node.screenRect;
        const TextLayout layout(*font, text_, pixelSize, wrap ? rect.size().x : 0.0f, lineSpacing);
        const int rasterSize = RasterSize(pixelSize, static_cast<int>(std::lround(fontSize * node.frame.canvasScale)));
        const float glyphScale = static_cast<float>(pixelSize) / static_cast<float>(rasterSize);
        // Every glyph into the atlas first: one that grows it moves those placed before it.
        for (const TextLayout::Glyph& placed : layout.glyphs()) font->GetGlyph(placed.codePoint, rasterSize);
        inputs.atlasGeneration = font->atlasGeneration();
        UIMesh glyphs;
        for (std::size_t lineIndex = 0; lineIndex < layout.lines().size(); ++lineIndex) {
            const TextLayout::Line& line = layout.lines()[lineIndex];
            const glm::vec2 origin = LineOrigin(rect, line.width, layout.height(), layout.lineHeight(), lineIndex);
            const float baseline = origin.y - std::round(layout.ascent());
            for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                const TextLayout::Glyph& placed = layout.glyphs()[i];
                const Font::Glyph& glyph = font->GetGlyph(placed.codePoint, rasterSize);
                if (glyph.box.size().x <= 0.0f) continue;
                const glm::vec2 pen(origin.x + std::round(placed.x), baseline);
                const Rect box{pen + glyph.box.min * glyphScale, pen + glyph.box.max * glyphScale};
                // With an effect each glyph reaches out far enough for its halo.
                if (effect == TextEffect::None) glyphs.AddQuad(box, colour, glyph.uvMin, glyph.uvMax);
                else glyphs.AddReachingQuad(box, colour, glyph.uvMin, glyph.uvMax, std::ceil(effectPixels) + 1.0f);
            }
        }
        painted_.Fill(inputs, painter, painter.ToWindow(glyphs));
    }
    OverlayEffect halo;
    if (effect != TextEffect::None) {
        halo.kind = effect == TextEffect::Outline ? OverlayEffect::Kind::Outline : OverlayEffect::Kind::Shadow;
        halo.colour = effectColor;
        halo.colour.a *= colour.a;
        halo.distance = effectPixels * painter.mapping().windowPerScreen.y;
    }
    painter.Add(painted_.mesh(), &font->atlas(), node.clip, halo);
}

}  // namespace engine
