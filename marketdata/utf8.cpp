/*
 * Decodes one character at a time from its lead byte, and checks a whole text by repeating that
 * until the end or the first invalid sequence.
 */
#include "marketdata/utf8.h"

namespace marketdata {

std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& position) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // Read without a bounds check, so `position` must be below text.size().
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
        // Each following byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
        c = (c << 6) | (byte(position + k) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};  // by length: anything below is overlong
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused.
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    position += length;
    return c;
}

bool is_valid_utf8(std::string_view text) {
    // The loop has no step of its own: a successful decode moves `i` on by at least one byte.
    // Empty text is valid.
    for (std::size_t i = 0; i < text.size();)
        if (!decode_utf8(text, i)) return false;
    return true;
}

}  // namespace marketdata
