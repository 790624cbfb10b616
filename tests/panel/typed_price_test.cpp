/*
 * Checks how the text of the price box is sorted into a number, no number or a number too large.
 * The recalculation treats the last two differently: no number counts as 0, too large stops it.
 */
#include "panel/typed_price.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace panel;

TEST(ReadTypedPrice, WhatAJapaneseUserTypes) {
    const std::pair<const char*, float> numbers[] = {
        {"28698.26", 28698.26f},
        {"  28698.26\t", 28698.26f},
        {"\u3000２８，６９８．２６\u3000", 28698.26f},
        {"28,698.26", 28698.26f},
        {"1,234,567", 1234567.0f},
        {"＋５", 5.0f},
        {"－５", -5.0f},
        {"-0", -0.0f},
        {"1e3", 1000.0f},
        {"２．５Ｅ３", 2500.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"2147483647", 2147483647.0f},
        {"1e-50", 0.0f},
        {"16777217.000000001", 16777218.0f},  // just above halfway between two floats
    };
    // The last entry must be read straight to float: going through double would first give
    // 16777217, an exact tie that rounds to 16777216.
    for (const auto& [text, value] : numbers) {
        const TypedPrice typed = read_typed_price(text);
        EXPECT_EQ(typed.kind, TypedPrice::Number) << text;
        EXPECT_EQ(typed.value, value) << text;
    }
    for (const char* text : {"", "   ", "abc", "inf", "nan", "0x10", "1,23", "1234,567", ",123", "12,34.5",
                             "+", "-", ".", "1e", "1e+", "5 5", "28698.26円", "\xff\xfe", "1\x01"})
        EXPECT_EQ(read_typed_price(text).kind, TypedPrice::NotNumeric) << text;
    // Only the float range, about 3.4e38, is judged here. 1.9e9 passes and fails later in the band
    // arithmetic.
    for (const char* text : {"1e39", "-1e39", "3.5e38", "999999999999999999999999999999999999999"})
        EXPECT_EQ(read_typed_price(text).kind, TypedPrice::TooLarge) << text;
}

}  // namespace
