/*
 * Fills a PriceStore in stages that build on each other. The folder prefix comes from `driver`;
 * together with the period kind and security code, which must be set beforehand, it leads to the
 * date index and the price records. Loading the records also fills gaps and sets last_index, which
 * tells adjust_series where to start looking for splits, so the adjustment has to follow a load.
 * Unusable file content ends in fail with the path concerned, and the store may by then be partly
 * overwritten.
 */
#include "marketdata/price_store.h"

#include <cmath>

#include "numbers/numeric.h"
#include "text/cp932.h"
#include "text/utf8.h"

namespace marketdata {

std::string driver_path(const std::filesystem::path& working_folder) {
    const std::string path = (working_folder / kDriverName).string();
    const std::vector<std::string> items = read_text_items(path, 1, Utf8Mark::kSkipped);
    std::string folder = items.empty() ? std::string{} : items.front();
    // read_data_folder looks at the first character of the result, so an empty path must not get
    // past here.
    if (folder.empty()) fail(path, "データフォルダのパスが書かれていません");
    // Windows tools write `driver` in Shift-JIS; the folder names on this
    // system are UTF-8.
    if (!text::is_valid_utf8(folder)) {
        // Tried only after the UTF-8 check, so a path in plain ASCII or UTF-8 is kept byte for
        // byte.
        const std::optional<std::string> converted = text::cp932_to_utf8(folder);
        if (!converted) fail(path, "データフォルダのパスが UTF-8 でも Shift-JIS でもありません");
        folder = *converted;
    }
    return folder;
}

void read_data_folder(PriceStore& store, const std::filesystem::path& working_folder) {
    const std::string folder = driver_path(working_folder);
    // A relative folder lies beside `driver`, as it would for a program
    // started in that folder.
    store.data_folder = folder.front() == '/' ? folder : working_folder.string() + "/" + folder;
}

void read_date_index(PriceStore& store) {
    const std::string path = store.data_folder + date_index_name(store.period_kind);
    set_date_index(store, read_text_items(path, static_cast<std::size_t>(kRecordCount)), path);
}

void set_date_index(PriceStore& store, const std::vector<std::string>& items, const std::string& path) {
    for (int i = 1; i <= kRecordCount; ++i) {
        // Items are taken in order: a bad one is reported before a short count.
        if (static_cast<std::size_t>(i) > items.size())
            fail(path, "日付が " + std::to_string(items.size()) + " 個しかありません (300 個必要です)");
        const std::string& item = items[static_cast<std::size_t>(i - 1)];
        const std::optional<double> number = parse_plain_number(item);
        if (!number)
            fail(path, std::to_string(i) + " 番目の日付 \"" + text::printable_excerpt(item) +
                           "\" が数値ではありません");
        try {
            // A six-digit date is far below 2^24, so the float holds it exactly. The full date is
            // then worked out from the stored float, which keeps the two series in step.
            store.yymmdd[i] = numbers::to_float32(*number);
            const double yymmdd = store.yymmdd[i];
            store.date_number[i] = numbers::round_half_even_i32(date_number_of_yymmdd(yymmdd));
        } catch (const numbers::ArithmeticError&) {
            fail(path,
                 std::to_string(i) + " 番目の日付 \"" + text::printable_excerpt(item) + "\" が大きすぎます");
        }
    }
}

// set_date_index does not check dates against the calendar, so an impossible one such as 20210230
// comes to light only when it is asked for here. The message pads the date to six digits, showing
// 104 as 000104.
std::chrono::year_month_day calendar_date(const PriceStore& store, int i) {
    const std::int32_t number = store.date_number[i];
    const std::chrono::year_month_day date = date_of_number(number);
    if (number < 0 || !date.ok())
        fail(store.data_folder + date_index_name(store.period_kind),
             std::to_string(i) + " 番目の日付 " + numbers::format_pattern(store.yymmdd[i], "000000") +
                 " は暦にない日付です");
    return date;
}

std::string price_file_path(const PriceStore& store) {
    const float code = store.security_code;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. A
    // bad code is the caller's error and not the file's, hence invalid_argument and not fail.
    if (!(code >= 1 && code <= 99999999.0) || code != std::floor(code))
        throw std::invalid_argument("security code is not a whole number from 1 to 99999999");
    return store.data_folder + price_file_part(store.period_kind, static_cast<std::int64_t>(code),
                                               std::filesystem::path::preferred_separator);
}

void load_price_series(PriceStore& store) {
    load_price_records(store, read_file_start(price_file_path(store), kRecordCount * kRecordSize));
}

// Works in passes whose order matters: store the records, find the newest valid one, replace
// missing volumes, fill price gaps, then find the first close. Slots 0 and 301 are left alone.
void load_price_records(PriceStore& store, std::string_view content) {
    const std::string path = price_file_path(store);

    for (int n = 1; n <= kRecordCount; ++n) {
        // A record the file does not hold whole counts as empty.
        const std::size_t offset = static_cast<std::size_t>(n - 1) * kRecordSize;
        // Compares the end of the record with the size, so content that stops halfway through
        // record 300 still gives records 1 to 299.
        const PriceRecord record = offset + kRecordSize <= content.size()
                                       ? decode_price_record(content.data() + offset)
                                       : PriceRecord{};
        const auto [open, high, low, close, volume, split] = record;
        // Checked before the record is stored: a NaN is not equal to 0, so it would otherwise pass
        // for a real price in the passes below.
        for (const auto& [value, name] : {std::pair<double, const char*>{open, "始値"},
                                          {high, "高値"},
                                          {low, "安値"},
                                          {close, "終値"},
                                          {volume, "出来高"}})
            if (!std::isfinite(value))
                fail(path, "レコード " + std::to_string(n) + " の" + name + "が有限の数ではありません");
        store.open[n] = open;
        store.high[n] = high;
        store.low[n] = low;
        store.close[n] = close;
        // The volume is kept to one decimal, as the pattern "########.#" shows it.
        store.volume[n] = numbers::display_rounded(volume, numbers::kDoubleDigits, 1);
        store.split[n] = split;
    }

    // Searches from the newest end and needs both open and high: if 299 and 300 have an open of 0
    // and 298 has both prices, last_index becomes 298.
    for (int n = kRecordCount; n >= 1; --n)
        if (store.open[n] != 0 && store.high[n] != 0) {
            store.last_index = static_cast<float>(n);
            break;
        }
    const int last = to_index(store.last_index);

    for (int n = 1; n <= kRecordCount; ++n) {
        // The flag must be taken before the 1 goes in, or the gap could no longer be told from a
        // real volume of 1. A volume of 0.04 was already rounded to 0 above and counts as missing.
        // Past the last valid record the volume stays 0.
        store.volume_missing[n] = store.volume[n] == 0;
        if (n <= last && store.volume[n] == 0) store.volume[n] = 1;
    }

    // A period without trading takes the prices of the last traded one.
    for (int n = 2; n <= last; ++n)
        if (store.open[n] == 0) {
            store.open[n] = store.open[n - 1];
            store.high[n] = store.high[n - 1];
            store.low[n] = store.low[n - 1];
            store.close[n] = store.close[n - 1];
        }

    int first_valid = 1;
    for (int n = 1; n <= kRecordCount && store.close[n] == 0; ++n) ++first_valid;
    store.first_valid_index = static_cast<float>(first_valid);
}

// Starts again from the loaded prices on each call, so repeated calls do not apply a split twice.
// Volumes are not adjusted.
void adjust_series(PriceStore& store) {
    for (int i = 1; i <= kRecordCount; ++i) {
        store.adjusted_open[i] = store.open[i];
        store.adjusted_high[i] = store.high[i];
        store.adjusted_low[i] = store.low[i];
        store.adjusted_close[i] = store.close[i];
    }
    const int last = to_index(store.last_index);
    // Newest split first: a record before several splits takes all their
    // factors, each product stored as a 32-bit float.
    for (int k = last; k >= 1; --k) {
        const int s = store.split[k];
        // 0 means no split, and -100 or less would make the divisor zero or negative.
        if (s == 0 || 1 + s / 100.0 <= 0) continue;
        // A split of 100 gives 1 / 2 = 0.5, so an earlier price of 2000 becomes 1000; -50 gives 1
        // / 0.5 = 2. Record k itself already trades at the new price and keeps its own.
        const double factor = 1 / (1 + s / 100.0);
        for (int i = k - 1; i >= 1; --i) {
            try {
                store.adjusted_open[i] = numbers::to_float32(store.adjusted_open[i] * factor);
                store.adjusted_high[i] = numbers::to_float32(store.adjusted_high[i] * factor);
                store.adjusted_low[i] = numbers::to_float32(store.adjusted_low[i] * factor);
                store.adjusted_close[i] = numbers::to_float32(store.adjusted_close[i] * factor);
            } catch (const numbers::ArithmeticError&) {
                fail(price_file_path(store),
                     "レコード " + std::to_string(i) + " の分割調整が 32 ビット実数の範囲を超えます");
            }
        }
    }
}

}  // namespace marketdata
