/*
 * Turns what was counted while reading and merging price files into Japanese sentences, one string
 * each, and leaves showing them to the caller. merge_price_rows itself uses the skipped-row
 * sentences to explain a security that has no rows.
 */
#include "importer/price_notes.h"

#include <algorithm>

#include "marketdata/data_format.h"
#include "numbers/numeric.h"

namespace importer {

// Follows the pointers in each OverriddenDay, so the PriceFiles given to the merge must still be
// alive and in place.
std::vector<std::string> overridden_notes(int code, const std::vector<OverriddenDay>& overridden) {
    if (overridden.empty()) return {};
    const auto close_text = [](const PriceRow* row) {
        return numbers::format_pattern(row->cents[3] / 100, "0.00");
    };
    std::vector<std::string> notes{"銘柄 " + std::to_string(code) + ": ファイルの間で値の違う " +
                                   std::to_string(overridden.size()) +
                                   " 日は、後に指定したファイルの値を採りました"};
    for (std::size_t k = 0; k < std::min(overridden.size(), kListedOverrides); ++k) {
        const OverriddenDay& day = overridden[k];
        notes.push_back(day.later->path + ": " + std::to_string(day.later_row->line) + " 行目: 日付 " +
                        marketdata::dashed_date(day.date) + " の終値 " + close_text(day.later_row) + " を、" +
                        day.earlier->path + " の " + std::to_string(day.earlier_row->line) + " 行目の " +
                        close_text(day.earlier_row) + " に代えて採りました");
    }
    // Seven overridden days give the count line, five dated lines and this one for the other 2;
    // with five or fewer it is left out.
    if (overridden.size() > kListedOverrides)
        notes.push_back("ほか " + std::to_string(overridden.size() - kListedOverrides) + " 日も同じです");
    return notes;
}

std::vector<std::string> skipped_notes(const PriceFile& file) {
    std::vector<std::string> notes;
    // A kind counted 0 times gets no line, so a file that skipped nothing gives an empty list.
    const auto note = [&](int count, const std::string& what) {
        if (count > 0)
            notes.push_back(file.path + ": " + what + " " + std::to_string(count) + " 行を読み飛ばしました");
    };
    note(file.skipped.before_1970, "1970 年より前の日付の");
    note(file.skipped.without_prices, "値が null か空の");
    note(file.skipped.notices, "最後の日付の行の後の、日付のない");
    note(file.skipped.blank, "空の");
    return notes;
}

}  // namespace importer
