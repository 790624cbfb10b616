/*
 * Takes stamps of a list of paths, so that a take before a read and one after it can be compared
 * as whole maps. A path that cannot be looked at still gets an entry, so a file that appears or
 * vanishes in between makes the two differ. The folder prefix is read through a throwaway store,
 * which leaves the caller's own store untouched.
 */
#include "marketdata/folder_state.h"

#include <sys/stat.h>

#include "marketdata/data_file.h"

namespace marketdata {

namespace {

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp stamp_of(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link pointed at another file takes on that file's inode
    // and counts as changed.
    if (::stat(path.c_str(), &status) != 0) return {};
    FileStamp stamp{true, static_cast<std::uint64_t>(status.st_dev),
                    static_cast<std::uint64_t>(status.st_ino)};
    if (S_ISDIR(status.st_mode)) return stamp;
    stamp.size = static_cast<std::int64_t>(status.st_size);
    stamp.modified_ns = nanoseconds(status.st_mtim);
    stamp.changed_ns = nanoseconds(status.st_ctim);
    return stamp;
}

}  // namespace

FolderState folder_state(const std::vector<std::string>& paths) {
    FolderState state;
    for (const std::string& path : paths) state[path] = stamp_of(path);
    return state;
}

std::vector<std::string> paths_of(const FolderState& state) {
    std::vector<std::string> paths;
    for (const auto& entry : state) paths.push_back(entry.first);
    return paths;
}

std::string data_folder_named(const std::filesystem::path& working_folder) {
    PriceStore store;
    // Other exceptions than DataError pass through to the caller.
    try {
        read_data_folder(store, working_folder);
    } catch (const DataError&) {
        return {};
    }
    return store.data_folder;
}

// Handed back instead of thrown, so that read_one_state can store it beside the result of an
// ordinary failed load.
std::exception_ptr still_changing(const std::string& path) {
    return std::make_exception_ptr(DataError(path + ": 読み込むたびにファイルが書き換わっています (" +
                                             std::to_string(kReadAttempts) + " 回試しました)"));
}

}  // namespace marketdata
