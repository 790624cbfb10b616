// The sequential text-item reader of `driver`, the date indexes and
// `holidays`, and the numeric test of an item, on arbitrary text.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "marketdata/data_file.h"
#include "marketdata/data_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    const testsupport::TempFolder& folder = fuzzsupport::scratch_folder();
    const std::string path = folder.prefix() + "items";
    marketdata::write_file(path, fuzzsupport::bytes_of(data, size));
    try {
        const std::vector<std::string> items = marketdata::read_text_items(path, SIZE_MAX);
        // Every item takes at least one byte of the text, if only its delimiter.
        require(items.size() <= size, "no more items than bytes");
        for (const std::string& item : items) {
            require(item.size() <= marketdata::kMaxItemBytes, "no item longer than the bound");
            const std::optional<double> number = marketdata::parse_plain_number(item);
            require(!number || !std::isnan(*number), "a numeric item is never NaN");
        }
        // Reading fewer items gives the first of the same items.
        const std::vector<std::string> first = marketdata::read_text_items(path, items.size() / 2);
        require(std::equal(first.begin(), first.end(), items.begin()) && first.size() == items.size() / 2,
                "fewer items are the first of the same items");
    } catch (const marketdata::DataError&) {
        // An item longer than the bound: the message names the file.
    }
    return 0;
}
