#include "panel/typed_price.h"

#include <cmath>
#include <optional>
#include <string>

#include "numbers/numeric.h"
#include "text/utf8.h"

namespace panel {

namespace {

// The ASCII form of a character a price may hold: full-width digits, sign,
// point, comma and exponent letter become their ASCII forms, both kinds of
// space become ' '. Anything else gives nothing.
std::optional<char> ascii_form(char32_t c) {
    if (c == U'\u3000' || c == U'\t') return ' ';
    if (c >= U'０' && c <= U'９') return static_cast<char>('0' + (c - U'０'));
    switch (c) {
        case U'＋': return '+';
        case U'－': return '-';
        case U'．': return '.';
        case U'，': return ',';
        case U'ｅ': return 'e';
        case U'Ｅ': return 'E';
    }
    if (c < 0x80 && ((c >= U'0' && c <= U'9') ||
                     std::string_view("+-.,eE ").find(static_cast<char>(c)) != std::string_view::npos))
        return static_cast<char>(c);
    return std::nullopt;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops the thousands separators of the integer digits, which are either
// plain or grouped in threes (1,234,567); nothing when a separator is out of
// place. The rest of the number's shape is the decimal reader's to check.
std::optional<std::string> without_separators(std::string_view s) {
    const std::size_t integer_start = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    std::size_t i = integer_start;
    while (i < s.size() && (is_digit(s[i]) || s[i] == ',')) ++i;
    const std::string_view integer = s.substr(integer_start, i - integer_start);
    if (integer.find(',') != std::string_view::npos) {
        const std::size_t first = integer.find(',');
        if (first == 0 || first > 3) return std::nullopt;
        for (std::size_t k = first; k < integer.size(); k += 4)
            if (integer[k] != ',' || k + 4 > integer.size() || !is_digit(integer[k + 1]) ||
                !is_digit(integer[k + 2]) || !is_digit(integer[k + 3]))
                return std::nullopt;
    }
    std::string out(s.substr(0, integer_start));
    for (char c : integer)
        if (c != ',') out.push_back(c);
    out += s.substr(i);
    return out;
}

}  // namespace

TypedPrice read_typed_price(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = text::decode_utf8(text, i);
        const std::optional<char> a = c ? ascii_form(*c) : std::nullopt;
        if (!a) return {TypedPrice::NotNumeric};
        ascii.push_back(*a);
    }
    const std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return {TypedPrice::NotNumeric};
    const std::size_t last = ascii.find_last_not_of(' ');
    const std::optional<std::string> number =
        without_separators(std::string_view(ascii).substr(first, last - first + 1));
    // Straight to a 32-bit float, rounded once.
    const std::optional<float> value = number ? numbers::read_decimal_float(*number) : std::nullopt;
    if (!value) return {TypedPrice::NotNumeric};
    if (std::isinf(*value)) return {TypedPrice::TooLarge};
    return {TypedPrice::Number, *value};
}

}  // namespace panel
