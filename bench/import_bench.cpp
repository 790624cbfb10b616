// The import of a daily history of 15,000 trading days (about 60 years) into
// a data folder, against its peer: a loop that reads the same CSV, splits it
// into rows and fields, converts the date's parts and the five numbers with
// std::from_chars and writes as many bytes as the import writes. The CSV is
// generated in a temporary folder at start; removing what a run wrote is not
// timed.

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bench/counted.h"
#include "importer/folder_import.h"
#include "marketdata/data_format.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr int kDays = 15000;

// A fresh temporary folder, removed with its contents at the end. It lies in
// memory where the system has a folder there, so that the figures are the
// work of the import and its peer rather than the waits of a disk (which,
// mounted with discard, can take longer over the import's folders than the
// import itself).
struct Workspace {
    fs::path folder;
    Workspace() {
        std::error_code error;
        const fs::path parent =
            fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (parent / "import_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        folder = pattern;
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
};

// Weekdays from 1970-01-01 on, with a seeded random walk of prices in yen and
// sen and whole-share volumes, as a broker's export writes them.
std::string history_csv() {
    std::minstd_rand random(20261213);
    std::string csv = "Date,Open,High,Low,Close,Volume\n";
    std::int64_t close = 150000;  // in sen
    sys_days day{1970y / January / 1d};
    for (int n = 0; n < kDays; ++day) {
        if (weekday{day} == Saturday || weekday{day} == Sunday) continue;
        const std::int64_t open = close;
        close = std::max<std::int64_t>(1000, close + static_cast<std::int64_t>(random() % 2001) - 1000);
        const std::int64_t high = std::max(open, close) + static_cast<std::int64_t>(random() % 500);
        const std::int64_t low =
            std::max<std::int64_t>(1, std::min(open, close) - static_cast<std::int64_t>(random() % 500));
        const year_month_day date{day};
        char row[256];
        std::snprintf(
            row, sizeof row, "%04d-%02u-%02u,%lld.%02lld,%lld.%02lld,%lld.%02lld,%lld.%02lld,%lld\n",
            static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), static_cast<long long>(open / 100),
            static_cast<long long>(open % 100), static_cast<long long>(high / 100),
            static_cast<long long>(high % 100), static_cast<long long>(low / 100),
            static_cast<long long>(low % 100), static_cast<long long>(close / 100),
            static_cast<long long>(close % 100), static_cast<long long>(100000 + random() % 900000));
        csv += row;
        ++n;
    }
    return csv;
}

struct History {
    Workspace workspace;
    fs::path csv = workspace.folder / "1004.csv";
    fs::path out = workspace.folder / "data";
    std::uintmax_t written = 0;  // the bytes one import writes

    History() {
        std::ofstream(csv, std::ios::binary) << history_csv();
        import();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(workspace.folder))
            if (entry.is_regular_file() && entry.path() != csv) written += entry.file_size();
        remove_output();
    }
    void import() const {
        importer::import_data_folder({.folder = out,
                                      .securities = {{1004, csv}},
                                      .holidays = std::nullopt,
                                      .force = false,
                                      .holidays_year = std::chrono::year{2026}});
    }
    void remove_output() const {
        fs::remove_all(out);
        fs::remove(workspace.folder / marketdata::kDriverName);
    }
};

const History& history() {
    static const History made;
    return made;
}

void BM_Import15000Days(benchmark::State& state) {
    try {
        const History& h = history();
        for (auto _ : state) {
            {
                const bench::Counted counted;
                h.import();
            }
            state.PauseTiming();
            h.remove_output();
            state.ResumeTiming();
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_Import15000Days)->Unit(benchmark::kMicrosecond);

struct Bar {
    int year;
    unsigned month, day;
    float open, high, low, close;
    double volume;
};

template <typename Number>
Number number(std::string_view field) {
    Number value{};
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

// The peer's import: reads the CSV, converts its rows and writes as many
// bytes as the import writes to `out`.
void peer_import(const History& h, const fs::path& out) {
    std::string text(fs::file_size(h.csv), '\0');
    std::ifstream(h.csv, std::ios::binary).read(text.data(), static_cast<std::streamsize>(text.size()));
    std::vector<Bar> bars;
    std::string_view rest = text;
    rest.remove_prefix(rest.find('\n') + 1);  // the header row
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view row = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        std::string_view fields[6];
        for (std::string_view& field : fields) {
            const std::size_t comma = row.find(',');
            field = row.substr(0, comma);
            row.remove_prefix(comma == std::string_view::npos ? row.size() : comma + 1);
        }
        const std::string_view date = fields[0];
        bars.push_back({number<int>(date.substr(0, 4)), number<unsigned>(date.substr(5, 2)),
                        number<unsigned>(date.substr(8, 2)), static_cast<float>(number<double>(fields[1])),
                        static_cast<float>(number<double>(fields[2])),
                        static_cast<float>(number<double>(fields[3])),
                        static_cast<float>(number<double>(fields[4])), number<double>(fields[5])});
    }
    benchmark::DoNotOptimize(bars.data());
    const std::string bytes(static_cast<std::size_t>(h.written), '\0');
    std::ofstream(out, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void BM_ImportPeer(benchmark::State& state) {
    try {
        const History& h = history();
        const fs::path peer_out = h.workspace.folder / "peer";
        for (auto _ : state) {
            {
                const bench::Counted counted;
                peer_import(h, peer_out);
            }
            state.PauseTiming();
            fs::remove(peer_out);
            state.ResumeTiming();
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(BM_ImportPeer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
