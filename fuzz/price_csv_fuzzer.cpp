// The CSV price histories that option225-import reads: the input is one to
// three files of one security joined by kSectionMark. Each file is read in
// whatever encoding its bytes suggest, and the files read are merged.
// Rejected files and disagreeing days are InputErrors, one line each naming
// the file; anything else escaping is a fault.

#include <cmath>
#include <string>

#include "fuzz/fuzz_support.h"
#include "importer/price_csv.h"
#include "importer/price_merge.h"
#include "importer/price_notes.h"

namespace {

using fuzzsupport::require;
namespace chrono = std::chrono;

constexpr std::size_t kMaxFiles = 3;

void require_named_lines(const importer::InputErrors& errors) {
    require(!errors.lines.empty(), "a rejection has a line");
    require(errors.lines.size() <= importer::kListedProblems, "at most the listed problems are kept");
    for (const std::string& line : errors.lines) require(line.starts_with("f"), "each line names its file");
}

// A day as the store may hold it.
void require_storable(const history::DailyBar& bar) {
    require(bar.date.ok() && bar.date.year() >= chrono::year{1970} && bar.date.year() <= chrono::year{2069},
            "a day lies in 1970..2069");
    for (const float price : {bar.open, bar.high, bar.low, bar.close})
        require(std::isfinite(price) && price > 0, "a price is finite and above 0");
    require(bar.high >= bar.low, "the high is not below the low");
    require(std::isfinite(bar.volume) && bar.volume >= 0, "a volume is finite and not negative");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> inputs =
        fuzzsupport::split_sections(fuzzsupport::bytes_of(data, size), kMaxFiles);
    std::vector<importer::PriceFile> files;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        try {
            importer::PriceFile file = importer::read_price_csv("f" + std::to_string(k) + ".csv", inputs[k]);
            for (const importer::PriceRow& row : file.rows) require_storable(row.bar);
            const importer::SkippedRows& skipped = file.skipped;
            require(skipped.before_1970 >= 0 && skipped.without_prices >= 0 && skipped.notices >= 0 &&
                        skipped.blank >= 0,
                    "skipped counts are not negative");
            require(
                (skipped.before_1970 > 0) == skipped.latest_before_1970.has_value() &&
                    (!skipped.latest_before_1970 || skipped.latest_before_1970->year() < chrono::year{1970}),
                "the latest day skipped before 1970 is one");
            require(importer::skipped_notes(file).size() <= 4, "at most one note a kind");
            files.push_back(std::move(file));
        } catch (const importer::InputErrors& errors) {
            require_named_lines(errors);
        }
    }
    if (files.empty()) return 0;
    try {
        const std::vector<history::DailyBar> days = importer::merge_price_rows(files);
        require(!days.empty(), "a merge has days");
        for (std::size_t i = 0; i < days.size(); ++i) {
            require(i == 0 || chrono::sys_days{days[i - 1].date} < chrono::sys_days{days[i].date},
                    "merged days rise strictly");
            // The first row of the day, in the order of the files, is taken.
            const importer::PriceRow* first = nullptr;
            for (const importer::PriceFile& file : files)
                for (const importer::PriceRow& row : file.rows)
                    if (first == nullptr && row.bar.date == days[i].date) first = &row;
            require(first != nullptr && first->bar.open == days[i].open && first->bar.high == days[i].high &&
                        first->bar.low == days[i].low && first->bar.close == days[i].close &&
                        first->bar.volume == days[i].volume,
                    "a merged day is the first row of its date");
        }
    } catch (const importer::InputErrors& errors) {
        require_named_lines(errors);
    }
    return 0;
}
