/*
 * Checks how price CSV text becomes daily bars, and what is said about rows that are refused,
 * skipped or overridden. Text goes through `read_price_csv`, which yields rows with their line
 * numbers and counts of what was skipped, or throws `InputErrors`; `merge_price_rows` then joins
 * the rows of one or more files into one bar a day. Most inputs are literal strings or made-up
 * downloads, so nothing is read from disk. Messages are compared in full, so a change to their
 * wording, order or line numbers must be made here as well.
 */
#include "importer/price_csv.h"
#include "importer/price_merge.h"
#include "importer/price_notes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/price_csv_files.h"

namespace {

using namespace importer;
using namespace std::chrono;
using testsupport::CsvDay;
using testsupport::CsvShape;

// The days of one file.
std::vector<history::DailyBar> days_of(const std::string& path, std::string_view text) {
    // Runs both stages on a single file, so a caller sees problems raised by either one, including
    // a date that the file itself gives twice with different values.
    return merge_price_rows({read_price_csv(path, text)});
}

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
    {"Japanese header with the volume",
     "日付,始値,高値,安値,終値,出来高\n2024/01/05,33300.5,33500,33100.25,33377.42,1500\n"
     "2024/01/04,33200,33400.75,33000,33288.29,1200000\n"},
};

TEST(PriceCsv, ReadsTheLayoutsThatExportsUse) {
    // One set of expectations serves all layouts, so a new layout must carry the same two days and
    // prices. Columns are found by their header names, which is why their order and any extra
    // columns make no difference.
    for (const ReadCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const std::vector<history::DailyBar> bars = days_of("prices.csv", c.text);
        ASSERT_EQ(bars.size(), 2u);
        // The older day comes first although the texts list the newer one first: the bars come out
        // in date order, not file order.
        EXPECT_EQ(bars[0].date, 2024y / January / 4d);
        EXPECT_EQ(bars[0].open, 33200.0f);
        EXPECT_EQ(bars[0].high, 33400.75f);
        EXPECT_EQ(bars[0].low, 33000.0f);
        // The comparison is exact. 33288.29 has no exact binary form, so the value read must round
        // to the same 32-bit float as the literal.
        EXPECT_EQ(bars[0].close, 33288.29f);
        // One layout writes this volume as 1.2e6, so exponent notation has to give the same number
        // as 1200000.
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
    // This header has no Volume column at all, whereas the second text has the column with an
    // empty field. Both give zero. The dates are also the first and last that are accepted,
    // 1970-01-01 and 2069-12-31.
    std::vector<history::DailyBar> bars =
        days_of("n.csv", "Date,Open,High,Low,Close\n1970-01-01,1,2,0.5,1.5\n");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].volume, 0.0);
    EXPECT_EQ(bars[0].low, 0.5f);
    bars = days_of("n.csv", "Date,Open,High,Low,Close,Volume\n2069-12-31,1,2,1,1,\n");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].date, 2069y / December / 31d);
    EXPECT_EQ(bars[0].volume, 0.0);
}

struct BadCase {
    std::string text;
    // The complete list in order, not a selection: an additional or missing problem fails the
    // case.
    std::vector<std::string> problems;
};

const std::string kHeader = "Date,Open,High,Low,Close,Volume\n";
const std::string kGood = "2024-01-04,100,110,90,105,1000\n";

