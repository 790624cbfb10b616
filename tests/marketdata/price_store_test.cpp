/*
 * Covers the stages that fill a PriceStore: finding the data folder from `driver`, reading 300
 * dates, deriving the price file path, loading the records and computing the adjusted series. The
 * stages pass data only through the store's fields, so each test sets the fields a stage reads,
 * such as data_folder, period_kind and security_code, before calling it. Input files are written
 * into temporary folders. Records are numbered from 1 in the store, while the vectors written here
 * count from 0. Failures are checked through the DataError text, which begins with the path of the
 * file at fault.
 */
#include "marketdata/price_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "marketdata/data_writer.h"
#include "marketdata/indexed_array.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace marketdata;
using marketdata::PriceRecord;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Counts in plain integers, not calendar days: 300 dates from 210101 end at 210400. The tests can
// use such dates because the index reader converts numbers without checking them against a
// calendar.
std::vector<std::int32_t> dates(int count, std::int32_t first = 210101) {
    std::vector<std::int32_t> d;
    for (int i = 0; i < count; ++i) d.push_back(first + i);
    return d;
}

// A working folder whose `driver` names its data/ folder.
struct Fixture {
    testsupport::TempFolder folder;
    // Built from `folder`, so it must stay declared after it. The closing slash matters because
    // file names are appended directly.
    std::string data = folder.prefix() + "data/";
    PriceStore store;

    Fixture() { marketdata::write_file(folder.path / "driver", data + "\n"); }
    void write(const std::string& name, std::string_view bytes) {
        marketdata::write_file(data + name, bytes);
    }
    // The default code has to match the security_code set in load(), otherwise the load looks for
    // a different file.
    void write_prices(marketdata::PeriodKind period_kind, const std::vector<PriceRecord>& records,
                      int code = 1004) {
        marketdata::write_file(marketdata::price_file(data, period_kind, code),
                               marketdata::encode_price_records(records));
    }
    // Sets only the three fields that select the file. Everything else in the store survives from
    // earlier calls, and the tests of last_index and of the weekly load depend on that.
    void load(std::int16_t kind = kDaily) {
        store.data_folder = data;
        store.period_kind = kind;
        store.security_code = 1004;
        load_price_series(store);
    }
};

// The open equals the close, and the high and low lie 1 either side, so a close of 100 gives 100,
// 101, 99, 100. Each price is therefore recognisable when a gap is filled from this record.
PriceRecord traded(float close, double volume = 1000) {
    return {close, close + 1, close - 1, close, volume, 0};
}

TEST(ReadDataFolder, FirstItemOfDriverIsAPlainPrefix) {
    const std::pair<std::string, std::string> cases[] = {
        {"/data/\n", "/data/"},
        {"/data/\r\nignored\n", "/data/"},
        {"  /data/,second", "/data/"},                   // cut at the comma
        {"\"/da,ta/\"", "/da,ta/"},                      // unless the path stands in quotes
        {"D:\\DATA", "D:\\DATA"},                        // no separator is added (relative: see below)
        {"C:\\JQDATA\\\r\n", "C:\\JQDATA\\"},            // as Windows tools write it
        {"C:\\\x95\x5C\\\r\n", "C:\\表\\"},              // 表 ends in the byte of a backslash
        {"\xEF\xBB\xBF/data/\n", "/data/"},              // a UTF-8 byte order mark is no part of the path
        {"/データ/\n", "/データ/"},                      // UTF-8
        {"/\x83\x66\x81\x5B\x83\x5E/\r\n", "/データ/"},  // Shift-JIS
    };
    for (const auto& [driver, expected] : cases) {
        testsupport::TempFolder folder;
        marketdata::write_file(folder.path / "driver", driver);
        PriceStore store;
        read_data_folder(store, folder.path);
        // Without a leading slash the path is taken as relative to the folder that holds `driver`,
        // so even D:\DATA ends up behind that folder and a slash.
        EXPECT_EQ(store.data_folder,
                  expected.front() == '/' ? expected : folder.path.string() + "/" + expected)
            << driver;
    }
}

