#include "text/cp932.h"

#include <cstdint>

namespace text {

namespace {

// kRowOfLead and kCharacters: what glibc's iconv makes of every CP932 byte
// and byte pair, written at build time by write-cp932-table (tools/), so
// that the native programs and the web edition decode alike, and the web
// edition carries no iconv. Row 0 of kCharacters holds the single bytes;
// kRowOfLead gives a lead byte the row of its trail bytes, any other byte 0.
#include "cp932_table.inc"

// What the table holds for a byte or pair that is no character.
constexpr char16_t kNoCharacter = 0xFFFF;

void append_utf8(std::string& text, char16_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | (character >> 6));
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (character >> 12));
        text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view bytes) {
    std::string text;
    // A CP932 byte or byte pair is one character of the Basic Multilingual
    // Plane: at most three UTF-8 bytes for each input byte.
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        char16_t character = kCharacters[0][byte];
        if (const std::uint8_t row = kRowOfLead[byte]; row != 0) {
            // A lead byte cut off at the end is no character either.
            if (++i == bytes.size()) return std::nullopt;
            character = kCharacters[row][static_cast<unsigned char>(bytes[i])];
        }
        if (character == kNoCharacter) return std::nullopt;
        append_utf8(text, character);
    }
    return text;
}

}  // namespace text