const BadCase kBadInputs[] = {
    {"Date,Open,High,Close,Volume\n2024-01-04,1,1,1,1\n",
     {"p.csv: 1 行目: 列 Low がありません (見出しの行に Date, Open, High, Low, Close が要ります)"}},
    {"",
     {"p.csv: 1 行目: 列 Date, Open, High, Low, Close がありません (見出しの行に Date, Open, High, Low, "
      "Close "
      "が要ります)"}},
    {"Date,Open,High,Low,Close,close\n", {"p.csv: 1 行目: 列 Close が二つあります"}},
    {"Date,Open,High,Low,Close\n", {"p.csv: 値の行がありません"}},
    {"Date,Open,High,Low,Close\n\n\n", {"p.csv: 値の行がありません", "p.csv: 空の 2 行を読み飛ばしました"}},
    {kHeader + "2024-01-05,NULL,NULL,NULL,NULL,\n2024-01-08,Null,,null,Null,0\n",
     {"p.csv: 値の行がありません", "p.csv: 値が null か空の 2 行を読み飛ばしました"}},
    {kHeader + kGood +
         "2024-02-30,1,1,1,1,1\n24-01-05,1,1,1,1,1\n2024.01.05,1,1,1,1,1\n2024-1-5x,1,1,1,1,1\n",
     {"p.csv: 3 行目: 列 Date の値 \"2024-02-30\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 4 行目: 列 Date の値 \"24-01-05\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 5 行目: 列 Date の値 \"2024.01.05\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です",
      "p.csv: 6 行目: 列 Date の値 \"2024-1-5x\" が YYYY-MM-DD でも YYYY/MM/DD でもない日付です"}},
    {kHeader + "1969-12-31,1,1,1,1,1\n2070-01-01,1,1,1,1,1\n",
     {"p.csv: 3 行目: 列 Date の値 \"2070-01-01\" が 1970 年から 2069 年までに入りません"}},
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
    {kHeader + "2024-01-05,100,99.5,99.75,100,1\n",
     {"p.csv: 2 行目: 高値 99.5 が安値 99.75 より低くなっています"}},
    // A quoted value is a short printable excerpt, whatever the file holds.
    {kHeader + "2024-01-05,1,\x1B[2J\x7F,1,1,1\n2024-01-06," + std::string(50, '9') + ",1,1,1,1\n",
     {"p.csv: 2 行目: 列 High の値 \"\\x1B[2J\\x7F\" が数値ではありません",
      "p.csv: 3 行目: 列 Open の値 \"" + std::string(40, '9') +
          "…\" が 32 ビット浮動小数点数に収まりません"}},
    {kHeader + "2024-01-05,1,1,1,1,-5\n2024-01-06,1,1,1,1,1e400\n2024-01-07,1,1,1,1,lots\n",
     {"p.csv: 2 行目: 列 Volume の値 \"-5\" が 0 以上の有限の数ではありません",
      "p.csv: 3 行目: 列 Volume の値 \"1e400\" が 0 以上の有限の数ではありません",
      "p.csv: 4 行目: 列 Volume の値 \"lots\" が 0 以上の有限の数ではありません"}},
    {kHeader + "2024-01-05,1,1,1,1\n", {"p.csv: 2 行目: 列が 5 個しかありません (6 個要ります)"}},
    {kHeader + kGood + "2024-01-05,1,1,1,1,1\n2024/1/4,1,1,1,1,1\n2024-01-04,1,1,1,1,1\n",
     {"p.csv: 4 行目: 日付 2024-01-04 の値が 2 行目と違います",
      "p.csv: 5 行目: 日付 2024-01-04 の値が 2 行目と違います"}},
    {kHeader + "2024-01-05,1,1,1,1,1\n2024-01-05,1,1,1,1.01,1\n",
     {"p.csv: 3 行目: 日付 2024-01-05 の値が 2 行目と違います"}},
    {kHeader + "2024-01-05,1,2,1,1,1\n2024-01-05,1,2.01,1,1,1\n2024-01-05,1,2,0.99,1,1\n",
     {"p.csv: 3 行目: 日付 2024-01-05 の値が 2 行目と違います",
      "p.csv: 4 行目: 日付 2024-01-05 の値が 2 行目と違います"}},
    {kHeader + "\"2024-01-05\",1,1,1,1,1\n\"2024-01-06\",1,1,1,\x80,1\n",
     {"p.csv: 3 行目: UTF-8 でも CP932 でもない文字があります"}},
    {kHeader + "1969-12-31,1,1,1,1,1\n",
     {"p.csv: 値の行がありません", "p.csv: 1970 年より前の日付の 1 行を読み飛ばしました"}},
};

TEST(PriceCsv, EveryBadRowIsReportedWithItsLineNumber) {
    for (const BadCase& c : kBadInputs) {
        // The text itself labels a failure, since these cases have no names.
        SCOPED_TRACE(c.text);
        try {
            days_of("p.csv", c.text);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const InputErrors& errors) {
            EXPECT_EQ(errors.lines, c.problems);
            // `what()` carries only the first problem, so code that shows just the exception's
            // message loses the others; the full list is in `lines`.
            EXPECT_EQ(std::string(errors.what()), c.problems.front());
        }
    }
}

