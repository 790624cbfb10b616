// Text in CP932, the Windows form of Shift_JIS in which Japanese sites
// publish their CSV files and Windows tools write `driver`, converted as
// glibc's iconv converts it, in both builds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// `bytes` read as CP932, in UTF-8; nothing when they are no CP932 text.
std::optional<std::string> cp932_to_utf8(std::string_view bytes);

}  // namespace text
