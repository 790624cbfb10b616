#include "importer/price_merge.h"

#include <algorithm>
#include <string>
#include <utility>

#include "importer/price_notes.h"
#include "marketdata/data_format.h"

namespace importer {

std::vector<history::DailyBar> merge_price_rows(const std::vector<PriceFile>& files,
                                                std::vector<OverriddenDay>* overridden,
                                                std::string_view later_wins_hint) {
    struct Placed {
        const PriceRow* row;
        const PriceFile* file;
    };
    std::vector<Placed> rows;
    std::size_t row_count = 0;
    for (const PriceFile& file : files) row_count += file.rows.size();
    rows.reserve(row_count);
    for (const PriceFile& file : files)
        for (const PriceRow& row : file.rows) rows.push_back({&row, &file});
    // Stable: rows of one day stay in the order of the files and their lines.
    // Files come oldest or newest first; every date is a valid one, which
    // sorts as its year, month and day.
    const auto earlier = [](const Placed& a, const Placed& b) { return a.row->bar.date < b.row->bar.date; };
    if (!std::is_sorted(rows.begin(), rows.end(), earlier))
        std::stable_sort(rows.begin(), rows.end(), earlier);

    ProblemList problems;
    std::vector<history::DailyBar> days;
    days.reserve(rows.size());
    const Placed* kept = nullptr;        // the row the day is taken from
    const Placed* file_first = nullptr;  // the day's first row in the file of the row at hand
    for (const Placed& placed : rows) {
        if (kept == nullptr || kept->row->bar.date != placed.row->bar.date) {
            kept = file_first = &placed;
            days.push_back(placed.row->bar);
            continue;
        }
        // A row against the first of its file, the first row of a file
        // against the row taken so far.
        const bool other_file = file_first->file != placed.file;
        const Placed& against = other_file ? *kept : *file_first;
        if (other_file) file_first = &placed;
        if (against.row->cents == placed.row->cents) continue;
        if (other_file && overridden != nullptr) {
            if (overridden->empty() || overridden->back().date != placed.row->bar.date)
                overridden->push_back({placed.row->bar.date, kept->file, placed.file, kept->row, placed.row});
            else  // a third file overrides the second
                overridden->back() = {placed.row->bar.date, overridden->back().earlier, placed.file,
                                      overridden->back().earlier_row, placed.row};
            kept = &placed;
            days.back() = placed.row->bar;
            continue;
        }
        problems.add(placed.file->path + ": " + std::to_string(placed.row->line) + " 行目: 日付 " +
                     marketdata::dashed_date(placed.row->bar.date) + " の値が " +
                     (other_file ? against.file->path + " の " : "") + std::to_string(against.row->line) +
                     " 行目と違います" + (other_file ? std::string(later_wins_hint) : ""));
        if (other_file) ++problems.disagreements;
    }
    if (days.empty())
        for (const PriceFile& file : files) {
            // What was skipped tells why.
            problems.add(file.path + ": 値の行がありません");
            for (std::string& note : skipped_notes(file)) problems.add(std::move(note));
        }
    if (!problems.empty()) throw InputErrors(std::move(problems));
    return days;
}

}  // namespace importer
