// Clocks for tests of what follows the day: one that stands still, and one
// that runs on from a chosen local time as the system clock runs and jumps
// when the test says so.
#pragma once

#include <chrono>
#include <ctime>
#include <memory>

#include "appsupport/day_clock.h"

namespace testsupport {

// The moment of a local date and time of day in the process's time zone.
inline std::chrono::system_clock::time_point local_time(std::chrono::year_month_day day,
                                                        std::chrono::milliseconds time_of_day) {
    std::tm local{};
    local.tm_year = static_cast<int>(day.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(day.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(day.day()));
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local)) + time_of_day;
}

inline appsupport::Clock clock_at(std::chrono::system_clock::time_point when) {
    return [when] { return when; };
}

// The start of a running clock that reaches `target` `ahead` from now or up
// to a second later, when the steady clock that timers run on is `fraction`
// past a whole second.
inline std::chrono::system_clock::time_point start_reaching(std::chrono::system_clock::time_point target,
                                                            std::chrono::milliseconds ahead,
                                                            std::chrono::milliseconds fraction) {
    const auto now = std::chrono::steady_clock::now();
    return target - (std::chrono::ceil<std::chrono::seconds>(now + ahead) + fraction - now);
}

class RunningClock {
public:
    explicit RunningClock(std::chrono::system_clock::time_point start)
        : offset_(std::make_shared<std::chrono::system_clock::duration>(start -
                                                                        std::chrono::system_clock::now())) {}

    appsupport::Clock clock() const {
        return [offset = offset_] { return std::chrono::system_clock::now() + *offset; };
    }

    // Sets the clock forward (or back), as a resume or a time change would.
    void jump(std::chrono::system_clock::duration by) { *offset_ += by; }

private:
    std::shared_ptr<std::chrono::system_clock::duration> offset_;
};

}  // namespace testsupport
