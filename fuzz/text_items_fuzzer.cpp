// The sequential text-item reader of `driver`, the date indexes and
// `holidays`, and the numeric test of an item, on arbitrary text.

#include <cmath>

#include "fuzz/fuzz_support.h"
#include "marketdata/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    marketdata::TextItemReader reader{fuzzsupport::bytes_of(data, size)};
    while (!reader.at_end()) {
        const std::size_t before = reader.position;
        const std::string item = reader.next();
        // Every item moves the reader on, so a file of any content ends.
        require(reader.position > before && reader.position <= size,
                "the reader moved forward within the text");
        const std::optional<double> number = marketdata::parse_plain_number(item);
        require(!number || !std::isnan(*number), "a numeric item is never NaN");
    }
    return 0;
}
