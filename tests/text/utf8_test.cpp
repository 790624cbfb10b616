#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

namespace {

using text::decode_utf8;
using text::is_valid_utf8;

TEST(Utf8, DecodesEachLengthAndRefusesWhatIsNoCharacter) {
    const std::pair<std::string_view, char32_t> characters[] = {{"A", U'A'},
                                                                {"\xC2\xA9", U'©'},
                                                                {"２", U'２'},
                                                                {"\u3000", U'\u3000'},
                                                                {"\xF0\x9F\x98\x80", U'\U0001F600'}};
    for (const auto& [text, expected] : characters) {
        std::size_t position = 0;
        EXPECT_EQ(decode_utf8(text, position), expected) << text;
        EXPECT_EQ(position, text.size());
    }
    // With the bytes a decoder replaces by one U+FFFD: the longest start of
    // a character, or the first byte alone.
    const std::pair<std::string_view, std::size_t> invalid_lengths[] = {
        {"\xC0\xB2", 1},          // overlong "2"
        {"\xE0\x80\xB2", 1},      // overlong "2" in three bytes
        {"\xF0\x80\x80\xB2", 1},  // and in four
        {"\xED\xA0\x80", 1},      // a surrogate
        {"\xF4\x90\x80\x80", 1},  // beyond U+10FFFF
        {"\x80", 1},              // a continuation byte alone
        {"\xE3\x80", 2},          // cut short
        {"\xF0\x9F\x98"
         "A",
         3},  // cut short before a character
        {"\xFF", 1},
    };
    std::vector<std::string_view> invalid;
    for (const auto& [text, length] : invalid_lengths) {
        std::size_t position = 0;
        EXPECT_EQ(decode_utf8(text, position), std::nullopt);
        EXPECT_EQ(position, 0u);
        EXPECT_FALSE(is_valid_utf8(text));
        EXPECT_EQ(text::invalid_length(text, 0), length) << text;
        invalid.push_back(text);
    }
    EXPECT_TRUE(is_valid_utf8("/データ/"));
    EXPECT_FALSE(is_valid_utf8("/\x83\x66\x81\x5B\x83\x5E/"));  // Shift-JIS
    // Long runs of ASCII are passed a word at a time: a character at any
    // place within or after one is still checked.
    const std::string ascii(20, 'a');
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        std::string with = ascii;
        EXPECT_TRUE(is_valid_utf8(with.insert(at, "デ"))) << at;
        for (std::string_view text : invalid) {
            std::string bad = ascii;
            EXPECT_FALSE(is_valid_utf8(bad.insert(at, text))) << at;
        }
    }
}

TEST(PrintableExcerpt, EscapesWhatIsNoPrintableCharacterAndCutsAfterForty) {
    const std::string forty(40, '7');
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"1/31", "1/31"},
        {"祝日 \"1/1\"", "祝日 \"1/1\""},
        {std::string_view("\0\x01\t\r\n\x7F", 6), "\\x00\\x01\\x09\\x0D\\x0A\\x7F"},
        {"\xC2\x85", "\\xC2\\x85"},                // a C1 control, valid UTF-8
        {"\x89PNG", "\\x89PNG"},                   // no UTF-8
        {"/\x83\x66\x81\x5B/", "/\\x83f\\x81[/"},  // Shift-JIS
        {"21\xE3\x80", "21\\xE3\\x80"},            // cut short
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text::printable_excerpt(text), expected) << text;

    EXPECT_EQ(text::printable_excerpt(forty), forty);
    EXPECT_EQ(text::printable_excerpt(forty + "7"), forty + "…");
    EXPECT_EQ(text::printable_excerpt(std::string(39, '7') + '\0'),
              std::string(39, '7') + "…");  // an escape is never split
    EXPECT_EQ(text::printable_excerpt(std::string(4000, '\xFF')),
              "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF…");
    EXPECT_EQ(text::printable_excerpt("データ" + std::string(40, 'a')),
              "データ" + std::string(37, 'a') + "…");  // characters, not bytes
}

}  // namespace
