/*
 * Decodes, checks and measures UTF-8 held in strings. decode_utf8 decides what counts as a
 * character, and is_valid_utf8 and printable_excerpt step through a text by calling it.
 * invalid_length states the same rules as byte ranges, to tell how far a broken sequence got.
 * right_aligned decodes nothing and counts columns from the byte values. No state is kept between
 * calls.
 */
#include "text/utf8.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace text {

// `position` must lie inside the text: the lead byte is read before any length is checked.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(position);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || position + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(position + k) >> 6) != 0x2) return std::nullopt;
        c = (c << 6) | (byte(position + k) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: anything below is overlong
    // C0 80 has length 2 and gives c = 0, below 0x80, so this second spelling of NUL is refused.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    position += length;
    return c;
}

std::size_t invalid_length(std::string_view text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 1;
    // The second byte's range rules out the overlong forms, the surrogates
    // and what lies beyond U+10FFFF; the later ones are any continuation.
    unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    // ED 9F BF is U+D7FF, the last character before the surrogates; F4 8F BF BF is U+10FFFF.
    unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    std::size_t k = 1;
    // E3 81 41 stops at 41 and gives 2; E0 80 fails at its second byte and gives 1. The result is
    // at least 1, so a caller that skips by it moves on.
    for (; k < length && position + k < text.size(); ++k) {
        const auto byte = static_cast<unsigned char>(text[position + k]);
        if (byte < low || byte > high) break;
        low = 0x80;
        high = 0xBF;
    }
    return k;
}

bool is_valid_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII, most of a price file, are passed eight bytes at a time.
        for (std::uint64_t word; i + sizeof word <= text.size(); i += sizeof word) {
            std::memcpy(&word, text.data() + i, sizeof word);
            // A set high bit marks a non-ASCII byte wherever it sits in the word, so the machine's
            // byte order does not matter.
            if ((word & 0x8080808080808080) != 0) break;
        }
        while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
        if (i < text.size() && !decode_utf8(text, i)) return false;
    }
    return true;
}

std::string printable_excerpt(std::string_view text) {
    constexpr std::size_t kShownCharacters = 40;
    std::string excerpt;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t next = i;
        const std::optional<char32_t> c = decode_utf8(text, next);
        // C0 and C1 controls and DEL would move or hide text on a terminal.
        const bool printable = c && *c >= 0x20 && !(*c >= 0x7F && *c < 0xA0);
        std::string piece;
        std::size_t width = 1;
        if (printable) {
            piece = text.substr(i, next - i);
        } else {
            if (!c) next = i + 1;  // an invalid byte alone
            // A control character is escaped byte by byte: U+0085 becomes \xC2\x85, eight columns
            // wide.
            for (std::size_t k = i; k < next; ++k) {
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[k]));
                piece += escape;
            }
            width = piece.size();
        }
        // Tested before the piece is added, so an escape is not cut in half; the "…" comes on top
        // of the 40.
        if (shown + width > kShownCharacters) return excerpt + "…";
        excerpt += piece;
        shown += width;
        i = next;
    }
    return excerpt;
}

std::string right_aligned(const std::string& text, std::size_t width) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            ++columns;
        else if (byte >= 0xC0)
            columns += 2;
    }
    // The subtraction is unsigned and would wrap for text wider than `width`; such text is
    // returned whole, without padding.
    return std::string(width > columns ? width - columns : 0, ' ') + text;
}

}  // namespace text
