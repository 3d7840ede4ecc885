#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// Lines and pen positions of a text at one pixel size. Lines break at '\n' and, when a
// wrap width is given, after the last space that keeps the line inside it (inside a word
// when the word alone is too wide). Positions are pixels from the top-left of the text,
// x right; line n's baseline lies ascent + n * line height below the top.
class TextLayout {
public:
    struct Glyph {
        char32_t codePoint;
        float x;  // pen position on its line
        std::size_t byteOffset;
    };
    struct Line {
        std::size_t firstGlyph = 0;
        std::size_t glyphCount = 0;
        std::size_t byteBegin = 0;
        std::size_t byteEnd = 0;  // before the break
        float width = 0.0f;       // without trailing spaces
        float penEnd = 0.0f;      // pen after the line's last glyph
    };

    TextLayout(const Font& font, std::string_view text, int pixelSize, float wrapWidth, float lineSpacing = 1.0f);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float width() const;  // widest line
    float height() const { return lineHeight_ * static_cast<float>(lines_.size()); }

    // Line and pen position of a caret before the byte at `byteOffset`.
    std::size_t LineOf(std::size_t byteOffset) const;
    float CaretX(std::size_t byteOffset) const;

private:
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
};

}  // namespace engine
