// The command-line manners of the four programs, run as a user would in an
// empty folder: --help and --version on standard output with exit status 0,
// the windows without any display; a wrong argument named on standard error,
// with the usage on the same line, with exit status 2.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

struct Program {
    std::string name;
    std::string file;
    std::string usage;           // the usage line after the name
    std::string unknown_option;  // the message for --bogus
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

std::vector<Program> programs() {
    std::vector<Program> list = {
        {"option225-text", OPTION225_TEXT, "[--json] [--recalc TEXT]... | --risk [--json]",
         "unknown option or missing value: --bogus"},
        {"option225-import", OPTION225_IMPORT,
         "--out FOLDER [--force] [--prefer-later] [--holidays FILE | --holidays-year YYYY] CODE=FILE.csv...",
         "unknown option or missing value: --bogus"},
    };
#ifdef OPTION225_WINDOW_PROGRAM
    list.push_back({"option225", OPTION225_WINDOW_PROGRAM, "[OPTION]...", "unknown argument: --bogus"});
    list.push_back({"JQChart2", OPTION225_CHART_PROGRAM, "[OPTION]...", "unknown argument: --bogus"});
    list.push_back({"option225-first-run", OPTION225_FIRST_RUN_PROGRAM, "[OPTION]... SAMPLE_FOLDER",
                    "unknown argument: --bogus"});
    list.push_back({"option225-import-window", OPTION225_IMPORT_WINDOW_PROGRAM, "[OPTION]...",
                    "unknown argument: --bogus"});
#endif
    return list;
}

class CommandLine : public testing::TestWithParam<Program> {
protected:
    // With no display at all: a window program that set one up before
    // answering would end in Qt's abort.
    testsupport::ProgramRun run(std::vector<std::string> arguments,
                                std::vector<std::string> environment = {
                                    "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}) {
        environment.push_back("XDG_RUNTIME_DIR=" + folder_.path.string());
        return testsupport::run_program({.program = GetParam().file,
                                         .arguments = std::move(arguments),
                                         .folder = folder_.path,
                                         .environment = std::move(environment),
                                         .limit = std::chrono::seconds(10)});
    }

private:
    testsupport::TempFolder folder_;
};

TEST_P(CommandLine, HelpGoesToStandardOutputWithEverySection) {
    const Program& program = GetParam();
    const testsupport::ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0) << testsupport::ending(help) << "\n" << help.err;
    EXPECT_EQ(help.err, "");
    EXPECT_THAT(help.out, StartsWith("Usage: " + program.name + " " + program.usage + "\n\n"));
    // The headings the manual page is made from, in their order.
    std::size_t at = 0;
    for (const char* heading :
         {"\n\nOptions:\n", "\n\nFiles:\n", "\n\nExit status:\n", "\n\nExamples:\n  $ "}) {
        at = help.out.find(heading, at);
        EXPECT_NE(at, std::string::npos) << heading << " missing or out of order in\n" << help.out;
    }
    EXPECT_THAT(help.out, HasSubstr("  -h, --help        print this help and exit\n"));

    const testsupport::ProgramRun short_help = run({"-h"});
    EXPECT_EQ(short_help.status, 0) << testsupport::ending(short_help);
    EXPECT_EQ(short_help.out, help.out);
}

TEST_P(CommandLine, VersionIsTheProjectVersion) {
    const Program& program = GetParam();
    // The first of --help and --version decides, wherever it stands.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"--json", "--version", "--help"}}) {
        const testsupport::ProgramRun version = run(arguments);
        EXPECT_EQ(version.status, 0) << testsupport::ending(version) << "\n" << version.err;
        EXPECT_EQ(version.out, program.name + " " + OPTION225_VERSION + "\n");
        EXPECT_EQ(version.err, "");
    }
}

TEST_P(CommandLine, UnknownOptionIsNamedWithTheUsage) {
    const Program& program = GetParam();
    // The windows find an unknown argument once Qt has taken its own out.
    const testsupport::ProgramRun wrong = run({"--bogus"}, {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(wrong.status, 2) << testsupport::ending(wrong);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err, program.name + ": " + program.unknown_option + " (usage: " + program.name + " " +
                             program.usage + ")\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLine, testing::ValuesIn(programs()),
                         [](const testing::TestParamInfo<Program>& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
