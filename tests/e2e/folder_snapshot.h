// The read-only promise: what a folder holds, so that a run can be shown to
// have left it exactly as it was.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace e2e {

struct Entry {
    bool is_folder = false;
    std::uintmax_t size = 0;
    std::string bytes;  // the first MiB: damaged files of hundreds of MiB are not read whole,
                        // and a write further on still shows in the size or the time
    std::filesystem::file_time_type modified;
    bool operator==(const Entry&) const = default;
};

// Every file and folder below `root` by its relative path.
using FolderSnapshot = std::map<std::string, Entry>;

// Dates everything below `root` back to one fixed old time, so that any
// write by a run would show as a newer modification time. Folders last: the
// files' new times do not touch their folder's time, but be safe.
inline void age(const std::filesystem::path& root) {
    const auto old = std::chrono::file_clock::from_sys(
        std::chrono::sys_seconds{std::chrono::sys_days{std::chrono::year{2020} / 1 / 1}});
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_directory())
            folders.push_back(entry.path());
        else
            std::filesystem::last_write_time(entry.path(), old);
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) std::filesystem::last_write_time(*it, old);
    std::filesystem::last_write_time(root, old);
}

inline FolderSnapshot snapshot(const std::filesystem::path& root) {
    FolderSnapshot result;
    const auto add = [&](const std::filesystem::path& path) {
        Entry entry{std::filesystem::is_directory(path), 0, {}, std::filesystem::last_write_time(path)};
        if (!entry.is_folder) {
            entry.size = std::filesystem::file_size(path);
            entry.bytes.resize(std::min<std::uintmax_t>(entry.size, 1 << 20));
            std::ifstream file(path, std::ios::binary);
            file.read(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
            entry.bytes.resize(static_cast<std::size_t>(file.gcount()));
        }
        result[std::filesystem::relative(path, root).string()] = entry;
    };
    add(root);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) add(entry.path());
    return result;
}

// The differences, one a line, for failure messages; empty when none.
inline std::string differences(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::string text;
    for (const auto& [name, entry] : before) {
        const auto found = after.find(name);
        if (found == after.end())
            text += name + ": removed\n";
        else if (found->second.bytes != entry.bytes || found->second.size != entry.size)
            text += name + ": bytes changed\n";
        else if (!(found->second == entry))
            text += name + ": modification time or kind changed\n";
    }
    for (const auto& [name, entry] : after)
        if (!before.contains(name)) text += name + ": added\n";
    return text;
}

}  // namespace e2e
