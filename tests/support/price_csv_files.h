// Price history files in the shapes traders download them, from made-up
// days: the Nikkei's daily file in its Japanese (CP932) and English
// editions, a Yahoo-style history and a plain export. The tests of the
// importer and the seeds of its fuzz target are made with them.
#pragma once

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct CsvDay {
    std::chrono::year_month_day date;
    std::array<std::int64_t, 4> cents;  // open, high, low, close
    std::int64_t volume = 0;
    bool without_data = false;  // written as a day without prices where the format has such days
};

enum class CsvShape { NikkeiJapanese, NikkeiEnglish, Yahoo, Plain };

// The weekdays from `first` to `last`, prices in cents around `level` yen
// that wander with a fixed pattern, the high and low around the open and
// close.
inline std::vector<CsvDay> made_up_days(std::chrono::sys_days first, std::chrono::sys_days last,
                                        std::int64_t level = 3'300'000) {
    using namespace std::chrono;
    std::vector<CsvDay> result;
    std::int64_t close = level;
    for (sys_days day = first; day <= last; day += days{1}) {
        if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
        const std::int64_t i = static_cast<std::int64_t>(result.size());
        const std::int64_t open = close + (i * 7919 % 401) - 200;
        close = open + (i * 104729 % 1201) - 600;
        const std::int64_t high = std::max(open, close) + i * 31 % 157;
        const std::int64_t low = std::min(open, close) - i * 17 % 149;
        result.push_back({year_month_day{day}, {open, high, low, close}, 900'000'000 + i * 1234});
    }
    return result;
}

// 12345.67 from 1234567 cents.
inline std::string cents_text(std::int64_t cents) {
    const std::string fraction = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

// A price as a Yahoo-style history writes it: the 32-bit float nearest the
// price, in all its binary digits (33288.29 is 33288.2890625).
inline std::string float_text(std::int64_t cents) {
    char text[64];
    const float value = static_cast<float>(static_cast<double>(cents) / 100);
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(value)).ptr;
    return std::string(text, end);
}

inline std::string date_text(std::chrono::year_month_day date, char separator) {
    const auto two = [](unsigned n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(static_cast<int>(date.year())) + separator +
           two(static_cast<unsigned>(date.month())) + separator + two(static_cast<unsigned>(date.day()));
}

// The header of the Japanese edition, データ日付,終値,始値,高値,安値 quoted,
// and a made-up notice line, in CP932.
inline constexpr const char* kNikkeiJapaneseHeader =
    "\"\x83\x66\x81\x5b\x83\x5e\x93\xfa\x95\x74\",\"\x8f\x49\x92\x6c\",\"\x8e\x6e\x92\x6c\","
    "\"\x8d\x82\x92\x6c\","
    "\"\x88\xc0\x92\x6c\"";
inline constexpr const char*
    kNikkeiJapaneseNotice =  // このファイルの指数値は表示用の見本です。転載を禁じます。
    "\"\x82\xb1\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8e\x77\x90\x94\x92\x6c\x82\xcd\x95\x5c\x8e"
    "\xa6\x97"
    "\x70\x82\xcc\x8c\xa9\x96\x7b\x82\xc5\x82\xb7\x81\x42\x93\x5d\x8d\xda\x82\xf0\x8b\xd6\x82\xb6\x82\xdc\x82"
    "\xb7\x81"
    "\x42\"";
// The English edition's notice: its copyright sign is the single byte 0xA9,
// which is no UTF-8.
inline constexpr const char* kNikkeiEnglishNotice =
    "\"The index values in this file are a made-up sample. \xA9 Sample Publisher\"";

// The file of `days` in `shape`, oldest first.
//  - Nikkei editions: every field quoted, YYYY/MM/DD, close before open, no
//    volume, days without data left out, the notice as the last line.
//  - Yahoo: a first column of row numbers with no name, an Adj Close column,
//    CRLF line ends, float prices, "null" in every field of a day without
//    data.
//  - Plain: Date,Open,High,Low,Close,Volume with YYYY-MM-DD.
inline std::string price_csv(CsvShape shape, const std::vector<CsvDay>& days) {
    std::string text;
    switch (shape) {
        case CsvShape::NikkeiJapanese:
        case CsvShape::NikkeiEnglish: {
            const bool japanese = shape == CsvShape::NikkeiJapanese;
            text = std::string(japanese ? kNikkeiJapaneseHeader
                                        : "\"Date of Data\",\"Close\",\"Open\",\"High\",\"Low\"") +
                   "\n";
            for (const CsvDay& d : days) {
                if (d.without_data) continue;
                text += "\"" + date_text(d.date, '/') + "\"";
                for (const std::size_t k : {3, 0, 1, 2}) text += ",\"" + cents_text(d.cents[k]) + "\"";
                text += "\n";
            }
            text += std::string(japanese ? kNikkeiJapaneseNotice : kNikkeiEnglishNotice) + "\n";
            break;
        }
        case CsvShape::Yahoo: {
            text = ",Date,Open,High,Low,Close,Adj Close,Volume\r\n";
            for (std::size_t n = 0; n < days.size(); ++n) {
                const CsvDay& d = days[n];
                text += std::to_string(n) + "," + date_text(d.date, '-');
                for (const std::size_t k : {0, 1, 2, 3, 3})
                    text += "," + (d.without_data ? std::string("null") : float_text(d.cents[k]));
                text += "," + (d.without_data ? std::string("null") : std::to_string(d.volume)) + "\r\n";
            }
            break;
        }
        case CsvShape::Plain: {
            text = "Date,Open,High,Low,Close,Volume\n";
            for (const CsvDay& d : days) {
                if (d.without_data) continue;
                text += date_text(d.date, '-');
                for (const std::int64_t cents : d.cents) text += "," + cents_text(cents);
                text += "," + std::to_string(d.volume) + "\n";
            }
            break;
        }
    }
    return text;
}

}  // namespace testsupport
