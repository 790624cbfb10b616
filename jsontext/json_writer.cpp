#include "jsontext/json_writer.h"

#include <cmath>
#include <cstdint>

// The shortest digits of a double that read back as it: fmt's Dragonbox,
// the one step of fmt's printing taken, without its formatting machinery.
#include <fmt/format.h>

#include "text/utf8.h"

namespace jsontext {

namespace {

// The decimal digits of a whole number, written in `buffer`.
template <std::size_t size, typename Whole>
std::string_view digits_of(char (&buffer)[size], Whole number) {
    return {buffer, static_cast<std::size_t>(std::to_chars(buffer, buffer + size, number).ptr - buffer)};
}

}  // namespace

void append_string(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            std::size_t next = i;
            if (text::decode_utf8(text, next)) {
                out.append(text, i, next - i);
                i = next;
            } else {
                out += "\uFFFD";
                i += text::invalid_length(text, i);
            }
            continue;
        }
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
        }
        ++i;
    }
    out += '"';
}

void append_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (std::signbit(value)) out += '-';
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        out += "0.0";
        return;
    }
    // magnitude = significand x 10^exponent = 0.digits x 10^point.
    const auto decimal = fmt::detail::dragonbox::to_decimal(magnitude);
    char digits[20];
    const std::string_view shortest = digits_of(digits, decimal.significand);
    const int length = static_cast<int>(shortest.size());
    const int point = length + decimal.exponent;
    // As printf's %g would with dump()'s bounds: plain digits while the point
    // falls within 15 places before them or 3 zeros after "0.", a ".0" on a
    // whole number; else one digit before the point and a signed exponent
    // of at least two digits.
    constexpr int kLargestPlain = 15, kSmallestPlain = -3;
    if (point >= length && point <= kLargestPlain) {
        out += shortest;
        out.append(static_cast<std::size_t>(point - length), '0');
        out += ".0";
    } else if (point > 0 && point <= kLargestPlain) {
        out += shortest.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += shortest.substr(static_cast<std::size_t>(point));
    } else if (point <= 0 && point >= kSmallestPlain) {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += shortest;
    } else {
        out += shortest[0];
        if (length > 1) {
            out += '.';
            out += shortest.substr(1);
        }
        const int exponent = point - 1;
        out += exponent < 0 ? "e-" : "e+";
        if (std::abs(exponent) < 10) out += '0';
        char exponent_digits[4];
        out += digits_of(exponent_digits, std::abs(exponent));
    }
}

void Writer::key(std::string_view name) {
    start_value();
    append_string(text, name);
    text += indent < 0 ? ":" : ": ";
    keyed = true;
}

void Writer::start_value() {
    if (keyed) {
        keyed = false;
        return;
    }
    if (!empty) text += ',';
    empty = false;
    if (indent >= 0 && depth > 0) {
        text += '\n';
        text.append(static_cast<std::size_t>(depth * indent), ' ');
    }
}

void Writer::open(char bracket) {
    start_value();
    text += bracket;
    ++depth;
    empty = true;
}

void Writer::close(char bracket) {
    --depth;
    if (indent >= 0 && !empty) {
        text += '\n';
        text.append(static_cast<std::size_t>(depth * indent), ' ');
    }
    text += bracket;
    empty = false;
}

}  // namespace jsontext
