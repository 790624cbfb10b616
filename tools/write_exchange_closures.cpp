// Writes the exchange's closures of every year the calendar covers, from the
// native rules, as the rows of a C++ table ("{2007, 1, 1},"): the web build's
// calendar, which has no QuantLib, is compiled from it.
//
//   write-exchange-closures OUTPUT_FILE

#include <chrono>
#include <iostream>
#include <string>

#include "exchangecalendar/exchange_calendar.h"
#include "marketdata/data_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-exchange-closures OUTPUT_FILE\n";
        return 2;
    }
    std::string rows;
    for (std::chrono::year year = exchangecalendar::kFirstCalendarYear;
         year <= exchangecalendar::kLastCalendarYear; ++year)
        for (const std::chrono::year_month_day day : exchangecalendar::exchange_closures(year))
            rows += "{" + std::to_string(static_cast<int>(day.year())) + ", " +
                    std::to_string(static_cast<unsigned>(day.month())) + ", " +
                    std::to_string(static_cast<unsigned>(day.day())) + "},\n";
    marketdata::write_file(argv[1], rows);
    return 0;
}
