// The command-line manners the four programs share: --help and --version
// answered on standard output with exit status 0, before anything else is
// set up (the windows need no display for them); a wrong argument as one
// line naming it, then the usage line, on standard error with exit status 2.
//
// The help is also the source of the manual pages, which help2man makes
// from it: the headings "Usage:", "Options:", "Files:", "Exit status:" and
// "Examples:" start their sections. Its lines stay within 80 columns; an
// item of a list is a tag, two spaces or more and its text, continued on
// lines indented to the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace appsupport {

struct ProgramHelp {
    std::string_view name;         // as typed: "option225-text"
    std::string_view arguments;    // the usage line after the name: "[--json] [--recalc TEXT]..."
    std::string_view description;  // what the program does, in paragraphs
    std::string_view options;      // its own options; -h, --help and --version follow them
    std::string files;             // the files it reads and writes
    std::string_view exit_status;  // each status with what it means
    std::string_view examples;     // command lines, each after "  $ "
};

// The exit status of a program that was asked -h, --help or --version, once
// it has printed the answer; nothing when no argument asks. The first such
// argument decides.
std::optional<int> answer_help_or_version(int argc, const char* const* argv, const ProgramHelp& help);

// Prints "<name>: <message> (usage: <name> <arguments>)", one line, on
// standard error; returns the exit status for wrong arguments, 2.
int usage_error(const ProgramHelp& help, std::string_view message);

// Parts of the help that several programs share: the files read by the three
// programs that run the panel's start-up in the working folder, and the
// options and exit statuses of the four windows.
inline constexpr std::string_view kPanelFilesHelp =
    "  driver            in the working folder: its first line names the data\n"
    "                    folder DATA, relative to the working folder unless it\n"
    "                    is absolute\n"
    "  DATA/holidays     the exchange holidays, one month/day item a line\n"
    "  DATA/date.day     the daily date index\n"
    "  DATA/d/1/d1004    the daily price records of the Nikkei 225 average\n"
    "  DATA/w/1/w1004    its weekly price records\n";

inline constexpr std::string_view kWindowOptionsHelp =
    "  -platform NAME    the Qt platform plugin that shows the window, such as xcb\n"
    "                    or wayland; Qt's other standard options are taken too\n";

inline constexpr std::string_view kWindowExitStatusHelp =
    "  0  the window was closed\n"
    "  1  a file is missing or bad: one line naming it is printed on standard\n"
    "     error and shown in a message box, and no window opens\n"
    "  2  wrong arguments\n";

}  // namespace appsupport
