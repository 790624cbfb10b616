#include "importer/folder_import.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "calendar/trading_calendar.h"
#include "exchangecalendar/exchange_calendar.h"
#include "history/periods.h"
#include "importer/folder_swap.h"
#include "importer/price_csv.h"
#include "importer/price_notes.h"
#include "marketdata/data_file.h"
#include "marketdata/data_format.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"

namespace importer {

namespace chrono = std::chrono;
namespace fs = std::filesystem;

namespace {

constexpr std::array<marketdata::PeriodKind, 3> kPeriodKinds{marketdata::kDaily, marketdata::kWeekly,
                                                             marketdata::kMonthly};

// The files of the security `code`, in the order given.
std::vector<fs::path> files_of(const std::vector<SecurityCsv>& csvs, int code) {
    std::vector<fs::path> files;
    for (const SecurityCsv& csv : csvs)
        if (csv.code == code) files.push_back(csv.csv);
    return files;
}

// The files of a security, for messages.
std::string file_names(const std::vector<SecurityCsv>& csvs, int code) {
    std::string names;
    for (const fs::path& csv : files_of(csvs, code)) names += (names.empty() ? "" : ", ") + csv.string();
    return names;
}

// The `driver` text naming the folder `name` beside it: a plain item where
// the panel's reader takes it whole, else one in double quotes.
std::string driver_text(const std::string& name) {
    const std::string item = name + "/";
    const bool quoted = item.find(',') != std::string::npos || item.find_first_of(" \t\"") == 0;
    return (quoted ? "\"" + item + "\"" : item) + "\n";
}

// The panel dates every holiday item into the current year: an item that is
// no day of a common year (2/29, 4/31, an empty line) would stop it.
void check_holidays(const std::string& data_prefix, const fs::path& source) {
    try {
        const calendar::TradingCalendar holidays = calendar::read_holidays(data_prefix);
        // The search reads every item on its way; the first day that no item
        // names has read them all.
        for (chrono::sys_days day{chrono::year{2023} / 1 / 1}; calendar::find_holiday(holidays, day);
             day += chrono::days{1}) {
        }
    } catch (const marketdata::DataError& error) {
        // Name the user's file, not its copy.
        const std::string copy = data_prefix + marketdata::kHolidaysName;
        std::string message = error.what();
        if (message.starts_with(copy)) message.replace(0, copy.size(), source.string());
        throw marketdata::DataError(message);
    }
}

// Where an import writes: the data folder, absolute, and the `driver` beside
// it with the text that names the folder.
struct Target {
    fs::path folder;
    std::string name;
    fs::path driver;
    std::string driver_text;
};

Target target_of(const fs::path& requested) {
    Target target;
    target.folder = fs::absolute(requested).lexically_normal();
    if (!target.folder.has_filename()) target.folder = target.folder.parent_path();  // a trailing separator
    target.name = target.folder.filename().string();
    if (target.name.empty() || target.name == "..")
        throw std::invalid_argument("\"" + requested.string() + "\" names no folder");
    target.driver = target.folder.parent_path() / marketdata::kDriverName;
    if (target.name == marketdata::kDriverName)
        marketdata::fail(target.folder.string(), "driver はデータフォルダの名前に使えません");
    target.driver_text = driver_text(target.name);
    return target;
}

Replaced replaced_at(const Target& target) {
    return {fs::exists(fs::symlink_status(target.folder)),
            fs::exists(fs::symlink_status(target.driver)) &&
                marketdata::read_whole_file(target.driver.string()) != target.driver_text};
}

}  // namespace

Replaced replaced_by_import(const ImportRequest& request) { return replaced_at(target_of(request.folder)); }

SecurityCsv parse_security_argument(std::string_view argument) {
    const std::size_t equals = argument.find('=');
    const std::string_view code = argument.substr(0, equals);
    if (equals == std::string_view::npos || equals + 1 == argument.size())
        throw std::invalid_argument("\"" + std::string(argument) + "\" is not CODE=FILE");
    if (code.size() != 4 || code.find_first_not_of("0123456789") != std::string_view::npos || code[0] == '0')
        throw std::invalid_argument("security code \"" + std::string(code) +
                                    "\" is not a number from 1000 to 9999");
    return {std::stoi(std::string(code)), fs::path(argument.substr(equals + 1))};
}

std::vector<history::Security> read_securities(const std::vector<SecurityCsv>& csvs, bool prefer_later,
                                               std::vector<std::string>& notes,
                                               std::string_view later_wins_hint) {
    // Several files of one code are one security, in the order first given.
    std::vector<history::Security> securities;
    for (const SecurityCsv& csv : csvs)
        if (std::none_of(securities.begin(), securities.end(),
                         [&](const history::Security& known) { return known.code == csv.code; }))
            securities.push_back({csv.code, {}, {}});
    ProblemList problems;
    const auto collect = [&](auto&& step) {
        try {
            step();
        } catch (const InputErrors& errors) {
            problems.add(errors);
        }
    };
    std::vector<std::vector<PriceFile>> files(securities.size());  // of each security
    for (std::size_t s = 0; s < securities.size(); ++s)
        for (const fs::path& csv : files_of(csvs, securities[s].code))
            collect([&] {
                files[s].push_back(
                    read_price_csv(csv.string(), marketdata::read_whole_file(csv.string(), kMaxCsvBytes)));
            });
    if (!problems.empty()) throw InputErrors(std::move(problems));
    const auto add_notes = [&](const std::vector<std::string>& lines) {
        notes.insert(notes.end(), lines.begin(), lines.end());
    };
    for (std::size_t s = 0; s < securities.size(); ++s) {
        history::Security& security = securities[s];
        std::vector<OverriddenDay> overridden;
        collect([&] {
            security.days = merge_price_rows(files[s], prefer_later ? &overridden : nullptr, later_wins_hint);
        });
        for (const PriceFile& file : files[s]) {
            add_notes(skipped_notes(file));
            const auto& latest = file.skipped.latest_before_1970;
            if (latest && (!security.latest_before_1970 || *latest > *security.latest_before_1970))
                security.latest_before_1970 = latest;
        }
        add_notes(overridden_notes(security.code, overridden));
    }
    if (!problems.empty()) throw InputErrors(std::move(problems));

    return securities;
}

ImportResult import_data_folder(const ImportRequest& request) {
    if (request.securities.empty()) throw std::invalid_argument("no CODE=FILE given");
    const std::string exchange_holidays =
        request.holidays ? std::string() : exchangecalendar::holidays_file_text(request.holidays_year);

    const Target target = target_of(request.folder);
    ImportResult result;
    result.folder = target.folder;
    result.driver = target.driver;
    const std::string& name = target.name;
    if (!request.force) {
        const Replaced replaced = replaced_at(target);
        if (replaced.folder)
            marketdata::fail(result.folder.string(), "既にあります (置き換えるときは --force を付けます)");
        if (replaced.driver)
            marketdata::fail(
                result.driver.string(),
                "既にあり、別のデータフォルダを指しています (置き換えるときは --force を付けます)");
    }

    std::vector<history::Security> securities =
        read_securities(request.securities, request.prefer_later, result.notes, request.later_wins_hint);

    // The first security's trading days, oldest first, are the calendar of
    // every file.
    const std::vector<history::DailyBar>& calendar = securities.front().days;
    for (auto security = securities.begin() + 1; security != securities.end(); ++security) {
        const auto dropped = std::erase_if(security->days, [&](const history::DailyBar& day) {
            return !history::holds_day(calendar, day.date);
        });
        if (security->days.empty())
            marketdata::fail(
                file_names(request.securities, security->code),
                "日付が銘柄 " + std::to_string(securities.front().code) + " の日付と一つも重なりません");
        if (dropped > 0) result.dropped_days.emplace_back(security->code, static_cast<int>(dropped));
    }

    // Staging folders that killed runs left go first.
    fs::create_directories(result.folder.parent_path());
    remove_stale_staging(result.folder);
    const StagingFolder staging(result.folder);
    const auto step_done = [&](std::string_view step) {
        if (request.after_step) request.after_step(step);
    };
    step_done("staged");

    std::array<history::PeriodSeries, kPeriodKinds.size()> all_series;
    for (std::size_t k = 0; k < kPeriodKinds.size(); ++k)
        all_series[k] = history::build_periods(kPeriodKinds[k], securities);
    // The volume-weighted figures weigh every period of a kind alike only
    // when every period written has a volume, or none has.
    constexpr std::array<const char*, kPeriodKinds.size()> kPeriodWords{"日", "週", "月"};
    for (std::size_t s = 0; s < securities.size(); ++s)
        for (std::size_t k = 0; k < kPeriodKinds.size(); ++k) {
            history::PeriodSeries& series = all_series[k];
            if (!series.volumes[s].with || !series.volumes[s].without) continue;
            for (marketdata::PriceRecord& record : series.records[s]) record.volume = 0;
            result.notes.push_back(std::string("出来高のない") + kPeriodWords[k] + "があるため、" +
                                   std::to_string(securities[s].code) + " の" + kPeriodWords[k] +
                                   "足の出来高は書きませんでした");
        }

    const fs::path data = staging.path / name;
    for (std::size_t k = 0; k < kPeriodKinds.size(); ++k) {
        const history::PeriodSeries& series = all_series[k];
        marketdata::write_file(data / marketdata::date_index_name(kPeriodKinds[k]),
                               marketdata::encode_date_index(series.dates));
        for (std::size_t s = 0; s < securities.size(); ++s)
            marketdata::write_file(marketdata::price_file(data, kPeriodKinds[k], securities[s].code),
                                   marketdata::encode_price_records(series.records[s]));
        result.periods[k] = series.count;
    }
    if (request.holidays) {
        marketdata::write_file(data / marketdata::kHolidaysName,
                               marketdata::read_whole_file(request.holidays->string()));
        check_holidays(data.string() + "/", *request.holidays);
    } else {
        marketdata::write_file(data / marketdata::kHolidaysName, exchange_holidays);
    }

    // The panel must find the folder through the `driver` written for it.
    marketdata::write_file(staging.path / marketdata::kDriverName, target.driver_text);
    const bool found = [&] {
        marketdata::PriceStore store;
        try {
            marketdata::read_data_folder(store, staging.path);
        } catch (const marketdata::DataError&) {
            return false;
        }
        return store.data_folder == data.string() + "/";
    }();
    if (!found) marketdata::fail(result.folder.string(), "このフォルダ名は driver に書けません");
    step_done("written");

    // Only complete folders ever stand under the folder's name: the new one
    // is on the disk before it takes the old one's place in one rename; the
    // old one then goes with the staging folder.
    sync_tree(staging.path);
    step_done("synced");
    swap_into_place(data, result.folder);
    step_done("swapped");
    rename_into_place(staging.path / marketdata::kDriverName, result.driver);
    step_done("driver");
    return result;
}

}  // namespace importer
