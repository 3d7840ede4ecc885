/*
 * Converts between UTF-8 and code points, and measures and cuts text in UTF-16 units. The
 * functions that walk through text all step with DecodeUtf8, so they agree on where boundaries
 * lie, even in malformed text. Each decode moves on by at least one byte, which is what ends their
 * loops.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// Needs `offset` below the text's size. The lead byte gives the sequence's length and top bits,
// and each continuation byte adds six more: E2 82 AC goes 0x2, 0x82, 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    int extra = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this many bytes; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++offset;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, codePoint = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, codePoint = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++offset;
        return kReplacement;
    }
    // offset + extra is the sequence's last byte. A text ending in E2 82 yields two replacements,
    // one for each byte.
    if (offset + extra >= text.size()) {
        ++offset;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            ++offset;
            return kReplacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        ++offset;
        return kReplacement;
    }
    offset += extra + 1;
    return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
    // Replaced before the length is chosen, so what is appended is valid UTF-8.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacement;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t Utf16Units(char32_t codePoint) { return codePoint >= 0x10000 ? 2 : 1; }

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t offset = 0; offset < text.size();) units += Utf16Units(DecodeUtf8(text, offset));
    return units;
}

std::size_t NextCodePointOffset(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) return text.size();
    DecodeUtf8(text, offset);
    return offset;
}

// `offset` must not lie past the end of the text.
std::size_t PreviousCodePointOffset(std::string_view text, std::size_t offset) {
    if (offset == 0) return 0;
    // Step back over continuation bytes, at most three, to the start of the sequence.
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && IsContinuation(static_cast<unsigned char>(text[start]))) --start;
    // A malformed run decodes one byte at a time; then the boundary is just one byte back.
    std::size_t probe = start;
    // The candidate counts only if decoding from it ends exactly at `offset`. For "a" and a stray
    // 80 with offset 2, the candidate is 0 but decoding ends at 1, so the answer is 1.
    DecodeUtf8(text, probe);
    return probe == offset ? start : offset - 1;
}

std::string TruncateToUtf16(std::string_view text, std::size_t maxUnits) {
    std::size_t units = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        std::size_t next = offset;
        // The units are counted before `offset` moves, so a character that does not fit is left
        // out whole: a two-unit character with maxUnits 1 gives an empty string.
        units += Utf16Units(DecodeUtf8(text, next));
        if (units > maxUnits) break;
        offset = next;
    }
    return std::string(text.substr(0, offset));
}

}  // namespace engine