// A file of the wrong kind has a problem in every row: the first twenty are
// listed, the others counted; problems gathered from several files keep the
// first twenty of them all.
TEST(PriceCsv, ListsTheFirstTwentyProblemsAndCountsTheOthers) {
    // With 20 bad rows the list is exactly full and nothing is left uncounted; 21 is the first
    // number to go over, and 25 leaves 5.
    for (const int bad_rows : {20, 21, 25}) {
        SCOPED_TRACE(bad_rows);
        std::string text = kHeader;
        // Each row has two fields where six are needed. The expected message is about the number
        // of columns, so that check comes before the unreadable "x" and the repeated date can
        // matter.
        for (int row = 0; row < bad_rows; ++row) text += "2024-01-05,x\n";
        try {
            read_price_csv("p.csv", text);
            ADD_FAILURE() << "no error";
        } catch (const InputErrors& errors) {
            std::vector<std::string> listed;
            for (int line = 2; line <= 21; ++line)
                listed.push_back("p.csv: " + std::to_string(line) +
                                 " 行目: 列が 2 個しかありません (6 個要ります)");
            EXPECT_EQ(errors.lines, listed);
            EXPECT_EQ(errors.unlisted, static_cast<std::size_t>(bad_rows - 20));
        }
    }

    // Merging must carry over the count as well as the lines. The second list gets 25 problems,
    // keeps b0 to b19 and counts 5.
    ProblemList first;
    for (int k = 0; k < 15; ++k) first.add("a" + std::to_string(k));
    ProblemList second;
    for (int k = 0; k < 25; ++k) second.add("b" + std::to_string(k));
    // The first list has 15 entries, so only b0 to b4 still fit. The 15 others that were listed
    // join the 5 already counted, which gives 20 unlisted; with the 20 listed that accounts for
    // all 40 problems.
    first.add(InputErrors(second));
    const InputErrors merged(first);
    ASSERT_EQ(merged.lines.size(), kListedProblems);
    EXPECT_EQ(merged.lines[14], "a14");
    EXPECT_EQ(merged.lines[15], "b0");
    EXPECT_EQ(merged.lines.back(), "b4");
    EXPECT_EQ(merged.unlisted, 20u);
    EXPECT_STREQ(merged.what(), "a0");
}

