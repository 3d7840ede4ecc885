/*
 * Turns UTF-8 text into lines and glyph pen positions. The constructor does all the measuring: it
 * decodes the bytes, picks each line's range greedily, then stores the line with its glyphs. The
 * queries only read those results, using byte offsets to tie a caret in the string to a line and
 * an x.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

TextLayout::TextLayout(const Font& font, std::string_view text, int pixelSize, float wrapWidth, float lineSpacing)
    : lineHeight_(font.LineHeight(pixelSize) * lineSpacing), ascent_(font.Ascent(pixelSize)) {
    struct Char {
        char32_t codePoint;
        std::size_t byteOffset;
    };
    std::vector<Char> chars;
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        chars.push_back({DecodeUtf8(text, offset), start});
    }
    const std::size_t count = chars.size();
    // The first character of a line gets no kerning, since its left neighbour sits on the line
    // above.
    auto advanceOf = [&](std::size_t i, std::size_t lineStart) {
        const float kern = i > lineStart ? font.Kerning(chars[i - 1].codePoint, chars[i].codePoint, pixelSize) : 0.0f;
        return font.Advance(chars[i].codePoint, pixelSize) + kern;
    };
    auto emitLine = [&](std::size_t begin, std::size_t end) {
        Line line;
        line.firstGlyph = glyphs_.size();
        line.byteBegin = begin < count ? chars[begin].byteOffset : text.size();
        line.byteEnd = end < count ? chars[end].byteOffset : text.size();
        float pen = 0.0f;
        for (std::size_t i = begin; i < end; ++i) {
            const float kern = i > begin ? font.Kerning(chars[i - 1].codePoint, chars[i].codePoint, pixelSize) : 0.0f;
            pen += kern;
            glyphs_.push_back({chars[i].codePoint, pen, chars[i].byteOffset});
            pen += font.Advance(chars[i].codePoint, pixelSize);
            // Trailing spaces move the pen but not the width: with advances of 10, "ab " has width
            // 20 and penEnd 30 if nothing kerns.
            if (chars[i].codePoint != U' ') line.width = pen;
        }
        line.glyphCount = glyphs_.size() - line.firstGlyph;
        line.penEnd = pen;
        lines_.push_back(line);
    };

    std::size_t begin = 0;
    while (true) {
        std::size_t end = begin;
        std::size_t afterLastSpace = begin;
        float pen = 0.0f;
        bool wrapped = false;
        while (end < count && chars[end].codePoint != U'\n') {
            const float advance = advanceOf(end, begin);
            // The end > begin test puts at least one character on each line, so the loop advances
            // even when a glyph is wider than wrapWidth. Spaces never wrap; they hang past the
            // edge. With advances of 10, no kerning and wrapWidth 50, "abc defg" overflows at 'e'
            // (50 + 10), goes back to index 4 and leaves "defg" for the next line.
            if (wrapWidth > 0.0f && end > begin && chars[end].codePoint != U' ' && pen + advance > wrapWidth) {
                if (afterLastSpace > begin) end = afterLastSpace;
                wrapped = true;
                break;
            }
            if (chars[end].codePoint == U' ') afterLastSpace = end + 1;
            pen += advance;
            ++end;
        }
        emitLine(begin, end);
        if (wrapped) {
            begin = end;
        } else if (end < count) {
            begin = end + 1;  // past the '\n'; a text ending in one ends with an empty line
        } else {
            // Even an empty text has emitted one line by here, and LineOf and CaretX rely on
            // lines_ not being empty.
            break;
        }
    }
}

float TextLayout::width() const {
    float widest = 0.0f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

std::size_t TextLayout::LineOf(std::size_t byteOffset) const {
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i)
        if (byteOffset < lines_[i + 1].byteBegin) return i;
    return lines_.size() - 1;
}

float TextLayout::CaretX(std::size_t byteOffset) const {
    const Line& line = lines_[LineOf(byteOffset)];
    for (std::size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
        if (glyphs_[i].byteOffset >= byteOffset) return glyphs_[i].x;
    return line.penEnd;
}

}  // namespace engine
