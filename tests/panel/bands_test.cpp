/*
 * Checks the strike bands from the bare arithmetic up to the button that fills the panel. One
 * price gives six band prices, three calls and three puts, and each unrounded product goes through
 * its band's rule to a strike on the 250 grid. The click tests put a price in Text1 of an
 * otherwise designed panel, call command1_click and read the labels. A click also rewrites Text1
 * with the rounded price, which the next click then reads.
 */
#include "strikes/bands.h"

#include <gtest/gtest.h>

#include "numbers/numeric.h"
#include "panel/option_panel.h"

namespace {

using namespace panel;
using namespace strikes;

// One base price and the texts expected for it. The bands run from the farthest call to the
// farthest put, at 115, 110, 107, 93, 90 and 80 % of the base, and the widths are 3, 5 and 10 % of
// it: 27000 gives 31050 first, 21600 last and 810円 as the narrowest width.
struct BandRow {
    float base;
    std::array<const char*, 6> prices;
    std::array<int, 6> strikes;
    const char* text1;
    std::array<const char*, 3> widths;
};

// Shown prices round halves up: 5 % of 26250 is 1312.5 and reads 1313円. The outer bands keep a
// product that is on the grid, as 26000 for 32500, and break ties toward the base: 37375 goes down
// to 37250, while 8125, from 10156.25, goes up to 8250.
TEST(BandTexts, WorkedRowsAndTheZeroPrice) {
    const BandRow rows[] = {
        {28698.26f,
         {"33003", "31568", "30707", "26689", "25828", "22959"},
         {33000, 31750, 30750, 26500, 25750, 23000},
         "28698",
         {"861円", "1435円", "2870円"}},
        {27000,
         {"31050", "29700", "28890", "25110", "24300", "21600"},
         {31000, 29750, 29000, 25000, 24250, 21500},
         "27000",
         {"810円", "1350円", "2700円"}},
        {26250,
         {"30188", "28875", "28088", "24413", "23625", "21000"},
         {30250, 29000, 28250, 24250, 23500, 21000},
         "26250",
         {"788円", "1313円", "2625円"}},
        {32500,
         {"37375", "35750", "34775", "30225", "29250", "26000"},
         {37250, 36000, 35000, 30000, 29000, 26000},
         "32500",
         {"975円", "1625円", "3250円"}},
        {10156.25f,
         {"11680", "11172", "10867", "9445", "9141", "8125"},
         {11750, 11250, 11000, 9250, 9000, 8250},
         "10156",
         {"305円", "508円", "1016円"}},
        {0, {"0", "0", "0", "0", "0", "0"}, {0, 250, 250, -250, -250, 0}, "0", {"0円", "0円", "0円"}},
        // Band products on the grid move one step out: 11000 and 9000.
        {10000,
         {"11500", "11000", "10700", "9300", "9000", "8000"},
         {11500, 11250, 10750, 9250, 8750, 8000},
         "10000",
         {"300円", "500円", "1000円"}},
    };
    for (const BandRow& row : rows) {
        const BandTexts texts = band_texts(row.base);
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(texts.prices[i], row.prices[i]) << row.base << " band " << i;
            EXPECT_EQ(texts.strikes[i],
                      std::string(side_word(kBands[i].side)) + "    " + std::to_string(row.strikes[i]))
                << row.base << " band " << i;
        }
        EXPECT_EQ(texts.base, row.text1);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(texts.widths[i], row.widths[i]) << row.base;
    }
}

// The strict rules step off a product that is already a strike. 9999.5 rounds to 10000, so the
// rule above gives 10250, and 10249.5 rounds to 10250, so the rule below gives 10000. Negative
// products are not floored: -100 gives 0, while -250 is on the grid and gives -500.
TEST(Strike, NearestRulesCompareTheUnroundedProduct) {
    // 10000 + remainder: 124.9 goes down in both, 125 down in the 15 % rule
    // and up in the 20 % rule; halves enter the grid rules rounded to even.
    const std::tuple<double, StrikeRule, std::int64_t> cases[] = {
        {10124.9, StrikeRule::NearestTiesDown, 10000}, {10124.9, StrikeRule::NearestTiesUp, 10000},
        {10125, StrikeRule::NearestTiesDown, 10000},   {10125, StrikeRule::NearestTiesUp, 10250},
        {10125.1, StrikeRule::NearestTiesDown, 10250}, {10000, StrikeRule::StrictlyAbove, 10250},
        {9999.5, StrikeRule::StrictlyAbove, 10250},    {10000.5, StrikeRule::StrictlyBelow, 9750},
        {10249.5, StrikeRule::StrictlyBelow, 10000},   {-100, StrikeRule::StrictlyBelow, 0},
        {-250, StrikeRule::StrictlyBelow, -500},
    };
    for (const auto& [product, rule, expected] : cases) EXPECT_EQ(strike(product, rule), expected) << product;
    // 2147483647.5 rounds to 2147483648, one past the largest 32-bit integer, so it throws instead
    // of wrapping.
    EXPECT_THROW(strike(2147483647.5, StrikeRule::StrictlyAbove), numbers::ArithmeticError);
}

