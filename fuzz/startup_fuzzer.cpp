// The whole start-up sequence on a working folder made from the input (see
// split_startup_input), with today fixed. Its only failure is an exception
// whose message names a file of the folder.

#include <chrono>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "marketdata/data_writer.h"
#include "panel/option_panel.h"

namespace {

using namespace std::chrono;

constexpr year_month_day kToday = 2024y / 3 / 5;

// Where each file of the input goes, below the working folder.
const std::filesystem::path kFiles[fuzzsupport::kStartupFileCount] = {
    "driver", "data/date.day", "data/holidays", "data/d/1/d1004", "data/w/1/w1004"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    const testsupport::TempFolder& folder = fuzzsupport::scratch_folder();
    const std::vector<std::string_view> files =
        fuzzsupport::split_startup_input(fuzzsupport::bytes_of(data, size));
    for (std::size_t i = 0; i < fuzzsupport::kStartupFileCount; ++i) {
        const std::filesystem::path path = folder.path / kFiles[i];
        if (i < files.size()) {
            marketdata::write_file(path, files[i]);
        } else {
            std::filesystem::remove(path);
        }
    }

    // `driver` may name any folder; only those inside the scratch folder are
    // run, so that the run reads nothing else of the machine.
    const std::string inside = folder.prefix();
    marketdata::PriceStore probe;
    try {
        marketdata::read_data_folder(probe, folder.path);
    } catch (const marketdata::DataError&) {
        // The start-up below meets the same error.
    }
    if (!probe.data_folder.empty() &&
        (!probe.data_folder.starts_with(inside) || probe.data_folder.find("..") != std::string::npos))
        return 0;

    marketdata::PriceStore store;
    try {
        const panel::PanelState state = panel::run_startup(store, folder.path, kToday);
        require(!state["Label8(0)"].text.empty(), "a finished start-up shows the SQ countdown");
    } catch (const marketdata::DataError& error) {
        require(std::string_view(error.what()).starts_with(inside),
                "a start-up failure names a file of the folder");
    }
    return 0;
}
