#include "marketdata/copied_data_folder.h"

#include <algorithm>

namespace marketdata {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool has_drive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

CopiedDataFolder copied_data_folder(const std::string& written) {
    std::string slashed = written;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const bool drive = has_drive(written);
    if (!drive && !is_separator(written.front())) return {{slashed}, ""};

    // The prefix is joined to the file names as written: the folder part
    // ends at the last separator, and what follows begins the file names.
    const std::size_t root = drive ? 2 : 0;
    const std::size_t last = slashed.rfind('/');
    const bool has_folder = last != std::string::npos;
    const std::string names = slashed.substr(has_folder ? last + 1 : root);
    std::string folder = written.substr(0, has_folder ? last : root);
    // Trailing separators go, but a root keeps its own: "C:\", "/".
    while (folder.size() > root + 1 && is_separator(folder.back())) folder.pop_back();
    if (has_folder && folder.size() == root) folder += written[root];

    CopiedDataFolder copied{{}, folder};
    const std::string slashed_folder = slashed.substr(0, folder.size());
    const std::string name = slashed_folder.substr(std::max(root, slashed_folder.rfind('/') + 1));
    if (!name.empty()) copied.prefixes = {name + "/" + names, "../" + name + "/" + names};
    return copied;
}

}  // namespace marketdata
