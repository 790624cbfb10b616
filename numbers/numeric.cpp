#include "numbers/numeric.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

// The decimal reading of doubles: the library's own, as emscripten's C++
// library has no floating-point from_chars.
#include <fast_float/fast_float.h>

namespace numbers {

void raise_float32_error(double value) {
    throw ArithmeticError(std::isnan(value) ? "value is not a number"
                                            : "value beyond the 32-bit float range");
}

std::int32_t round_half_even_i32(double value) {
    if (std::isnan(value)) throw ArithmeticError("value is not a number");
    const double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        throw ArithmeticError("value beyond the 32-bit integer range");
    return static_cast<std::int32_t>(rounded);
}

void raise_division_by_zero() { throw ArithmeticError("division by zero"); }

namespace {

// A non-negative decimal 0.d1d2d3... x 10^point.
struct Decimal {
    std::string digits;
    int point = 0;
};

// A whole number in 32-bit limbs, least significant first: room for the
// largest a double's exact expansion needs, 2^53 x 5^1074 (2,548 bits).
struct Limbs {
    std::array<std::uint32_t, 80> limb{};
    std::size_t size = 0;

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < size; ++i) {
            const std::uint64_t product = std::uint64_t{limb[i]} * factor + carry;
            limb[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limb[size++] = static_cast<std::uint32_t>(carry);
    }
    // Divides by 10^9, returning the remainder.
    std::uint32_t divide() {
        std::uint64_t remainder = 0;
        for (std::size_t i = size; i-- > 0;) {
            const std::uint64_t part = (remainder << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(part / 1000000000);
            remainder = part % 1000000000;
        }
        while (size > 0 && limb[size - 1] == 0) --size;
        return static_cast<std::uint32_t>(remainder);
    }
};

// The exact decimal expansion of |value| (a double has at most 767
// significant decimal digits).
Decimal exact_decimal(double value) {
    Decimal d;
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return d;
    // |value| = m x 2^e with m a whole number of 53 bits. With e below zero
    // that is m x 5^-e / 10^-e: the digits of m x 5^-e, the point -e places
    // from their end; else the digits of m x 2^e.
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e = binary_exponent - 53;
    // Without its trailing zero bits m takes fewer fives, and e is no lower
    // than a subnormal's -1074.
    for (; e < 0 && m % 2 == 0; m /= 2) ++e;
    Limbs n;
    n.limb[0] = static_cast<std::uint32_t>(m);
    n.limb[1] = static_cast<std::uint32_t>(m >> 32);
    n.size = n.limb[1] != 0 ? 2 : 1;
    // 5^13 and 2^31 are the largest powers that fit a limb.
    for (int left = e < 0 ? -e : 0; left > 0; left -= 13) {
        std::uint32_t power = 1;
        for (int k = std::min(left, 13); k > 0; --k) power *= 5;
        n.multiply(power);
    }
    for (int left = e > 0 ? e : 0; left > 0; left -= 31) n.multiply(std::uint32_t{1} << std::min(left, 31));
    // Nine digits at a time, the last group first; at most 86 groups.
    std::array<std::uint32_t, 90> groups{};
    std::size_t group_count = 0;
    while (n.size > 0) groups[group_count++] = n.divide();
    char text[10];
    const auto written = std::to_chars(text, text + sizeof text, groups[group_count - 1]);
    d.digits.reserve(static_cast<std::size_t>(written.ptr - text) + 9 * (group_count - 1));
    d.digits.assign(text, written.ptr);
    for (std::size_t g = group_count - 1; g-- > 0;) {
        char group[9] = {'0', '0', '0', '0', '0', '0', '0', '0', '0'};
        for (std::uint32_t rest = groups[g], i = 9; rest != 0; rest /= 10)
            group[--i] = static_cast<char>('0' + rest % 10);
        d.digits.append(group, sizeof group);
    }
    d.point = static_cast<int>(d.digits.size()) + std::min(e, 0);
    while (d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the first `keep` digits, rounding halves away from zero.
void round_digits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up) return;
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i)
        d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

struct Rounded {
    bool negative = false;
    std::string integer;   // without leading zeros: "" for a value below 1
    std::string fraction;  // exactly the requested number of places
};

Rounded round_parts(double value, int significant_digits, int decimals) {
    if (!std::isfinite(value)) throw ArithmeticError("value is not a finite number");
    Decimal d = exact_decimal(value);
    round_digits(d, significant_digits);
    round_digits(d, d.point + decimals);
    Rounded r;
    auto digit_at = [&](int i) {
        return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    };
    for (int i = 0; i < d.point; ++i) r.integer.push_back(digit_at(i));
    for (int i = 0; i < decimals; ++i) r.fraction.push_back(digit_at(d.point + i));
    while (!r.integer.empty() && r.integer.front() == '0') r.integer.erase(r.integer.begin());
    const bool zero = r.integer.empty() && r.fraction.find_first_not_of('0') == std::string::npos;
    r.negative = std::signbit(value) && !zero;
    return r;
}

}  // namespace

std::string round_for_display(double value, int significant_digits, int decimals) {
    const Rounded r = round_parts(value, significant_digits, decimals);
    std::string text = r.negative ? "-" : "";
    text += r.integer.empty() ? "0" : r.integer;
    if (decimals > 0) text += "." + r.fraction;
    return text;
}

namespace {

bool is_plain_decimal(std::string_view text) {
    std::size_t i = 0, digits = 0;
    const auto skip_digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    digits = skip_digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += skip_digits();
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skip_digits() == 0) return false;
    }
    return i == text.size();
}

template <typename Number>
std::optional<Number> read_decimal_as(std::string_view text) {
    if (!is_plain_decimal(text)) return std::nullopt;
    // The library reads a minus sign but no plus sign.
    if (text.front() == '+') text.remove_prefix(1);
    Number value{};
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<double> read_decimal(std::string_view text) { return read_decimal_as<double>(text); }

std::optional<float> read_decimal_float(std::string_view text) { return read_decimal_as<float>(text); }

double display_rounded(double value, int significant_digits, int decimals) {
    // A whole number below 10^15 keeps every digit and gains only zero
    // decimals: it reads back as itself, a zero without its sign.
    if (significant_digits >= kDoubleDigits && decimals >= 0 && std::fabs(value) < 1e15 &&
        value == std::trunc(value))
        return value == 0 ? 0.0 : value;
    const std::string text = round_for_display(value, significant_digits, decimals);
    return *read_decimal(text);
}

std::string format_pattern(double value, std::string_view pattern, int significant_digits) {
    const auto is_place = [](char c) { return c == '#' || c == '0'; };
    const std::size_t point = pattern.find('.');
    const std::string_view integer_part = pattern.substr(0, point);
    const std::string_view fraction_part =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    int decimals = 0;
    for (char c : fraction_part) decimals += is_place(c);

    const Rounded r = round_parts(value, significant_digits, decimals);

    // Integer places are filled from the right; the leftmost place also takes
    // every digit the pattern has no room for.
    std::size_t first_place = integer_part.size();
    for (std::size_t i = 0; i < integer_part.size(); ++i)
        if (is_place(integer_part[i])) {
            first_place = i;
            break;
        }
    std::vector<std::string> pieces;  // right to left
    std::size_t remaining = r.integer.size();
    for (std::size_t i = integer_part.size(); i-- > 0;) {
        const char c = integer_part[i];
        if (!is_place(c)) {
            pieces.emplace_back(1, c);
            continue;
        }
        std::string piece;
        if (i == first_place) {
            piece = r.integer.substr(0, remaining);
            remaining = 0;
        } else if (remaining > 0) {
            piece = r.integer.substr(--remaining, 1);
        }
        if (piece.empty() && c == '0') piece.push_back('0');
        pieces.push_back(piece);
    }
    std::string text = r.negative ? "-" : "";
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) text += *piece;

    if (point != std::string_view::npos) {
        text.push_back('.');
        // '#' places drop the trailing zeros of the fraction.
        std::size_t shown = r.fraction.size();
        int zero_places = 0;
        for (char c : fraction_part) zero_places += c == '0';
        while (shown > static_cast<std::size_t>(zero_places) && r.fraction[shown - 1] == '0') --shown;
        std::size_t next = 0;
        for (char c : fraction_part) {
            if (!is_place(c)) {
                text.push_back(c);
            } else if (next < shown) {
                text.push_back(r.fraction[next++]);
            }
        }
    }
    return text;
}

}  // namespace numbers
