// The command line of option225-import, shared by its program and by the
// test build that stops it between its steps.
#pragma once

#include <functional>
#include <string_view>

namespace importer {

// Runs option225-import with `argc` and `argv` as its main function would
// and returns its exit status; `after_step` is the ImportRequest's.
int run_import_command(int argc, char** argv,
                       const std::function<void(std::string_view step)>& after_step = {});

struct InputErrors;

// Prints the problems of the input on standard error, one line each and a
// count of the unlisted ones, and returns the exit status 1 of bad input.
int report_input_errors(const InputErrors& errors);

}  // namespace importer
