// Strict UTF-8 decoding: overlong forms, surrogates and values beyond
// U+10FFFF are invalid, so no byte sequence can pass for a character it does
// not spell out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Decodes the character at `position` and moves past it; an invalid sequence
// gives nothing and leaves `position` where it was.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& position);

bool is_valid_utf8(std::string_view text);

// The length of the bytes at `position`, where decode_utf8 finds no
// character, that a decoder replaces by one U+FFFD: the longest start of a
// valid sequence there, or the one byte (Unicode's maximal subpart, as
// browsers decode).
std::size_t invalid_length(std::string_view text, std::size_t position);

// A short printable form of text from a file, for quoting a bad item in a
// one-line message: control characters and bytes that are no valid UTF-8
// show as escapes such as \x00, and past 40 characters the rest is cut off
// with "…".
std::string printable_excerpt(std::string_view text);

// Pads `text` on the left to `width` columns, counting every character of
// more than one byte as two columns, as a terminal shows Japanese.
std::string right_aligned(const std::string& text, std::size_t width);

}  // namespace text
