#include "importer/folder_swap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace importer {

namespace fs = std::filesystem;

namespace {

// The name of a staging folder of `folder` up to the six characters that
// mkdtemp fills in.
std::string staging_prefix(const fs::path& folder) { return "." + folder.filename().string() + ".import-"; }
constexpr std::size_t kUniqueLength = 6;

[[noreturn]] void raise_errno(const std::string& what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

void sync_path(const fs::path& path, bool folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | (folder ? O_DIRECTORY : 0));
    if (fd < 0) raise_errno("cannot open to write through to the disk", path);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    if (synced != 0) raise_errno("cannot write through to the disk", path);
}

}  // namespace

StagingFolder::StagingFolder(const fs::path& folder) {
    std::string pattern =
        (folder.parent_path() / (staging_prefix(folder) + std::string(kUniqueLength, 'X'))).string();
    if (::mkdtemp(pattern.data()) == nullptr) raise_errno("cannot create a temporary folder", pattern);
    path = pattern;
    lock = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) {
        const int error = errno;
        std::error_code ignored;
        fs::remove_all(path, ignored);
        if (lock >= 0) ::close(lock);
        errno = error;
        raise_errno("cannot lock the temporary folder", path);
    }
}

StagingFolder::~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    ::close(lock);
}

void remove_stale_staging(const fs::path& folder) {
    const std::string prefix = staging_prefix(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kUniqueLength ||
            !entry.is_directory() || entry.is_symlink())
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;  // gone meanwhile
        // A running import holds its own; a killed one's lock went with it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry.path());
        ::close(fd);
    }
}

void sync_tree(const fs::path& path) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        sync_path(entry.path(), entry.is_directory() && !entry.is_symlink());
    sync_path(path, true);
}

void swap_into_place(const fs::path& staged, const fs::path& folder) {
    const bool replacing = fs::exists(fs::symlink_status(folder));
#ifdef __EMSCRIPTEN__
    // The browser's file system has no exchanging rename, and nothing runs
    // beside this one thread: the old folder steps aside to a name of its
    // own, the new one moves in, and the old one takes the staged name.
    std::error_code error;
    const fs::path aside = staged.string() + "-old";
    if (replacing) fs::rename(folder, aside, error);
    if (!error) fs::rename(staged, folder, error);
    if (replacing && !error) fs::rename(aside, staged, error);
    if (error) throw fs::filesystem_error("cannot put the new folder in place", staged, folder, error);
#else
    if (::renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, folder.c_str(),
                    replacing ? RENAME_EXCHANGE : RENAME_NOREPLACE) != 0)
        throw fs::filesystem_error("cannot put the new folder in place", staged, folder,
                                   std::error_code(errno, std::generic_category()));
#endif
    sync_path(folder.parent_path(), true);
}

void rename_into_place(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
    sync_path(to.parent_path(), true);
}

}  // namespace importer
