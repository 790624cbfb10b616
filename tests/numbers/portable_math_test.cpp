// exp, log and erfc as the web build computes them: the special values as
// the C library gives them, and elsewhere the C library's results to 15
// significant digits (the two differ in the last bits only).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numbers/portable_math.h"

namespace {

using numbers::portable_erfc;
using numbers::portable_exp;
using numbers::portable_log;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(PortableMath, SpecialValues) {
    EXPECT_EQ(portable_exp(0), 1.0);
    EXPECT_EQ(portable_exp(-kInfinity), 0.0);
    EXPECT_EQ(portable_exp(kInfinity), kInfinity);
    EXPECT_EQ(portable_exp(710), kInfinity);
    EXPECT_EQ(portable_exp(-746), 0.0);
    EXPECT_EQ(portable_log(1), 0.0);
    EXPECT_EQ(portable_log(0), -kInfinity);
    EXPECT_EQ(portable_log(kInfinity), kInfinity);
    EXPECT_TRUE(std::isnan(portable_log(-1)));
    EXPECT_EQ(portable_erfc(0), 1.0);
    EXPECT_EQ(portable_erfc(kInfinity), 0.0);
    EXPECT_EQ(portable_erfc(-kInfinity), 2.0);
    EXPECT_TRUE(std::isnan(portable_exp(std::nan(""))));
    EXPECT_TRUE(std::isnan(portable_erfc(std::nan(""))));
}

// What differs from `expected` in the last bits only.
double last_bits(double expected) { return 1e-15 * std::fabs(expected); }

TEST(PortableMath, TheCLibrarysResultsToFifteenDigits) {
    for (int i = -40000; i <= 40000; ++i) {
        const double x = i / 1000.0 + 0.000123;  // -40 to 40, off the round numbers
        EXPECT_LE(std::fabs(portable_exp(x) - std::exp(x)), last_bits(std::exp(x))) << x;
        EXPECT_LE(std::fabs(portable_erfc(x) - std::erfc(x)), last_bits(std::erfc(x))) << x;
        const double positive = std::fabs(x) * std::exp2(i % 40);  // also large and small
        EXPECT_LE(std::fabs(portable_log(positive) - std::log(positive)), last_bits(std::log(positive)))
            << positive;
    }
    // Subnormal results of exp and arguments of log.
    EXPECT_LE(std::fabs(portable_exp(-740.5) - std::exp(-740.5)), last_bits(std::exp(-740.5)));
    EXPECT_LE(std::fabs(portable_log(0x1p-1060) - std::log(0x1p-1060)), last_bits(std::log(0x1p-1060)));
}

}  // namespace
