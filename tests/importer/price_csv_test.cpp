#include "importer/price_csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace importer;
using namespace std::chrono;

struct ReadCase {
    const char* name;
    const char* text;
};

// Two days, the newer first, in the layouts that exports come in: each must
// read as 2024-01-04 and 2024-01-05 with the same prices.
const ReadCase kLayouts[] = {
    {"comma",
     "Date,Open,High,Low,Close,Volume\n2024-01-05,33300.5,33500,33100.25,33377.42,1500\n"
     "2024-01-04,33200,33400.75,33000,33288.29,1200000\n"},
    {"semicolon, other case and order, extra column, empty last line",
     "close;DATE;adj close;LOW;Volume;high;open\n33377.42;2024-01-05;1;33100.25;1500;33500;33300.5\n"
     "33288.29;2024-01-04;1;33000;1200000;33400.75;33200\n\n"},
    {"tab, slashes, one-digit month and day, blank lines and blanks around fields",
     "Date\tOpen\tHigh\tLow\tClose\tVolume\n\n 2024/1/5 \t33300.5\t33500\t33100.25\t33377.42\t1500\n"
     "\t\t\t\t\t\n2024/01/04\t33200\t33400.75\t33000\t33288.29\t1.2e6\n"},
    {"UTF-8 mark, CRLF, quoted fields, trailing separator",
     "\xEF\xBB\xBF\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\",\r\n"
     "\"2024-01-05\",\"33300.5\",\"33500\",\"33100.25\",\"33377.42\",\"1500\",\r\n"
     "\"2024-01-04\",\"33200\",\"33400.75\",\"33000\",\"33288.29\",\"1200000\",\r\n"},
    {"CR line ends, a quoted field holding the separator in an ignored column",
     "Date,Name,Open,High,Low,Close,Volume\r2024-01-05,\"Nikkei, 225\",33300.5,33500,33100.25,33377.42,1500\r"
     "2024-01-04,\"say \"\"hi\"\"\",33200,33400.75,33000,33288.29,1200000"},
};

TEST(PriceCsv, ReadsTheLayoutsThatExportsUse) {
    for (const ReadCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const std::vector<DailyBar> bars = parse_price_csv("prices.csv", c.text);
        ASSERT_EQ(bars.size(), 2u);
        EXPECT_EQ(bars[0].date, 2024y / January / 4d);
        EXPECT_EQ(bars[0].open, 33200.0f);
        EXPECT_EQ(bars[0].high, 33400.75f);
        EXPECT_EQ(bars[0].low, 33000.0f);
        EXPECT_EQ(bars[0].close, 33288.29f);
        EXPECT_EQ(bars[0].volume, 1200000.0);
        EXPECT_EQ(bars[1].date, 2024y / January / 5d);
        EXPECT_EQ(bars[1].open, 33300.5f);
        EXPECT_EQ(bars[1].high, 33500.0f);
        EXPECT_EQ(bars[1].low, 33100.25f);
        EXPECT_EQ(bars[1].close, 33377.42f);
        EXPECT_EQ(bars[1].volume, 1500.0);
    }
}

TEST(PriceCsv, VolumeIsOptionalAndAnEmptyOneIsZero) {
    std::vector<DailyBar> bars = parse_price_csv("n.csv", "Date,Open,High,Low,Close\n1970-01-01,1,2,0.5,1.5\n");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].volume, 0.0);
    EXPECT_EQ(bars[0].low, 0.5f);
    bars = parse_price_csv("n.csv", "Date,Open,High,Low,Close,Volume\n2069-12-31,1,2,1,1,\n");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].date, 2069y / December / 31d);
    EXPECT_EQ(bars[0].volume, 0.0);
}

struct BadCase {
    std::string text;
    std::vector<std::string> problems;
};

const std::string kHeader = "Date,Open,High,Low,Close,Volume\n";
const std::string kGood = "2024-01-04,100,110,90,105,1000\n";

