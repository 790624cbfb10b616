/*
 * Supplies today's date and single-line messages.
 */
#include "appsupport/program_support.h"

#include "appsupport/day_clock.h"

namespace appsupport {

std::chrono::year_month_day local_today() { return local_date(std::chrono::system_clock::now()); }

std::string one_line(std::string_view message) {
    std::string line(message);
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and turn into spaces.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return line;
}

}  // namespace appsupport
