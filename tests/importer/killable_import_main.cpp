// option225-import as the kill test builds it: the step named by
// OPTION225_IMPORT_KILL_AFTER kills the process as it is done. The installed
// program has no such switch.

#include <csignal>
#include <cstdlib>
#include <string>

#include "importer/import_command.h"

int main(int argc, char** argv) {
    const char* const kill_after = std::getenv("OPTION225_IMPORT_KILL_AFTER");
    if (kill_after == nullptr) return importer::run_import_command(argc, argv);
    return importer::run_import_command(argc, argv, [step = std::string(kill_after)](std::string_view done) {
        if (done == step) std::raise(SIGKILL);
    });
}
