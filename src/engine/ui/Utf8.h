#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text is kept as UTF-8. Lengths that players see limited (names) are counted in UTF-16
// units, so a character outside the basic plane counts twice.

// Decodes the code point that starts at `offset` and moves `offset` past it. A malformed
// sequence yields U+FFFD and consumes one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& out, char32_t codePoint);

std::size_t Utf16Length(std::string_view text);
std::size_t Utf16Units(char32_t codePoint);  // 1 or 2

// Byte offsets of the code point boundaries next to `offset`.
std::size_t NextCodePointOffset(std::string_view text, std::size_t offset);
std::size_t PreviousCodePointOffset(std::string_view text, std::size_t offset);

// The longest prefix of whole code points that fits in `maxUnits` UTF-16 units.
std::string TruncateToUtf16(std::string_view text, std::size_t maxUnits);

}  // namespace engine
