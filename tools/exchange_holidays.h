// The Japanese exchange's closed days as the month/day items of a `holidays`
// file: the sample data and option225-import both write this list.
#pragma once

#include <string_view>

namespace datawriter {

inline constexpr std::string_view kExchangeHolidayItems =
    "1/1\n1/2\n1/3\n1/12\n2/11\n2/23\n3/20\n4/29\n5/4\n5/5\n5/6\n7/20\n8/11\n9/21\n9/22\n9/23\n10/12\n11/"
    "3\n11/23\n12/"
    "31\n";

}  // namespace datawriter
