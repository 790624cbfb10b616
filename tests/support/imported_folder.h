// A working folder as a trader keeps it: option225-import writes `driver`
// and data/ from a CSV price history of 1004, and writes them anew, replacing
// the folder whole, each time the test imports a longer history.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "marketdata/data_writer.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

// The daily history: trading days from Monday 2020-01-06, Monday to Friday,
// a walk of closes from 23000 yen that moves by up to 1.5 % a day, driven by
// a fixed pseudo-random sequence, and from day kRallyFrom on rises 2.5 % a
// day, so that a longer history moves the close, its bands and the weekly
// indicators.
inline constexpr int kRallyFrom = 1500;

inline std::string price_history_csv(int days) {
    std::string csv = "Date,Open,High,Low,Close,Volume\n";
    std::chrono::sys_days date{std::chrono::year{2020} / 1 / 6};
    std::uint32_t seed = 12345;
    double close = 23000;
    for (int i = 0; i < days; ++i, date += std::chrono::days{1}) {
        while (std::chrono::weekday{date}.iso_encoding() > 5) date += std::chrono::days{1};
        seed = seed * 1103515245u + 12345u;
        const double move =
            i >= kRallyFrom ? 0.025 : (static_cast<double>(seed >> 16 & 0x7FFF) / 0x7FFF - 0.5) * 0.03;
        const double open = close;
        close = open * (1 + move);
        const double high = std::max(open, close) * 1.004, low = std::min(open, close) * 0.996;
        const std::chrono::year_month_day day{date};
        char row[128];
        std::snprintf(row, sizeof row, "%04d-%02u-%02u,%.2f,%.2f,%.2f,%.2f,%u\n",
                      static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                      static_cast<unsigned>(day.day()), open, high, low, close,
                      1000000 + (seed >> 8 & 0xFFFFF));
        csv += row;
    }
    return csv;
}

struct ImportedFolder {
    std::filesystem::path importer;  // option225-import
    TempFolder folder;               // the working folder: driver, data/
    TempFolder inputs;               // the CSV files, apart from the folder the windows watch
    std::filesystem::path data = folder.path / "data";

    explicit ImportedFolder(std::filesystem::path importer_program) : importer(std::move(importer_program)) {}

    // Writes data/ from the first `days` days of the history with
    // `option225-import --force`, as a trader does after the close.
    void import(int days) const {
        const std::filesystem::path csv = inputs.path / ("1004-" + std::to_string(days) + ".csv");
        marketdata::write_file(csv, price_history_csv(days));
        // Imported on the day the windows' clocks start, so that the holidays
        // written are that year's closures.
        const ProgramRun run = run_program({importer,
                                            {"--out", data.string(), "--force", "1004=" + csv.string()},
                                            folder.path,
                                            "2026-12-10"});
        if (run.status != 0) throw std::runtime_error("option225-import: " + ending(run) + ": " + run.err);
    }
};

}  // namespace testsupport
