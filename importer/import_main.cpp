// option225-import: writes a data folder for the option panel from CSV price
// histories. See --help.

#include "importer/import_command.h"

int main(int argc, char** argv) { return importer::run_import_command(argc, argv); }
