#include "panel/typed_price.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "marketdata/utf8.h"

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

// Checks the number's shape and drops the thousands separators. The integer
// digits are either plain or grouped in threes (1,234,567).
std::optional<std::string> plain_number(std::string_view s) {
    std::size_t i = 0;
    std::string out;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
    const std::size_t integer_start = i;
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
    std::size_t digits = 0;
    for (char c : integer)
        if (c != ',') {
            out.push_back(c);
            ++digits;
        }
    if (i < s.size() && s[i] == '.') {
        out.push_back(s[i++]);
        for (; i < s.size() && is_digit(s[i]); ++i, ++digits) out.push_back(s[i]);
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        out.push_back(s[i++]);
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) out.push_back(s[i++]);
        const std::size_t exponent_start = i;
        for (; i < s.size() && is_digit(s[i]); ++i) out.push_back(s[i]);
        if (i == exponent_start) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    return out;
}

}  // namespace

TypedPrice read_typed_price(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = marketdata::decode_utf8(text, i);
        const std::optional<char> a = c ? ascii_form(*c) : std::nullopt;
        if (!a) return {TypedPrice::NotNumeric};
        ascii.push_back(*a);
    }
    const std::size_t first = ascii.find_first_not_of(' ');
    if (first == std::string::npos) return {TypedPrice::NotNumeric};
    const std::size_t last = ascii.find_last_not_of(' ');
    const std::optional<std::string> number =
        plain_number(std::string_view(ascii).substr(first, last - first + 1));
    if (!number) return {TypedPrice::NotNumeric};

    // Straight to a 32-bit float, rounded once, in the "C" locale whatever the
    // process locale is.
    static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const float value = ::strtof_l(number->c_str(), nullptr, c_locale);
    if (std::isinf(value)) return {TypedPrice::TooLarge};
    return {TypedPrice::Number, value};
}

}  // namespace panel