TEST(ReadDataFolder, MissingOrEmptyDriverNamesTheFile) {
    testsupport::TempFolder folder;
    const std::string driver = (folder.path / "driver").string();
    PriceStore store;
    // Has to run before the loop below creates the file. Only the path and colon are matched, not
    // the reason.
    EXPECT_THAT([&] { read_data_folder(store, folder.path); },
                ThrowsMessage<DataError>(HasSubstr(driver + ": ")));
    for (const char* empty : {"", "\n", "  \r\n"}) {
        marketdata::write_file(driver, empty);
        EXPECT_THAT([&] { read_data_folder(store, folder.path); },
                    ThrowsMessage<DataError>(HasSubstr(driver + ": データフォルダのパスが書かれていません")));
    }
}

TEST(ReadDateIndex, ConvertsYymmddToDateNumbers) {
    Fixture f;
    std::vector<std::int32_t> d = dates(300);
    // These five values surround the change of century. Numbers above 700000 get 19000000 added
    // and the rest 20000000, so 700001 becomes 19700001, 700000 becomes 20700000 and 0 becomes
    // 20000000.
    d[0] = 991231;
    d[1] = 700101;
    d[2] = 700000;
    d[3] = 700001;
    d[4] = 0;
    d.push_back(123);  // items after the 300th, and a damaged tail, are not read
    // The 10000 zero bytes exceed the 4096 bytes allowed for one item, so this read succeeds only
    // because it stops after the 300th date.
    f.write("date.day", marketdata::encode_date_index(d) + std::string(10000, '\0'));
    f.store.data_folder = f.data;
    f.store.period_kind = kDaily;
    read_date_index(f.store);
    const std::pair<int, std::int32_t> expected[] = {{1, 19991231},  {2, 19700101}, {3, 20700000},
                                                     {4, 19700001},  {5, 20000000}, {6, 20210106},
                                                     {300, 20210400}};
    for (const auto& [i, number] : expected) EXPECT_EQ(f.store.date_number[i], number) << i;
    // The number as written is kept beside the converted one. Six digits fit a float exactly, so
    // an exact comparison works.
    EXPECT_EQ(f.store.yymmdd[1], 991231.0f);
    // Slots 0 and 301 lie outside the records and stay 0; the extra item 123 must not reach slot
    // 301.
    EXPECT_EQ(f.store.date_number[0], 0);
    EXPECT_EQ(f.store.date_number[301], 0);
}

TEST(ReadDateIndex, CommaSeparatedItemsAndTheWeeklyName) {
    Fixture f;
    std::string text;
    // Nine commas and then a line end per ten items, so both must separate items equally. The last
    // is 260101 + 299 = 260400.
    for (int i = 0; i < 300; ++i) text += std::to_string(260101 + i) + (i % 10 == 9 ? "\r\n" : ",");
    f.write("date.wek", text);
    f.store.data_folder = f.data;
    f.store.period_kind = kWeekly;
    read_date_index(f.store);
    EXPECT_EQ(f.store.date_number[300], 20260400);
}

TEST(ReadDateIndex, BadIndexesNameTheFileAndTheItem) {
    // Items are counted from 1, and an empty line between dates counts as an item instead of being
    // skipped. 1e39 is a valid number but too large for a float. Quoted text shows unprintable
    // bytes as \x escapes and is cut after ten bytes, so a damaged file cannot flood the message.
    const std::pair<std::string, std::string> cases[] = {
        {marketdata::encode_date_index(dates(299)), "日付が 299 個しかありません"},
        {"", "日付が 0 個しかありません"},
        {"210101\n21O102\n", "2 番目の日付 \"21O102\" が数値ではありません"},
        {"210101\n\n210103\n", "2 番目の日付 \"\" が数値ではありません"},
        {"1e39\n", "1 番目の日付 \"1e39\" が大きすぎます"},
        {"210101\n2101\x01\xFF\n", "2 番目の日付 \"2101\\x01\\xFF\" が数値ではありません"},
        {marketdata::encode_date_index(dates(16)) + std::string(10000, '\0'),
         "17 番目の項目 \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00…\" が 4096 "
         "バイトを超えています"},
    };
    for (const auto& [content, message] : cases) {
        Fixture f;
        f.write("date.day", content);
        f.store.data_folder = f.data;
        f.store.period_kind = kDaily;
        EXPECT_THAT([&] { read_date_index(f.store); },
                    ThrowsMessage<DataError>(HasSubstr(f.data + "date.day: " + message)));
    }
    // A missing file has its own message, distinct from the count of 0 dates that an empty one
    // gives.
    Fixture missing;
    missing.store.data_folder = missing.data;
    missing.store.period_kind = kDaily;
    EXPECT_THAT([&] { read_date_index(missing.store); },
                ThrowsMessage<DataError>(HasSubstr(missing.data + "date.day: ファイルが見つかりません")));
}

