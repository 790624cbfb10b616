// The price record file and the split adjustment. The first byte of the
// input picks the file, daily (even) or weekly (odd); the rest is the file.

#include "fuzz/fuzz_support.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    if (size == 0) return 0;
    const testsupport::TempFolder& folder = fuzzsupport::scratch_folder();
    marketdata::PriceStore store;
    store.data_folder = folder.prefix();
    store.period_kind = (data[0] & 1) != 0 ? marketdata::kWeekly : marketdata::kDaily;
    store.security_code = marketdata::kNikkei225Code;
    marketdata::write_file(marketdata::price_file_path(store), fuzzsupport::bytes_of(data + 1, size - 1));
    try {
        marketdata::load_price_series(store);
        require(store.last_index >= 0 && store.last_index <= 300, "the last index lies in 0..300");
        require(store.first_valid_index >= 1 && store.first_valid_index <= 301,
                "the first valid index lies in 1..301");
        marketdata::adjust_series(store);
    } catch (const marketdata::DataError&) {
        // A price that is no finite number, or an adjustment beyond the
        // 32-bit range: the message names the file and the record.
    }
    return 0;
}
