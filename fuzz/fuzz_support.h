// What the fuzz targets share: the libFuzzer entry point, a scratch folder
// per process, the layout of a start-up input and a check that aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

// Called by libFuzzer, or by the replay main for every file of a corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzzsupport {

inline std::string_view bytes_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder made on first use and removed when the process ends; every input
// of the run writes its files there anew.
const testsupport::TempFolder& scratch_folder();

// A broken promise of the code under test: prints `what` and aborts, so
// that libFuzzer keeps the input.
void require(bool condition, const char* what);

// An input of several files holds them joined by kSectionMark.
inline constexpr std::string_view kSectionMark = "\n#-#-#\n";

// The files of such an input, at most `max_count`: the last one runs to the
// end of the input.
std::vector<std::string_view> split_sections(std::string_view input, std::size_t max_count);

// The inverse: an input from its files.
std::string join_sections(const std::vector<std::string>& files);

// A start-up input is the files of a working folder, in this order, joined by
// kSectionMark: `driver`, then in data/ `date.day`, `holidays`, d/1/d1004 and
// w/1/w1004. The last file runs to the end of the input; a file the input
// does not reach is missing from the folder.
inline constexpr std::size_t kStartupFileCount = 5;

// The files of a start-up input, as many as the input holds.
std::vector<std::string_view> split_startup_input(std::string_view input);

// The inverse: a start-up input from its files.
std::string join_startup_input(const std::vector<std::string>& files);

}  // namespace fuzzsupport
