// One state of the files a program reads from a data folder that another
// program may rewrite or replace at any time: what tells each file apart from
// its next version, and a read that repeats until the files stood still over
// the whole of it, so that it never mixes old and new files.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "marketdata/data_format.h"
#include "marketdata/price_store.h"

namespace marketdata {

// A file as the system reports it. A folder counts by its identity alone:
// its times change with every entry added beside the files that matter. A
// path that cannot be looked at is "missing".
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0,
                 changed_ns = 0;  // a copy that keeps the modification time still changes the other
    bool operator==(const FileStamp&) const = default;
};

// The stamps of a set of files and folders, by path.
using FolderState = std::map<std::string, FileStamp>;

FolderState folder_state(const std::vector<std::string>& paths);

// The paths of a folder state, for a watcher.
std::vector<std::string> paths_of(const FolderState& state);

// The files and folders that a read with `driver` in `working_folder` naming
// the data folder prefix `data_folder` depends on; `data_folder` is empty when
// `driver` could not be read.
using ReadPaths = std::function<std::vector<std::string>(const std::filesystem::path& working_folder,
                                                         const std::string& data_folder)>;

// The data folder prefix `driver` in `working_folder` names, or "" when it
// cannot be read.
std::string data_folder_named(const std::filesystem::path& working_folder);

template <typename Shown>
struct FolderRead {
    std::optional<Shown> shown;  // none when the read failed
    std::exception_ptr error;    // why it failed
    std::string data_folder;     // as `driver` named it, "" when it could not be read
    FolderState seen;            // the paths the read depends on, as they stood all through it
};

// Attempts before a folder that never stands still counts as a failed read.
inline constexpr int kReadAttempts = 5;

// The failure of a read whose files changed during every attempt, named by
// `path`.
std::exception_ptr still_changing(const std::string& path);

// Runs `load` on a fresh store until the paths it depends on stood still from
// before it began to after it ended, and returns what that run gave or the
// exception it raised. After kReadAttempts runs that each saw a change, the
// read fails with still_changing. Nothing is written.
template <typename Load>
auto read_one_state(const std::filesystem::path& working_folder, const ReadPaths& read_paths, Load load)
    -> FolderRead<decltype(load(std::declval<PriceStore&>()))> {
    FolderRead<decltype(load(std::declval<PriceStore&>()))> read;
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        read.data_folder = data_folder_named(working_folder);
        const std::vector<std::string> paths = read_paths(working_folder, read.data_folder);
        const FolderState before = folder_state(paths);
        read.shown.reset();
        read.error = nullptr;
        try {
            PriceStore store;
            read.shown = load(store);
        } catch (const std::exception&) {
            read.error = std::current_exception();
        }
        read.seen = folder_state(paths);
        if (read.seen == before) return read;
    }
    read.shown.reset();
    read.error =
        still_changing(read.data_folder.empty() ? (working_folder / kDriverName).string() : read.data_folder);
    return read;
}

}  // namespace marketdata
