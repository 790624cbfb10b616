// Strict UTF-8 decoding: overlong forms, surrogates and values beyond
// U+10FFFF are invalid, so no byte sequence can pass for a character it does
// not spell out.
#pragma once

#include <optional>
#include <string_view>

namespace marketdata {

// Decodes the character at `position` and moves past it; an invalid sequence
// gives nothing and leaves `position` where it was.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& position);

bool is_valid_utf8(std::string_view text);

}  // namespace marketdata
