/*
 * Compares the bundled sample folder with the generator's output byte by byte, checks how the
 * sample is recognised by its marker, and loads it the way a program would. Loading goes from the
 * folder path to the dates and then the prices, with the period and code set in the store
 * beforehand.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"
#include "marketdata/sample_data.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace marketdata;
namespace fs = std::filesystem;

// Opened in binary so that line ends are compared as stored. A path that cannot be opened gives an
// empty string, which shows up as a mismatch with any generated file that has content.
std::string bytes_of(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

// The bundled sample folder is exactly what the generator writes.
TEST(SampleData, CommittedFilesAreTheGeneratorsOutput) {
    testsupport::TempFolder folder;
    ASSERT_EQ(std::system((std::string(MAKE_SAMPLE_DATA) + " " + folder.path.string()).c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder.path);
        EXPECT_EQ(bytes_of(entry.path()), bytes_of(fs::path(SAMPLE_FOLDER) / relative)) << relative;
        ++files;
    }
    // Without this count the test would pass if the generator wrote nothing, as the loop would
    // have no file to compare.
    EXPECT_EQ(files, 7);
}

TEST(SampleData, TheMarkerTellsTheSampleFromOtherData) {
    EXPECT_TRUE(is_sample_data(std::string(SAMPLE_FOLDER) + "/data/"));
    testsupport::TempFolder folder;
    EXPECT_FALSE(is_sample_data(folder.prefix()));
    // Only a file counts, and nothing is read of it.
    fs::create_directory(folder.path / kSampleMarkerName);
    EXPECT_FALSE(is_sample_data(folder.prefix()));
    fs::remove(folder.path / kSampleMarkerName);
    write_file(folder.path / kSampleMarkerName, "");
    EXPECT_TRUE(is_sample_data(folder.prefix()));
    // A folder that does not exist gives false, not an exception.
    EXPECT_FALSE(is_sample_data(folder.prefix() + "missing/"));
}

TEST(SampleData, LoadsThreeHundredDaysAndWeeksEndingInDecember2026) {
    PriceStore store;
    read_data_folder(store, SAMPLE_FOLDER);
    for (std::int16_t kind : {kDaily, kWeekly}) {
        store.period_kind = kind;
        read_date_index(store);
        store.security_code = kNikkei225Code;
        load_price_series(store);
        EXPECT_EQ(store.last_index, 300.0f);
        EXPECT_EQ(store.first_valid_index, 1.0f);
        // 11 December 2026 is a Friday, so the daily and the weekly series can both end on it.
        EXPECT_EQ(store.date_number[300], 20261211);
        for (int i = 1; i <= 300; ++i) {
            EXPECT_LE(store.low[i], std::min(store.open[i], store.close[i])) << i;
            EXPECT_GE(store.high[i], std::max(store.open[i], store.close[i])) << i;
            EXPECT_GT(store.volume[i], 0) << i;
            EXPECT_EQ(store.split[i], 0) << i;
        }
    }
    // The loop leaves the weekly series in the store, so dates and prices are read again before
    // the daily closes are checked.
    store.period_kind = kDaily;
    read_date_index(store);
    load_price_series(store);
    for (int i = 1; i <= 300; ++i) {
        EXPECT_GT(store.close[i], 36000.0f) << i;
        EXPECT_LT(store.close[i], 44000.0f) << i;
    }
}

}  // namespace