// Each download as it comes: its days, oldest first, with the prices as
// 32-bit floats, and what it skipped.
TEST(PriceCsv, ReadsTheDownloadsAsTheyCome) {
    std::vector<CsvDay> days =
        testsupport::made_up_days(sys_days{2024y / March / 4d}, sys_days{2024y / March / 29d});
    // Two days without prices. Only the Yahoo case expects a note about them, but in every shape
    // they must be missing from the rows read.
    days[3].without_data = true;
    days[4].without_data = true;
    // From Wednesday 24 to Wednesday 31 December 1969 there are six weekdays, the 6 rows that the
    // Yahoo note counts.
    std::vector<CsvDay> with_1960s =
        testsupport::made_up_days(sys_days{1969y / December / 24d}, sys_days{1969y / December / 31d}, 25'000);
    with_1960s.insert(with_1960s.end(), days.begin(), days.end());
    const std::string notice = "n.csv: 最後の日付の行の後の、日付のない 1 行を読み飛ばしました";
    struct Case {
        CsvShape shape;
        // A reference, so the vectors above must outlive the cases and must not be replaced by a
        // temporary.
        const std::vector<CsvDay>& days;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {CsvShape::NikkeiJapanese, days, {notice}},
        {CsvShape::NikkeiEnglish, days, {notice}},
        {CsvShape::Yahoo,
         with_1960s,
         {"n.csv: 1970 年より前の日付の 6 行を読み飛ばしました",
          "n.csv: 値が null か空の 2 行を読み飛ばしました"}},
        {CsvShape::Plain, days, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        const PriceFile file = read_price_csv("n.csv", testsupport::price_csv(c.shape, c.days));
        std::vector<CsvDay> expected;
        // The expected rows come from `days`, not `c.days`: for the Yahoo case this leaves out the
        // 1969 rows, which have to be skipped.
        for (const CsvDay& d : days)
            if (!d.without_data) expected.push_back(d);
        ASSERT_EQ(file.rows.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const history::DailyBar& bar = file.rows[i].bar;
            const CsvDay& d = expected[i];
            EXPECT_EQ(bar.date, d.date);
            // The expected floats come from whole cents divided as doubles and rounded once, so
            // 3337742 cents becomes the float nearest to 33377.42.
            EXPECT_EQ(
                (std::array{bar.open, bar.high, bar.low, bar.close}),
                (std::array{static_cast<float>(d.cents[0] / 100.0), static_cast<float>(d.cents[1] / 100.0),
                            static_cast<float>(d.cents[2] / 100.0), static_cast<float>(d.cents[3] / 100.0)}))
                << i;
            // Each row also keeps its prices in cents as doubles. These must be the exact whole
            // numbers, which could not be relied on if they were worked out from the rounded
            // floats.
            EXPECT_EQ(
                file.rows[i].cents,
                (std::array<double, 4>{static_cast<double>(d.cents[0]), static_cast<double>(d.cents[1]),
                                       static_cast<double>(d.cents[2]), static_cast<double>(d.cents[3])}));
            // Of these shapes only Yahoo and Plain give a volume; for the two Nikkei shapes it
            // must be zero, not an error.
            EXPECT_EQ(bar.volume, c.shape == CsvShape::Yahoo || c.shape == CsvShape::Plain
                                      ? static_cast<double>(d.volume)
                                      : 0.0);
        }
        EXPECT_EQ(skipped_notes(file), c.notes);
        // The latest skipped date is kept along with the count, and it stays empty when nothing
        // before 1970 was skipped, so a reader of it must allow for both.
        EXPECT_EQ(file.skipped.latest_before_1970,
                  c.shape == CsvShape::Yahoo ? std::optional{1969y / December / 31d} : std::nullopt);
    }
}

// The encoding comes from the bytes before the notice: a notice in another
// encoding, or in none, neither turns a UTF-8 file into CP932 nor stops the
// import.
TEST(PriceCsv, TellsTheEncodingFromTheRowsNotTheNotice) {
    const std::string row = "2024/01/04,33200,33400.75,33000,33288.29\n";
    const std::string japanese_header_utf8 = "日付,始値,高値,安値,終値\n";
    struct Case {
        const char* name;
        std::string bytes;
        // Lines after the last dated row that hold some text. Blank lines and lines of separators
        // alone are not counted here, as the last case shows.
        int notices;
    };
    // The byte A9 on its own is not valid UTF-8, so an encoding judged from the whole file would
    // come out wrong in the second case. The CP932 rows put the close right after the date, and
    // the same open and close are expected of them, so they also show that the Japanese header was
    // decoded and matched.
    const Case cases[] = {
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + japanese_header_utf8 + row, 0},
        {"UTF-8, a notice with a byte that is no UTF-8", japanese_header_utf8 + row + "\"\xA9 made-up\"\r\n",
         1},
        {"UTF-8, a notice that is CP932",
         japanese_header_utf8 + row + testsupport::kNikkeiJapaneseNotice + "\n", 1},
        {"CP932 header and notice",
         std::string(testsupport::kNikkeiJapaneseHeader) +
             "\n\"2024/01/04\",\"33288.29\",\"33200\",\"33400.75\",\"33000\"\n" +
             testsupport::kNikkeiJapaneseNotice + "\n",
         1},
        {"CP932, a notice that is neither",
         std::string(testsupport::kNikkeiJapaneseHeader) +
             "\n2024/01/04,33288.29,33200,33400.75,33000\n\"\x80\xFF\"\n\n",
         1},
        {"a notice and blank lines between the rows' end and it",
         "Date,Open,High,Low,Close\n" + row + "\n\"made up\"\n,,,\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PriceFile file = read_price_csv("e.csv", c.bytes);
        ASSERT_EQ(file.rows.size(), 1u);
        EXPECT_EQ(file.rows[0].bar.date, 2024y / January / 4d);
        EXPECT_EQ(file.rows[0].bar.open, 33200.0f);
        EXPECT_EQ(file.rows[0].bar.close, 33288.29f);
        EXPECT_EQ(file.skipped.notices, c.notices);
    }
}

// The rows end at the last dated line, found from the end of the file: the
// lines after it count the same with every kind of line end, mixed ones
// too, and with or without a line end after the last line.
TEST(PriceCsv, TheRowsEndAtTheLastDateWhateverTheLineEnds) {
    // The blank line between the two dated rows must not end the rows, and the lines after the
    // second date mix text with blanks: two with text, one empty and one of commas only.
    const std::vector<std::string> lines = {
        "Date,Open,High,Low,Close", "2024/01/04,1,2,1,2", "", "2024/01/05,2,3,1,2", "\"made up\"", "", ",,,",
        "Source: made up"};
    // Mixed so that no CR comes right before the LF that ends a blank line:
    // the two would be one CRLF.
    const std::vector<std::vector<std::string>> line_ends = {
        {"\n"}, {"\r\n"}, {"\r"}, {"\n", "\r\n", "\r"}, {"\r", "\n", "\r\n"}};
    // Five sets of line ends, each with and without an end after the last line, make ten files
    // that must give the same result.
    for (const std::vector<std::string>& ends : line_ends)
        for (const bool last_line_ended : {false, true}) {
            std::string bytes;
            // Line ends are taken in turn from the set, starting again when it runs out, so a set
            // of one uses the same end throughout. Only the last line can go without.
            for (std::size_t i = 0; i < lines.size(); ++i)
                bytes += lines[i] + (i + 1 < lines.size() || last_line_ended ? ends[i % ends.size()] : "");
            // Prints the bytes with their control characters escaped, so a failure shows which
            // line ends were used.
            SCOPED_TRACE(testing::PrintToString(bytes));
            const PriceFile file = read_price_csv("e.csv", bytes);
            ASSERT_EQ(file.rows.size(), 2u);
            EXPECT_EQ(file.rows[1].bar.date, 2024y / January / 5d);
            EXPECT_EQ(file.rows[1].line, 4u);
            EXPECT_EQ(file.skipped.notices, 2);
            EXPECT_EQ(file.skipped.blank, 3);  // one between the rows, two after them
        }
}

TEST(PriceCsv, SkippedRowsAreNotedOnceForEachKind) {
    // Built by hand with no rows, so the notes are shown to depend on the counts and the file name
    // alone. The four counts differ, so a swapped pair would be noticed.
    PriceFile file{"y.csv", {}, {}};
    file.skipped.before_1970 = 1200;
    file.skipped.without_prices = 3;
    file.skipped.notices = 1;
    file.skipped.blank = 2;
    EXPECT_EQ(skipped_notes(file),
              (std::vector<std::string>{"y.csv: 1970 年より前の日付の 1200 行を読み飛ばしました",
                                        "y.csv: 値が null か空の 3 行を読み飛ばしました",
                                        "y.csv: 最後の日付の行の後の、日付のない 1 行を読み飛ばしました",
                                        "y.csv: 空の 2 行を読み飛ばしました"}));
    // Counts of zero give no note at all, not one that speaks of 0 rows.
    EXPECT_TRUE(skipped_notes({"p.csv", {}, {}}).empty());
}

}  // namespace

namespace {

// Seven days that a later file gives differently: the later values stand;
// the notes count them and show the first five with both closes; the
// disagreements are counted apart from the other problems when refused.
TEST(PriceCsv, ALaterFileOverridesTheDaysItGivesDifferently) {
    std::string earlier = "Date,Open,High,Low,Close\n", later = earlier;
    // The date is made by adding one digit after a zero, so this loop cannot go past day 9.
    for (int day = 1; day <= 7; ++day) {
        const std::string date = "2024-03-0" + std::to_string(day);
        earlier += date + ",10,10,10,10\n";
        // The later file changes the high to 12 as well as the close, from 11.1 on day 1 to 11.7
        // on day 7, to show that the whole row is taken and not just the close named in the notes.
        later += date + ",10,12,10,11." + std::to_string(day) + "\n";
    }
    // The position in this vector decides which file is the later one; swapping the two would make
    // the prices of 10 stand.
    const std::vector<PriceFile> files{read_price_csv("a.csv", earlier), read_price_csv("b.csv", later)};
    std::vector<OverriddenDay> overridden;
    // Passing somewhere to put the overridden days is what allows the later file to win. Without
    // that argument the same files are refused, as the second half of the test checks.
    const std::vector<history::DailyBar> days = merge_price_rows(files, &overridden);
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days[6].close, 11.7f);
    EXPECT_EQ(days[6].high, 12.0f);
    // Seven days give a heading, five detailed lines and a closing line for the other 2. Day n
    // stands on line n + 1 of both files, because of the header.
    EXPECT_EQ(
        overridden_notes(1004, overridden),
        (std::vector<std::string>{
            "銘柄 1004: ファイルの間で値の違う 7 日は、後に指定したファイルの値を採りました",
            "b.csv: 2 行目: 日付 2024-03-01 の終値 11.10 を、a.csv の 2 行目の 10.00 に代えて採りました",
            "b.csv: 3 行目: 日付 2024-03-02 の終値 11.20 を、a.csv の 3 行目の 10.00 に代えて採りました",
            "b.csv: 4 行目: 日付 2024-03-03 の終値 11.30 を、a.csv の 4 行目の 10.00 に代えて採りました",
            "b.csv: 5 行目: 日付 2024-03-04 の終値 11.40 を、a.csv の 5 行目の 10.00 に代えて採りました",
            "b.csv: 6 行目: 日付 2024-03-05 の終値 11.50 を、a.csv の 6 行目の 10.00 に代えて採りました",
            "ほか 2 日も同じです"}));

    try {
        merge_price_rows(files);
        ADD_FAILURE() << "no error";
    } catch (const InputErrors& errors) {
        EXPECT_EQ(errors.lines.size(), 7u);
        // Equal to the number of lines, so each problem here is a disagreement between files.
        // Comparing the two numbers is how to tell this from a mix with other problems.
        EXPECT_EQ(errors.disagreements, 7u);
    }
}

}  // namespace