TEST(PriceFilePath, FolderDigitAndFileNameFromTheCode) {
    // The folder digit is (code - 1) / 1000 in whole numbers, so an exact thousand belongs to the
    // folder below: 3000 gives 2999 / 1000 = 2, while 3001 gives 3. The period letter appears both
    // as a folder and in front of the code.
    const std::tuple<float, std::int16_t, std::string> cases[] = {
        {1004, kDaily, "/data/d/1/d1004"},   {1004, kWeekly, "/data/w/1/w1004"},
        {1004, kMonthly, "/data/m/1/m1004"}, {2000, kDaily, "/data/d/1/d2000"},
        {1000, kDaily, "/data/d/0/d1000"},   {7203, kDaily, "/data/d/7/d7203"},
        {3000, kDaily, "/data/d/2/d3000"},   {3001, kDaily, "/data/d/3/d3001"},
    };
    for (const auto& [code, kind, expected] : cases) {
        PriceStore store;
        store.data_folder = "/data/";
        store.security_code = code;
        store.period_kind = kind;
        EXPECT_EQ(price_file_path(store), expected);
    }
}

TEST(LoadPriceSeries, FindsTheLastIndexFillsGapsAndFloorsVolumes) {
    Fixture f;
    // records[i] becomes record i + 1 in the store, so records[9] below is checked as record 10.
    std::vector<PriceRecord> records(300);
    records[0] = records[1] = records[2] = PriceRecord{};  // records 1 to 3 empty
    records[3] = traded(100, 0);                           // record 4
    records[7] = traded(110, 1234.56);                     // records 5 to 7 empty, 8 traded
    records[8] = {0, 5, 0, 0, 0, 0};                       // open 0, high nonzero: never the newest record
    records[9] = {7, 8, 6, 0, 0.04, 0};  // open and high nonzero, close 0: the newest record
    records[12] = {0, 9, 0, 0, 0, 0};
    f.write_prices(marketdata::kDaily, records);
    f.load();

    EXPECT_EQ(f.store.last_index, 10.0f);
    for (int n : {5, 6, 7}) {  // empty records take record 4's prices
        EXPECT_EQ(f.store.open[n], 100.0f);
        EXPECT_EQ(f.store.high[n], 101.0f);
        EXPECT_EQ(f.store.low[n], 99.0f);
        EXPECT_EQ(f.store.close[n], 100.0f);
        EXPECT_EQ(f.store.volume[n], 1);  // volume floored, not copied
    }
    EXPECT_EQ(f.store.open[9], 110.0f);  // filled from record 8
    EXPECT_EQ(f.store.volume[9], 1);     // but not record 8's volume of 1234.6
    EXPECT_EQ(f.store.volume[4], 1);
    EXPECT_EQ(f.store.volume[8], 1234.6);  // kept to one decimal
    EXPECT_EQ(f.store.volume[10], 1);      // 0.04 rounds to 0, then the floor
    EXPECT_EQ(f.store.volume[13], 0);      // after the last index: not floored
    EXPECT_EQ(f.store.open[13], 0.0f);     // nor filled
    EXPECT_EQ(f.store.high[13], 9.0f);
    // Records 1 to 3 have no earlier prices to be filled from, so the valid part starts at 4.
    EXPECT_EQ(f.store.first_valid_index, 4.0f);
    EXPECT_EQ(f.store.close[0], 0.0f);
    EXPECT_EQ(f.store.close[301], 0.0f);
}

