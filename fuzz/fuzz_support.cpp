/*
 * Gives the fuzz targets one scratch folder per process, a check that aborts, and the packing of
 * several files into one input. Splitting cuts at the first marks it finds, so it undoes joining
 * only for files that do not hold the mark themselves.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

const testsupport::TempFolder& scratch_folder() {
    static const testsupport::TempFolder folder;
    return folder;
}

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

std::vector<std::string_view> split_sections(std::string_view input, std::size_t max_count) {
    std::vector<std::string_view> files;
    // The rest stays whole once one place is left: with a limit of 3, four joined files give the
    // first, the second, and the last two with their mark.
    while (files.size() + 1 < max_count) {
        const std::size_t mark = input.find(kSectionMark);
        if (mark == std::string_view::npos) break;
        files.push_back(input.substr(0, mark));
        input.remove_prefix(mark + kSectionMark.size());
    }
    // Pushed even when nothing is left, so an empty input gives one empty file.
    files.push_back(input);
    return files;
}

std::string join_sections(const std::vector<std::string>& files) {
    std::string input;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i > 0) input += kSectionMark;
        input += files[i];
    }
    return input;
}

std::vector<std::string_view> split_startup_input(std::string_view input) {
    return split_sections(input, kStartupFileCount);
}

std::string join_startup_input(const std::vector<std::string>& files) { return join_sections(files); }

}  // namespace fuzzsupport
