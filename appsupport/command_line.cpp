/*
 * Answers requests for help or the version on standard output and reports wrong arguments on
 * standard error; both functions just print and hand back an exit status, so the caller must end
 * the program.
 */
#include "appsupport/command_line.h"

#include <iostream>

namespace appsupport {

std::optional<int> answer_help_or_version(int argc, const char* const* argv, const ProgramHelp& help) {
    // Index 0 is the program's own name. Other arguments are passed over, so "--bad --help" still
    // gets the help, and an option's value that reads "-h" counts as a request too.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << "Usage: " << help.name << ' ' << help.arguments << "\n\n"
                      << help.description << "\nOptions:\n"
                      << help.options
                      << "  -h, --help        print this help and exit\n"
                         "  --version         print the version and exit\n"
                         "\nFiles:\n"
                      << help.files << "\nExit status:\n"
                      << help.exit_status << "\nExamples:\n"
                      << help.examples;
            return 0;
        }
        if (argument == "--version") {
            // The project version, given by the build.
            std::cout << help.name << ' ' << OPTION225_VERSION << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

int usage_error(const ProgramHelp& help, std::string_view message) {
    std::cerr << help.name << ": " << message << " (usage: " << help.name << ' ' << help.arguments << ")\n";
    return 2;
}

}  // namespace appsupport
