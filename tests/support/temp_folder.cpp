/*
 * The constructor creates a uniquely named folder, and path keeps that name for the destructor.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "option225-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal doesn't throw, which would terminate the test program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace testsupport
