// The holiday list and the SQ countdowns: the input is `holidays` of a data
// folder. The list is read once and searched for a few dates of a leap year
// and a common one, and the countdowns are taken from todays that step over
// a year end and to the ends of the four-digit years.

#include <array>
#include <chrono>

#include "calendar/trading_calendar.h"
#include "fuzz/fuzz_support.h"
#include "marketdata/data_file.h"
#include "marketdata/data_writer.h"
#include "panel/countdowns.h"

namespace {

using namespace std::chrono;

constexpr std::array<year_month_day, 5> kSearched = {2024y / 1 / 1, 2024y / 2 / 29, 2024y / 3 / 8,
                                                     2024y / 12 / 31, 2023y / 2 / 28};
constexpr std::array<year_month_day, 5> kTodays = {2024y / 3 / 5, 2023y / 12 / 8, 2024y / 12 / 13,
                                                   year{1} / 1 / 1, year{9998} / 12 / 31};

// A malformed or 31st item is a DataError naming the file; anything else
// escaping is a fault.
template <typename Action>
void expecting_data_errors(Action action) {
    try {
        action();
    } catch (const marketdata::DataError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testsupport::TempFolder& folder = fuzzsupport::scratch_folder();
    marketdata::write_file(folder.path / "holidays", fuzzsupport::bytes_of(data, size));

    expecting_data_errors([&] {
        const calendar::TradingCalendar list = calendar::read_holidays(folder.prefix());
        for (const year_month_day date : kSearched) {
            expecting_data_errors([&] {
                const std::optional<int> slot = calendar::find_holiday(list, date);
                fuzzsupport::require(!slot || (*slot >= 1 && *slot <= static_cast<int>(list.holidays.size())),
                                     "a found holiday is a filled slot");
            });
        }
    });
    for (const year_month_day today : kTodays)
        expecting_data_errors([&] { panel::sq_countdowns(folder.prefix(), today); });
    return 0;
}