TEST(LoadPriceSeries, VolumesKeepOneDecimalOfTheirFifteenDigits) {
    // 0.05 becomes 0.1 and stays there, so the floor of 1 replaces a volume that rounds to 0, not
    // every volume below 1.
    const std::pair<double, double> cases[] = {
        {1234.56, 1234.6},
        {0.05, 0.1},
        {1234.54999999999, 1234.5},  // 14 digits would make it 1234.55 and round up
    };
    Fixture f;
    std::vector<PriceRecord> records;
    for (const auto& volume_case : cases) records.push_back(traded(100, volume_case.first));
    f.write_prices(marketdata::kDaily, records);
    f.load();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(f.store.volume[static_cast<int>(i) + 1], cases[i].second) << cases[i].first;
}

TEST(LoadPriceSeries, EmptyFileKeepsTheLastIndexAndShortFilesReadAsEmpty) {
    Fixture f;
    f.write_prices(marketdata::kDaily, std::vector<PriceRecord>(300));
    f.store.last_index = 42;  // what an earlier load found
    f.load();
    // With no traded record the old value is left alone, so a last_index above 0 does not prove
    // that the latest load found anything. first_valid_index is set all the same, to 301, one past
    // the series.
    EXPECT_EQ(f.store.last_index, 42.0f);
    EXPECT_EQ(f.store.first_valid_index, 301.0f);

    // 5 whole records and part of a sixth: the sixth counts as empty.
    std::vector<PriceRecord> records(6, traded(200, 10));
    std::string bytes = marketdata::encode_price_records(records);
    // A record takes 26 bytes, so these 150 bytes hold five records and 20 bytes of the sixth. The
    // partial record is dropped whole, not read as far as it goes.
    bytes.resize(5 * 26 + 20);
    marketdata::write_file(marketdata::price_file(f.data, marketdata::kDaily, 1004), bytes);
    f.load();
    EXPECT_EQ(f.store.last_index, 5.0f);
    EXPECT_EQ(f.store.close[6], 0.0f);
    EXPECT_EQ(f.store.first_valid_index, 1.0f);
}

TEST(LoadPriceSeries, MissingFileAndNonFiniteFieldsNameTheFileAndRecord) {
    Fixture f;
    // Spelled out by hand so that the message is compared with a literal path, not with the result
    // of a path helper.
    const std::string path = f.data + "d/1/d1004";
    EXPECT_THAT([&] { f.load(); }, ThrowsMessage<DataError>(HasSubstr(path + ": ファイルが見つかりません")));

    const std::pair<PriceRecord, std::string> cases[] = {
        {{NAN, 1, 1, 1, 1, 0}, "レコード 17 の始値が有限の数ではありません"},
        {{1, INFINITY, 1, 1, 1, 0}, "レコード 17 の高値が有限の数ではありません"},
        {{1, 1, -INFINITY, 1, 1, 0}, "レコード 17 の安値が有限の数ではありません"},
        {{1, 1, 1, NAN, 1, 0}, "レコード 17 の終値が有限の数ではありません"},
        {{1, 1, 1, 1, INFINITY, 0}, "レコード 17 の出来高が有限の数ではありません"},
    };
    for (const auto& [bad, message] : cases) {
        std::vector<PriceRecord> records(300, traded(100));
        records[16] = bad;
        f.write_prices(marketdata::kDaily, records);
        // Only record 17 is bad among 300, and the whole message is compared, so it must name that
        // record and field and add nothing more.
        EXPECT_THAT([&] { f.load(); }, ThrowsMessage<DataError>(testing::StrEq(path + ": " + message)));
    }
}

TEST(LoadPriceSeries, WeeklyLoadLeavesTheDailyDatesAndAdjustedSeries) {
    Fixture f;
    f.write("date.day", marketdata::encode_date_index(dates(300)));
    f.write_prices(marketdata::kDaily, std::vector<PriceRecord>(300, traded(100)));
    f.write_prices(marketdata::kWeekly, std::vector<PriceRecord>(300, traded(500)));
    f.store.data_folder = f.data;
    f.store.period_kind = kDaily;
    read_date_index(f.store);
    f.load(kDaily);
    adjust_series(f.store);
    // Loading replaces the raw prices only. After a change of period, read_date_index and
    // adjust_series must run again before the dates and adjusted prices belong to the same series
    // as the closes.
    f.load(kWeekly);
    EXPECT_EQ(f.store.close[300], 500.0f);
    EXPECT_EQ(f.store.date_number[300], 20210400);
    EXPECT_EQ(f.store.adjusted_close[300], 100.0f);  // until the next adjustment
}

