// The daily date index: the input is `date.day` of a data folder.

#include "fuzz/fuzz_support.h"
#include "marketdata/data_writer.h"
#include "marketdata/price_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const testsupport::TempFolder& folder = fuzzsupport::scratch_folder();
    marketdata::write_file(folder.path / "date.day", fuzzsupport::bytes_of(data, size));
    marketdata::PriceStore store;
    store.data_folder = folder.prefix();
    store.period_kind = marketdata::kDaily;
    try {
        marketdata::read_date_index(store);
    } catch (const marketdata::DataError&) {
        // Too few dates, or one that is no number or too large: the message
        // names the file.
    }
    return 0;
}