const BadCase kBadInputs[] = {
    {"Date,Open,High,Close,Volume\n2024-01-04,1,1,1,1\n",
     {"p.csv: 1 行目: 列 Low がありません (見出しの行に Date, Open, High, Low, Close が要ります)"}},
    {"",
     {"p.csv: 1 行目: 列 Date, Open, High, Low, Close がありません (見出しの行に Date, Open, High, Low, Close "
      "が要ります)"}},
    {"Date,Open,High,Low,Close,close\n", {"p.csv: 1 行目: 列 Close が二つあります"}},
    {"Date,Open,High,Low,Close\n", {"p.csv: 値の行がありません"}},
    {"Date,Open,High,Low,Close\n\n\n", {"p.csv: 値の行がありません"}},
    {kHeader + kGood + "2024-02-30,1,1,1,1,1\n24-01-05,1,1,1,1,1\n2024.01.05,1,1,1,1,1\n2024-1-5x,1,1,1,1,1\n",
     {"p.csv: 3 行目: 列 Date の値 \"2024-02-30\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 4 行目: 列 Date の値 \"24-01-05\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 5 行目: 列 Date の値 \"2024.01.05\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 6 行目: 列 Date の値 \"2024-1-5x\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です"}},
    {kHeader + "1969-12-31,1,1,1,1,1\n2070-01-01,1,1,1,1,1\n",
     {"p.csv: 2 行目: 列 Date の値 \"1969-12-31\" が 1970 年から 2069 年までに入りません",
      "p.csv: 3 行目: 列 Date の値 \"2070-01-01\" が 1970 年から 2069 年までに入りません"}},
    {kHeader + "2024-01-05,abc,1,1,1,1\n2024-01-06,1,1,1,nan,1\n2024-01-07,1,1,1,1,1,000\n",
     {"p.csv: 2 行目: 列 Open の値 \"abc\" が数値ではありません",
      "p.csv: 3 行目: 列 Close の値 \"nan\" が数値ではありません"}},
    {kHeader + "2024-01-05,1,3.5e38,1,1,1\n2024-01-06,1,1e400,1,1,1\n",
     {"p.csv: 2 行目: 列 High の値 \"3.5e38\" が 32 ビット浮動小数点数に収まりません",
      "p.csv: 3 行目: 列 High の値 \"1e400\" が 32 ビット浮動小数点数に収まりません"}},
    {kHeader + "2024-01-05,1,1,-1,1,1\n2024-01-06,0,1,1,1,1\n2024-01-07,1,1,1,1e-50,1\n",
     {"p.csv: 2 行目: 列 Low の値 \"-1\" が 0 より大きくありません",
      "p.csv: 3 行目: 列 Open の値 \"0\" が 0 より大きくありません",
      "p.csv: 4 行目: 列 Close の値 \"1e-50\" が 0 より大きくありません"}},
    {kHeader + "2024-01-05,100,99.5,99.75,100,1\n", {"p.csv: 2 行目: 高値 99.5 が安値 99.75 より低くなっています"}},
    // A quoted value is a short printable excerpt, whatever the file holds.
    {kHeader + "2024-01-05,1,\x1B[2J\xFF,1,1,1\n2024-01-06," + std::string(50, '9') + ",1,1,1,1\n",
     {"p.csv: 2 行目: 列 High の値 \"\\x1B[2J\\xFF\" が数値ではありません",
      "p.csv: 3 行目: 列 Open の値 \"" + std::string(40, '9') + "…\" が 32 ビット浮動小数点数に収まりません"}},
    {kHeader + "2024-01-05,1,1,1,1,-5\n2024-01-06,1,1,1,1,1e400\n2024-01-07,1,1,1,1,lots\n",
     {"p.csv: 2 行目: 列 Volume の値 \"-5\" が 0 以上の有限の数ではありません",
      "p.csv: 3 行目: 列 Volume の値 \"1e400\" が 0 以上の有限の数ではありません",
      "p.csv: 4 行目: 列 Volume の値 \"lots\" が 0 以上の有限の数ではありません"}},
    {kHeader + "2024-01-05,1,1,1,1\n", {"p.csv: 2 行目: 列が 5 個しかありません (6 個要ります)"}},
    {kHeader + kGood + "2024-01-05,1,1,1,1,1\n2024/1/4,1,1,1,1,1\n2024-01-04,1,1,1,1,1\n",
     {"p.csv: 4 行目: 日付 2024-01-04 が 2 行目と重なっています",
      "p.csv: 5 行目: 日付 2024-01-04 が 4 行目と重なっています"}},
};

TEST(PriceCsv, ProblemsPastTheListedOnesAreCounted) {
    std::string text = kHeader;
    for (int row = 0; row < 25; ++row) text += "x\n";
    try {
        parse_price_csv("p.csv", text);
        ADD_FAILURE() << "no error";
    } catch (const InputErrors& errors) {
        ASSERT_EQ(errors.lines.size(), 20u);
        EXPECT_EQ(errors.lines.back(), "p.csv: 21 行目: 列が 1 個しかありません (6 個要ります)");
        EXPECT_EQ(errors.unlisted, 5u);
    }
}

TEST(PriceCsv, EveryBadRowIsReportedWithItsLineNumber) {
    for (const BadCase& c : kBadInputs) {
        SCOPED_TRACE(c.text);
        try {
            parse_price_csv("p.csv", c.text);
            ADD_FAILURE() << "no error";
        } catch (const InputErrors& errors) {
            EXPECT_EQ(errors.lines, c.problems);
            EXPECT_EQ(errors.unlisted, 0u);
            EXPECT_EQ(std::string(errors.what()), c.problems.front());
        }
    }
}

}  // namespace