struct SplitCase {
    std::vector<std::pair<int, std::int16_t>> splits;  // record, split
    int last;
    std::vector<std::pair<int, float>> closes;  // record, adjusted close
};

TEST(AdjustSeries, ScalesRecordsBeforeEachSplitNewestFirst) {
    // A split is a percentage, and each earlier record is multiplied by 1 / (1 + split / 100); the
    // split's own record is not. With 50 at record 150 and 100 at 250, record 200 gets 1000 x 0.5
    // = 500, and record 100 gets 500 / 1.5 = 333.33. At -100 the divisor would be 0, so no factor
    // applies from there down, while -50 doubles the price.
    const SplitCase cases[] = {
        {{}, 300, {{1, 1000.0f}, {300, 1000.0f}}},
        {{{200, 100}}, 300, {{1, 500.0f}, {199, 500.0f}, {200, 1000.0f}, {300, 1000.0f}}},
        {{{150, 50}, {250, 100}}, 300, {{100, 333.33334f}, {200, 500.0f}, {250, 1000.0f}}},
        {{{1, 100}}, 300, {{1, 1000.0f}}},       // nothing lies before record 1
        {{{200, -100}}, 300, {{199, 1000.0f}}},  // no factor for -100 or below
        {{{200, -150}}, 300, {{199, 1000.0f}}},
        {{{200, -50}}, 300, {{199, 2000.0f}}},
        {{{250, 100}}, 240, {{100, 1000.0f}}},  // splits after the last index are ignored
    };
    for (const SplitCase& c : cases) {
        PriceStore store;
        for (int i = 1; i <= 300; ++i) store.open[i] = store.high[i] = store.low[i] = store.close[i] = 1000;
        store.volume[7] = 70;
        for (const auto& [record, split] : c.splits) store.split[record] = split;
        store.last_index = static_cast<float>(c.last);
        adjust_series(store);
        for (const auto& [record, close] : c.closes) {
            EXPECT_EQ(store.adjusted_close[record], close) << record;
            EXPECT_EQ(store.adjusted_open[record], close) << record;
        }
        EXPECT_EQ(store.close[1], 1000.0f);  // the loaded prices and volumes stay
        EXPECT_EQ(store.volume[7], 70);
    }
    // Results are compared exactly: 333 / 0.5 must give 666, and 1100 / 1.1 must come out as 1000
    // with no trace of the inexact factor.
    const std::tuple<float, std::int16_t, float> single[] = {{333, -50, 666.0f}, {1100, 10, 1000.0f}};
    for (const auto& [close, split, adjusted] : single) {
        PriceStore store;
        store.close[100] = close;
        store.split[200] = split;
        store.last_index = 300;
        adjust_series(store);
        EXPECT_EQ(store.adjusted_close[100], adjusted);
    }
}

TEST(AdjustSeries, RecordsAfterTheLastIndexAreCopiedNeverScaled) {
    PriceStore store;
    store.close[280] = 1000;
    store.split[290] = 100;
    // Record 280 lies before the split at 290, but both come after the last index, so the split is
    // ignored and the price is still copied.
    store.last_index = 270;
    adjust_series(store);
    EXPECT_EQ(store.adjusted_close[280], 1000.0f);
}

TEST(IndexedArray, IndexingOutsideTheSeriesRaises) {
    // Valid indexes run from 0 to 301: records 1 to 300 and one spare slot at each end. Index 302
    // is the first refused, for reading and writing alike.
    Series s;
    s[0] = 1;
    s[301] = 2;
    EXPECT_EQ(s[0] + s[301], 3);
    EXPECT_THROW(s[-1], std::out_of_range);
    EXPECT_THROW(s[302], std::out_of_range);
    EXPECT_THROW(s[305] = 0, std::out_of_range);
    EXPECT_EQ(to_index(300.0f), 300);
}

}  // namespace
