/*
 * Checks that decoding turns one UTF-8 character into its code point, and that malformed bytes are
 * refused by both the decoder and the validity check.
 */
#include "marketdata/utf8.h"

#include <gtest/gtest.h>

namespace {

using marketdata::decode_utf8;
using marketdata::is_valid_utf8;

TEST(Utf8, DecodesEachLengthAndRefusesWhatIsNoCharacter) {
    const std::pair<std::string_view, char32_t> characters[] = {{"A", U'A'},
                                                                {"\xC2\xA9", U'©'},
                                                                {"２", U'２'},
                                                                {"\u3000", U'\u3000'},
                                                                {"\xF0\x9F\x98\x80", U'\U0001F600'}};
    for (const auto& [text, expected] : characters) {
        std::size_t position = 0;
        // On success the position moves past the character by its length in bytes; on failure,
        // checked further down, it stays where it was.
        EXPECT_EQ(decode_utf8(text, position), expected) << text;
        EXPECT_EQ(position, text.size());
    }
    // An overlong form pads a small code: C0 B2 carries the bits of 0x32, the same "2" that one
    // byte encodes.
    const std::string_view invalid[] = {
        "\xC0\xB2",          // overlong "2"
        "\xE0\x80\xB2",      // overlong "2" in three bytes
        "\xF0\x80\x80\xB2",  // and in four
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\x80",              // a continuation byte alone
        "\xE3\x80",          // cut short
        "\xFF",
    };
    for (std::string_view text : invalid) {
        std::size_t position = 0;
        EXPECT_EQ(decode_utf8(text, position), std::nullopt);
        EXPECT_EQ(position, 0u);
        EXPECT_FALSE(is_valid_utf8(text));
    }
    EXPECT_TRUE(is_valid_utf8("/データ/"));
    // 0x83 is a continuation byte, so it cannot follow the slash as the start of a character.
    EXPECT_FALSE(is_valid_utf8("/\x83\x66\x81\x5B\x83\x5E/"));  // Shift-JIS
}

}  // namespace
