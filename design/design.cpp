/*
 * Turns shared look values into text: a colour into a hex string, a caption and its notices into
 * one title.
 */
#include "design/design.h"

#include <cstdio>

namespace design {

std::string hex_colour(const Rgb& colour) {
    // "#RRGGBB" and its terminating null fill it exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.r, colour.g, colour.b);
    return text;
}

std::optional<std::string> hex_colour(const std::optional<Rgb>& colour) {
    if (!colour) return std::nullopt;
    return hex_colour(*colour);
}

std::string window_title(const std::string& caption, bool sample_data, const std::string& old_data_notice) {
    return caption + (sample_data ? kSampleDataNotice : "") + old_data_notice;
}

}  // namespace design
