// The command line of option225-import, shared by its program and by the
// test build that stops it between its steps, and the exit statuses of its
// errors, which the odds track shares.
#pragma once

#include <functional>
#include <string_view>

#include "appsupport/command_line.h"

namespace importer {

// Runs option225-import with `argc` and `argv` as its main function would
// and returns its exit status; `after_step` is the ImportRequest's.
int run_import_command(int argc, char** argv,
                       const std::function<void(std::string_view step)>& after_step = {});

// Runs the `work` of a program that reads price files and returns its exit
// status, the one `work` returns unless it raises: the problems of the input
// (InputErrors) printed on standard error, one line each and a count of the
// unlisted ones, and exit status 1; a std::invalid_argument as a usage error
// of `help`; any other exception's message on one line, and exit status 1.
int exit_status_of(const appsupport::ProgramHelp& help, const std::function<int()>& work);

}  // namespace importer
