// option225-text compiled to WebAssembly and run by Node prints byte for byte
// what the native one prints, with the same exit status, in every mode, on
// the sample and on folders of other seeds, on several days of a clock that
// libfaketime sets for both. The start-up failures are held against each
// other in tests/e2e/bad_input_test.cpp, on its damaged folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/web_run.h"

namespace {

// A working folder made by make-sample-data with `seed`, once for the run.
const std::filesystem::path& seeded_folder(int seed) {
    static std::map<int, testsupport::TempFolder> folders;
    const testsupport::TempFolder& folder = folders[seed];
    if (!std::filesystem::exists(folder.path / "driver")) {
        const testsupport::ProgramRun made =
            testsupport::run_program({.program = OPTION225_MAKE_SAMPLE_DATA,
                                      .arguments = {"--seed", std::to_string(seed), folder.path.string()},
                                      .folder = folder.path});
        if (made.status != 0) throw std::runtime_error("make-sample-data failed: " + made.err);
    }
    return folder.path;
}

struct Case {
    std::string name;
    int seed;  // 0 for the bundled sample
    std::string today;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const std::vector<std::vector<std::string>> kArgumentLists = {
    {},
    {"--json"},
    {"--recalc", "38000"},
    {"--recalc", "３８，２５０", "--recalc", "36100", "--json"},
    {"--recalc", "abc"},
    {"--recalc", "99999999999999999999"},
    {"--risk"},
    {"--risk", "--json"},
    {"--risk", "--recalc", "1"},
    {"--bogus"},
    {"--help"},
    {"--version"},
};

class WebTextTool : public testing::TestWithParam<Case> {};

TEST_P(WebTextTool, PrintsWhatTheNativeOnePrints) {
    const Case& c = GetParam();
    const std::filesystem::path folder =
        c.seed == 0 ? std::filesystem::path(OPTION225_SAMPLE_FOLDER) : seeded_folder(c.seed);
    ASSERT_TRUE(std::filesystem::exists(OPTION225_WEB_TEXT))
        << OPTION225_WEB_TEXT << " is missing: run ./scripts/web.sh --build-only";
    for (const std::vector<std::string>& arguments : kArgumentLists) {
        const testsupport::ProgramCall call{
            .program = OPTION225_TEXT, .arguments = arguments, .folder = folder, .today = c.today};
        const testsupport::ProgramRun native = testsupport::run_program(call);
        const testsupport::ProgramRun web = testsupport::run_program(testsupport::web_text_call(call));
        std::string shown;
        for (const std::string& argument : arguments) shown += " " + argument;
        EXPECT_EQ(web.status, native.status) << shown << ": " << testsupport::ending(web) << "\n" << web.err;
        EXPECT_EQ(web.out, native.out) << shown;
        EXPECT_EQ(web.err, native.err) << shown;
        EXPECT_FALSE(native.out.empty() && native.err.empty()) << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, WebTextTool,
                         testing::Values(Case{"SampleOnItsLastDay", 0, "2026-12-11"},
                                         Case{"SampleOnTheMondayAfter", 0, "2026-12-14"},
                                         Case{"SampleOnAnSQDayMonthsLater", 0, "2027-03-12"},
                                         Case{"Seed1", 1, "2026-12-13"}, Case{"Seed2", 2, "2026-12-29"}),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