PanelState typed(const std::string& text) {
    PanelState state = design_state();
    state["Text1"].text = text;
    return state;
}

TEST(Command1Click, RecomputesFromTheTypedPriceAndMarksTheDateLabels) {
    PanelState state = typed("28698.26");
    ASSERT_EQ(command1_click(state), RecalcResult::Done);
    EXPECT_EQ(state["Label2(0)"].text, "33003");
    EXPECT_EQ(state["Label3(0)"].text, "コール    33000");
    EXPECT_EQ(state["Label2(6)"].text, "22959");
    EXPECT_EQ(state["Label3(6)"].text, "プット    23000");
    EXPECT_EQ(state["Text1"].text, "28698");
    EXPECT_EQ(state["Label5(2)"].text, "2870円");
    EXPECT_EQ(state["Label2(3)"].text, "手動算出値");
    EXPECT_EQ(state["Label4(0)"].text, "手動算出値から起算して");
    EXPECT_EQ(state["Label2(3)"].back, design::kManualMarkBack);
    EXPECT_EQ(state["Label4(0)"].back, design::kManualMarkBack);

    // The second click computes from the rounded 28698: the 20 % band moves.
    const PanelState first = state;
    // 80 % of 28698.26 is 22958.6, but 80 % of 28698 is 22958.4, so the shown price drops by one
    // while the nearest strike stays.
    ASSERT_EQ(command1_click(state), RecalcResult::Done);
    EXPECT_EQ(state["Label2(6)"].text, "22958");
    EXPECT_EQ(state["Label3(6)"].text, "プット    23000");
    // A third click from the same text changes nothing.
    const PanelState second = state;
    ASSERT_EQ(command1_click(state), RecalcResult::Done);
    EXPECT_EQ(state, second);
    EXPECT_NE(first, second);
}

TEST(Command1Click, LeavesEverythingElseAsItWas) {
    const PanelState design = design_state();
    PanelState state = typed("27000");
    command1_click(state);
    for (const auto& [name, control] : state.controls) {
        // A further control that a click writes must be added here, or this test fails. Label3(3)
        // sits among the strike labels but keeps its design.
        const bool written = name.starts_with("Label2") || name.starts_with("Label5") || name == "Text1" ||
                             name == "Label4(0)" || (name.starts_with("Label3") && name != "Label3(3)");
        if (!written) {
            EXPECT_EQ(control, design[name]) << name;
        }
    }
}

TEST(Command1Click, TextThatIsNoNumberComputesFromZero) {
    PanelState state = typed("abc");
    ASSERT_EQ(command1_click(state), RecalcResult::Done);
    EXPECT_EQ(state["Text1"].text, "0");
    // 0 is itself a multiple of 250, so the nearest rules keep it and the strict ones step to 250
    // and -250.
    const char* strikes[] = {"コール    0",    "コール    250",  "コール    250",
                             "プット    -250", "プット    -250", "プット    0"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(state[kBandPriceLabels[i]].text, "0");
        EXPECT_EQ(state[kStrikeLabels[i]].text, strikes[i]);
    }
}

TEST(Command1Click, PricesTooLargeForTheArithmeticChangeNothing) {
    // 1e39 leaves the float range; 1.9e9 x 1.15 leaves the 32-bit integer range.
    for (const char* text : {"1e39", "1.9e9", "-1.9e9"}) {
        PanelState state = typed(text);
        const PanelState before = state;
        EXPECT_EQ(command1_click(state), RecalcResult::TooLarge) << text;
        // The whole state is compared, so a failed click may not leave Text1 rounded, some bands
        // rewritten or the mark colour set.
        EXPECT_EQ(state, before) << text;
    }
    PanelState state = typed("1.8e9");  // 2.07e9 still fits
    EXPECT_EQ(command1_click(state), RecalcResult::Done);
    EXPECT_EQ(state["Label2(0)"].text, "2070000000");
}

}  // namespace
