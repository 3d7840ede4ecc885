#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf16Length, CountsUnitsAsTheNameEntryDoes) {
    const struct {
        const char* text;
        std::size_t units;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9t\xC3\xA9", 3},                // two-byte letters count once
        {"\xE2\x82\xAC", 1},                     // a three-byte sign counts once
        {"\xF0\x9F\x98\x80", 2},                 // outside the basic plane: two units
        {"ab\xF0\x9F\x98\x80" "cd", 6},
        {"\xFF", 1},                             // a stray byte is one replacement character
        {"\xE2\x82", 2},                         // a cut sequence: each byte on its own
        {"\xED\xA0\x80", 3},                     // an encoded surrogate is not a character
        {"\xC0\xAF", 2},                         // an overlong form is not either
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16Length(c.text), c.units) << '"' << c.text << '"';
}

TEST(Utf16Length, TruncatingNeverSplitsACharacter) {
    const std::string smiles = "\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
    EXPECT_EQ(TruncateToUtf16("ab" + smiles, 3), "ab");
    EXPECT_EQ(TruncateToUtf16("ab" + smiles, 4), "ab\xF0\x9F\x98\x80");
    EXPECT_EQ(TruncateToUtf16("abc", 10), "abc");

    const std::string mixed = "a\xC3\xA9\xF0\x9F\x98\x80z";  // 1 + 2 + 4 + 1 bytes
    std::vector<std::size_t> forward{0};
    while (forward.back() < mixed.size()) forward.push_back(NextCodePointOffset(mixed, forward.back()));
    EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 7, 8}));
    std::vector<std::size_t> backward{mixed.size()};
    while (backward.back() > 0) backward.push_back(PreviousCodePointOffset(mixed, backward.back()));
    EXPECT_EQ(backward, (std::vector<std::size_t>{8, 7, 3, 1, 0}));
}

TEST(Utf16Length, EncodingRoundTrips) {
    for (char32_t codePoint : {U'a', U'\u00E9', U'\u20AC', U'\U0001F600'}) {
        std::string text;
        AppendUtf8(text, codePoint);
        std::size_t offset = 0;
        EXPECT_EQ(DecodeUtf8(text, offset), codePoint);
        EXPECT_EQ(offset, text.size());
    }
}
