/*
 * Checks the number helpers: rounding to integers, narrowing to float, division, and rounding for
 * display. Where a result cannot be represented, the checked helpers throw ArithmeticError, and
 * their counterparts return an empty optional for the same inputs. The display functions round
 * twice, first to a number of significant digits and then to the places asked for, so the expected
 * texts depend on both steps.
 */
#include "numbers/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace numbers;

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const std::pair<double, std::int32_t> cases[] = {
        {24412.5, 24412},
        {24413.5, 24414},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {2.4999, 2},
        {20210114.5, 20210114},
        {2147483647.4, 2147483647},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(round_half_even_i32(value), expected) << value;
}

TEST(RoundHalfEven, OutsideTheIntegerRangeRaises) {
    // The limit applies after rounding. 2147483647.4 above still rounds to the largest integer,
    // but 2147483647.5 is a tie whose even neighbour, 2147483648, no longer fits.
    for (double value :
         std::initializer_list<double>{2147483647.5, -2147483649.0, 1e300, std::nan(""), INFINITY})
        EXPECT_THROW(round_half_even_i32(value), ArithmeticError) << value;
}

TEST(ToFloat32, RoundsToNearestAndRefusesWhatAFloatCannotHold) {
    EXPECT_EQ(to_float32(28698.26), 28698.26f);
    EXPECT_EQ(to_float32(1000 * (1 / 1.5)), 666.66669f);
    EXPECT_EQ(to_float32(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
    EXPECT_EQ(to_float32(0x1.fffffefffffffp127),
              std::numeric_limits<float>::max());  // rounds down to the largest float
    // 0x1.ffffffp127 lies exactly halfway between the largest float and 2 to the 128th. The tie
    // goes to the latter, which a float cannot hold, while the double just below it, tested above,
    // still rounds down.
    for (double value :
         std::initializer_list<double>{0x1.ffffffp127, 1e39, -1e39, std::nan(""), INFINITY, -INFINITY})
        EXPECT_THROW(to_float32(value), ArithmeticError) << value;
}

TEST(CheckedDivide, DivisionByZeroRaises) {
    EXPECT_EQ(checked_divide(510, 5), 102);
    EXPECT_THROW(checked_divide(1, 0), ArithmeticError);
    // Negative zero compares equal to zero, so it is refused as well; plain division would give
    // NaN here.
    EXPECT_THROW(checked_divide(0, -0.0), ArithmeticError);
}

TEST(CheckedHelpers, TheFormsWithoutExceptionFailWhereTheHelpersRaise) {
    for (double value : std::initializer_list<double>{28698.26, 0x1.fffffefffffffp127, -1e38, 0x1.ffffffp127,
                                                      1e39, std::nan(""), INFINITY, -INFINITY}) {
        const std::optional<float> stored = float32_if_fits(value);
        // Both outcomes are checked: if to_float32 returns, the optional must hold the same value,
        // and if it throws, the handler requires an empty optional.
        try {
            EXPECT_EQ(stored, to_float32(value)) << value;
        } catch (const ArithmeticError&) {
            EXPECT_FALSE(stored.has_value()) << value;
        }
    }
    EXPECT_EQ(quotient_if_defined(510, 5), 102);
    EXPECT_EQ(quotient_if_defined(1, 0), std::nullopt);
    EXPECT_EQ(quotient_if_defined(0, -0.0), std::nullopt);
}

struct PatternCase {
    double value;
    const char* pattern;
    int digits;
    const char* expected;
};

TEST(FormatPattern, DisplayRoundingThenDigitPlaces) {
    // 30187.499999999996 first becomes 30187.5000000000 at 15 digits and then rounds up to 30188,
    // whereas 30187.49999999 has only 13 digits, stays below the half and gives 30187. In a
    // pattern, 0 shows a digit even when it is zero and # leaves it out, so 0.04 under ########.#
    // leaves just the point. Other characters are copied, which lets 20210114 fill a date pattern
    // from the right.
    const PatternCase cases[] = {
        {24412.5, "####0", 15, "24413"},             // halves away from zero
        {30187.499999999996, "####0", 15, "30188"},  // 15 significant digits first
        {30187.49999999, "####0", 15, "30187"},
        {-24412.5, "####0", 15, "-24413"},
        {-0.3, "####0", 15, "0"},  // a zero shows no sign
        {0, "####0", 15, "0"},
        {123456789, "####0", 15, "123456789"},  // digits beyond the places go in front
        {860.94780000000003, "####0円", 15, "861円"},
        {53, "##0", 15, "53"},
        {0, "##0", 15, "0"},
        {100, "##0", 15, "100"},
        {20210114, "0000年00月00日付終値", 15, "2021年01月14日付終値"},
        {20240308, "0000/00/00", 15, "2024/03/08"},
        {1234.56, "########.#", 15, "1234.6"},
        {0.04, "########.#", 15, "."},
        {0.05, "########.#", 15, ".1"},
        {1234.0, "########.#", 15, "1234."},
        {28698.259765625, "####0", 7, "28698"},  // a float shows 7 significant digits
        {28698.5, "####0", 7, "28699"},
        {2147483647.0, "####0", 7, "2147484000"},
        {999999999999999.0, "####0", 15, "999999999999999"},
        {123456789012345678.0, "####0", 15, "123456789012346000"},  // beyond 15 digits
        {9999999999999995.0, "####0", 15, "10000000000000000"},
    };
    for (const PatternCase& c : cases)
        EXPECT_EQ(format_pattern(c.value, c.pattern, c.digits), c.expected) << c.value;
    // Without a digit count a value is a double: 15 digits keep the 4s that 14 would round up.
    EXPECT_EQ(format_pattern(30187.4999999999, "####0"), "30187");
}

TEST(RoundForDisplay, FifteenDigitsThenTheRequestedPlaces) {
    // The places asked for are always written out, zeros included. A carry may lengthen the
    // number, as 999.96 does in becoming 1000.0, and halves go away from zero, so -2.25 gives
    // -2.3.
    EXPECT_EQ(round_for_display(0.1 + 0.2, 15, 3), "0.300");
    EXPECT_EQ(round_for_display(1234.56, 15, 1), "1234.6");
    EXPECT_EQ(round_for_display(0.04, 15, 1), "0.0");
    EXPECT_EQ(round_for_display(999.96, 15, 1), "1000.0");
    EXPECT_EQ(round_for_display(-2.25, 15, 1), "-2.3");
    EXPECT_EQ(round_for_display(1e20, 15, 1), "100000000000000000000.0");
    // The ends of the doubles, rounded from their exact expansions.
    EXPECT_EQ(round_for_display(std::numeric_limits<double>::max(), 17, 0),
              "17976931348623157" + std::string(292, '0'));
    // 323 zeros and 17 significant digits fill the 340 places exactly.
    EXPECT_EQ(round_for_display(std::numeric_limits<double>::denorm_min(), 17, 340),
              "0." + std::string(323, '0') + "49406564584124654");
    EXPECT_THROW(round_for_display(INFINITY, 15, 0), ArithmeticError);
}

TEST(DisplayRounded, TheNumberTheTextReadsBackAs) {
    const std::pair<double, double> cases[] = {
        {1102160000, 1102160000},
        {-5, -5},
        {0, 0},
        {-0.0, 0},
        {1234.56, 1234.6},
        {0.04, 0},
        {0.05, 0.1},
        {999.96, 1000},
        {-2.25, -2.3},
        {1e20, 1e20},
        {999999999999999, 999999999999999},
        {1234567890123456.7, 1234567890123460},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(display_rounded(value, 15, 1), expected) << value;
        // The comparison above treats -0.0 and 0 as equal, so a leftover sign on a zero has to be
        // tested separately.
        EXPECT_FALSE(std::signbit(display_rounded(value, 15, 1)) && expected == 0)
            << value << " keeps a sign";
    }
}

}  // namespace
