// Writes the seed corpora of the fuzz targets, made in the formats of the
// test fixtures: date indexes and price record files through the data
// writer, holiday lists and typed prices as a user writes them, CSV price
// histories in the shapes of the downloads. With
// --check it compares the committed seeds with what it would write instead.
//
//   make-fuzz-seeds [--check] CORPUS_FOLDER

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "marketdata/data_writer.h"
#include "tests/support/price_csv_files.h"

namespace {

using namespace std::chrono;
using marketdata::PriceRecord;

// One corpus file: `target` is the folder below the corpus, `name` the file in it. The bytes are a
// std::string because binary seeds hold zero bytes, which would end a C string early.
struct Seed {
    const char* target;
    const char* name;
    std::string bytes;
};

// The `count` weekdays up to `last`, oldest first, as YYMMDD.
std::vector<std::int32_t> weekdays_up_to(sys_days last, int count) {
    std::vector<std::int32_t> dates(static_cast<std::size_t>(count));
    // Filled from the back, so that walking into the past still leaves the oldest date first. For
    // 300 days up to Friday 2000-01-14 that is 60 full weeks, from Monday 1998-11-23.
    for (auto it = dates.rbegin(); it != dates.rend(); ++it) {
        while (weekday{last} == Saturday || weekday{last} == Sunday) last -= days{1};
        *it = marketdata::yymmdd(year_month_day{last});
        // Without this step the next slot would get the same day again.
        last -= days{1};
    }
    return dates;
}

// A date index like the panel tests': the dates of the few records a file
// holds, then zeros.
std::vector<std::int32_t> then_zeros(std::vector<std::int32_t> dates) {
    // Lists shorter than 300 are padded; a longer one would be cut to 300.
    dates.resize(300, 0);
    return dates;
}

// Opens at its close and ranges 10 to either side, so the high is above the low. The split is a
// percentage change in the number of shares, 0 for none.
PriceRecord bar(float close, double volume = 1000, std::int16_t split = 0) {
    return {close, close + 10, close - 10, close, volume, split};
}

// Closes that rise faster every period.
std::vector<PriceRecord> rising(int count) {
    std::vector<PriceRecord> records;
    // The square makes each step 20 larger than the one before: 20000, 20010, 20040, 20090.
    for (int i = 0; i < count; ++i)
        records.push_back(bar(20000.0f + 10.0f * static_cast<float>(i * i), 1000.0 + i));
    return records;
}

// Closes that swing up and down around 28,000.
std::vector<PriceRecord> swinging(int count) {
    std::vector<PriceRecord> records;
    // The remainder lies in 0..40, so closes stay within 27500..28500. As 37 and 41 share no
    // factor, 41 closes pass before one repeats: 27500, 28425, 28325 and so on.
    for (int i = 0; i < count; ++i)
        records.push_back(bar(28000.0f + 25.0f * static_cast<float>((i * 37) % 41 - 20), 1.1e9 + 1000.0 * i));
    return records;
}

// Puts the byte in front by which the price_records target picks daily (even) or weekly (odd).
// Adding a char keeps '\0', which a C string would lose.
std::string with_selector(char selector, const std::vector<PriceRecord>& records) {
    return selector + marketdata::encode_price_records(records);
}

// Builds the shared dates, records and texts first, then lists the seeds. Nothing here depends on
// the clock or on chance, which --check needs to compare bytes.
std::vector<Seed> seeds() {
    const std::vector<std::int32_t> turn_of_2000 = weekdays_up_to(sys_days{2000y / 1 / 14}, 300);
    const std::vector<std::int32_t> fixture_dates = then_zeros({210112, 210113, 210114});
    // The same dates as text, with mixed blanks and delimiters: the first two items are " 981123,"
    // and "981124\r\n". Days of 2000 lose their leading zeros, as the dates are plain integers.
    std::string commas;
    for (std::size_t i = 0; i < turn_of_2000.size(); ++i)
        commas += (i % 3 == 0 ? " " : "") + std::to_string(turn_of_2000[i]) + (i % 2 == 0 ? "," : "\r\n");

    std::vector<PriceRecord> split_weeks = rising(40);
    split_weeks[19].split = 100;  // one share became two
    split_weeks[29].split = -50;  // two shares became one
    std::vector<PriceRecord> gaps = swinging(12);
    // Empty records stand for periods without trading: two in a row inside the series and one at
    // its very end.
    gaps[3] = gaps[4] = gaps[11] = PriceRecord{};
    std::vector<PriceRecord> split_full = swinging(300);
    // A 10 percent rise in shares, ten having become eleven, in the middle of a full file of 300.
    split_full[149].split = 10;

    // Of the 2024 dates the holidays target searches for, 1/1 and 12/31 are listed here, 2/29 and
    // 3/8 are not.
    const std::string holidays_2024 =
        "1/1\n1/2\n1/3\n1/8\n2/12\n2/23\n3/20\n4/29\n5/3\n5/6\n7/15\n8/12\n9/16\n9/23\n"
        "10/14\n11/4\n12/31\n";
    // A few weeks of downloads: a day without data, days before 1970, and
    // two files that overlap alike or differ by a cent.
    using testsupport::CsvShape;
    std::vector<testsupport::CsvDay> weeks =
        testsupport::made_up_days(sys_days{2024y / 3 / 4}, sys_days{2024y / 3 / 22});
    // Set before the copies below, so `older` and `from_1969` carry the day without data too;
    // `newer` starts after it.
    weeks[6].without_data = true;
    std::vector<testsupport::CsvDay> from_1969 =
        testsupport::made_up_days(sys_days{1969y / 12 / 26}, sys_days{1969y / 12 / 31}, 25'000);
    from_1969.insert(from_1969.end(), weeks.begin(), weeks.begin() + 8);
    // The two share the days at 7, 8 and 9 of `weeks`, which a merge finds in both files. `weeks`
    // must hold at least ten days for these iterators to be valid.
    const std::vector<testsupport::CsvDay> older(weeks.begin(), weeks.begin() + 10),
        newer(weeks.begin() + 7, weeks.end());
    std::vector<testsupport::CsvDay> differing = newer;
    // Day 1 of `newer` is day 8 of `weeks`, inside the overlap with `older`, so the cent makes the
    // two files disagree. Changing a day past the overlap would give no conflict.
    differing[1].cents[3] += 1;

    // Ten months of three days make 30 items, the most a holiday list may hold; a 31st is an
    // error.
    std::string thirty;
    for (int month = 1; month <= 10; ++month)
        for (int day : {1, 15, 28}) thirty += std::to_string(month) + "/" + std::to_string(day) + ",";
    // Drops the comma after the last item, so that the text ends with the thirtieth date.
    thirty.pop_back();

    // The first name of each entry must be the folder its target is run on. In the start-up seeds
    // the files stand in the order of split_startup_input: driver, date index, holidays, daily
    // records, weekly records.
    return {
        {"text_items", "seed-driver", "data/\n"},
        {"text_items", "seed-quoted", "\"D:\\DATA,X\\\"\r\n\"a\"junk,b\n\"unclosed, item"},
        {"text_items", "seed-line-ends", "1/1\r\n2/11\r3/20,\n\n  4/29\t,5/3"},
        {"text_items", "seed-numbers", " 210114 ,\t-1.5e3\n.5,5.,1e400\n0x10,inf,21O114"},

        {"date_index", "seed-weekdays", marketdata::encode_date_index(turn_of_2000)},
        {"date_index", "seed-fixture", marketdata::encode_date_index(fixture_dates)},
        {"date_index", "seed-commas", commas},

        {"holidays", "seed-2024", holidays_2024},
        {"holidays", "seed-thirty", thirty},
        {"holidays", "seed-quoted", "\"02/29\"\r\n\"12/31\",3/8\r\n"},
        {"holidays", "seed-invalid", "3/8\n4/31\n"},

        {"price_records", "seed-daily-300", with_selector('\0', swinging(300))},
        {"price_records", "seed-weekly-splits", with_selector('\1', split_weeks)},
        {"price_records", "seed-daily-gaps", with_selector('\0', gaps)},

        {"startup", "seed-small",
         fuzzsupport::join_startup_input({"data/\n", marketdata::encode_date_index(fixture_dates),
                                          "1/1\n2/11\n", marketdata::encode_price_records(rising(3)),
                                          marketdata::encode_price_records(rising(40))})},
        {"startup", "seed-full",
         fuzzsupport::join_startup_input({"\"data/\"\r\n", marketdata::encode_date_index(turn_of_2000),
                                          holidays_2024, marketdata::encode_price_records(swinging(300)),
                                          marketdata::encode_price_records(split_full)})},

        {"typed_price", "seed-plain", "28698.26"},
        {"typed_price", "seed-full-width", "２８，６９８．２６"},
        {"typed_price", "seed-too-large", "1e39"},
        {"typed_price", "seed-bands-too-large", "3e9"},
        {"typed_price", "seed-blanks-sign-exponent", "\xE3\x80\x80-1,234.5e2 "},
        {"typed_price", "seed-text", "abc"},

        {"price_csv", "seed-nikkei-japanese", testsupport::price_csv(CsvShape::NikkeiJapanese, weeks)},
        {"price_csv", "seed-nikkei-english", testsupport::price_csv(CsvShape::NikkeiEnglish, weeks)},
        {"price_csv", "seed-yahoo", testsupport::price_csv(CsvShape::Yahoo, from_1969)},
        {"price_csv", "seed-merged",
         fuzzsupport::join_sections({testsupport::price_csv(CsvShape::Yahoo, older),
                                     testsupport::price_csv(CsvShape::NikkeiJapanese, newer),
                                     testsupport::price_csv(CsvShape::Plain, weeks)})},
        {"price_csv", "seed-differing",
         fuzzsupport::join_sections({testsupport::price_csv(CsvShape::Plain, older),
                                     testsupport::price_csv(CsvShape::NikkeiEnglish, differing)})},
        {"price_csv", "seed-layouts",
         "close;DATE;adj close;LOW;Volume;high;open\r\n33377.42;2024/1/5;1;33100.25;;33500;33300.5\r\n\r\n"
         "\"1,5\";2024-01-04;1;1;null;1;1\r\n2070-01-01;1;1;1;1;1;1\r\n\"notice\""},
    };
}

// The file's exact bytes, or nothing when it can't be opened, which keeps a missing file apart
// from an empty one. Binary mode matters on Windows, where text mode would turn the seeds' "\r\n"
// into "\n".
std::optional<std::string> read_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

int main(int argc, char** argv) {
    // The flag counts only in front of a folder; any other pair of arguments gets the usage text
    // and exit code 2.
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::cerr << "usage: make-fuzz-seeds [--check] CORPUS_FOLDER\n";
        return 2;
    }
    const std::filesystem::path corpus = argv[argc - 1];
    int stale = 0;
    // Only the seeds listed are written or compared; other files in the corpus, such as inputs a
    // fuzzer added, are left alone.
    for (const Seed& seed : seeds()) {
        const std::filesystem::path path = corpus / seed.target / seed.name;
        if (!check) {
            marketdata::write_file(path, seed.bytes);
        } else if (read_file(path) != seed.bytes) {
            // A missing seed lands here too, since an empty optional is unequal to any string. The
            // loop goes on, so one run names every stale seed.
            std::cerr << path.string() << " is not what make-fuzz-seeds writes\n";
            ++stale;
        }
    }
    // Writing never counts a stale seed, so 1 comes only from --check.
    return stale == 0 ? 0 : 1;
}
