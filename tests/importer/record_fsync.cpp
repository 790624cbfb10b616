// Preloaded into option225-import by the kill test: appends the path of
// every file or folder written through to the disk, one a line, to the file
// that OPTION225_FSYNC_LOG names. Each line is written whole at once, so a
// process killed right after a call leaves it in the log.

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

void record(int fd) {
    const char* const log = std::getenv("OPTION225_FSYNC_LOG");
    if (log == nullptr) return;
    const int error = errno;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    const int out = ::open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (length > 0 && out >= 0) {
        path[length] = '\n';
        // A line lost shows as a path the test finds unsynced.
        [[maybe_unused]] const ssize_t written = ::write(out, path, static_cast<std::size_t>(length) + 1);
    }
    if (out >= 0) ::close(out);
    errno = error;
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto* const call = real<int(int)>("fsync");
    const int result = call(fd);
    if (result == 0) record(fd);
    return result;
}

extern "C" int fdatasync(int fd) {
    static auto* const call = real<int(int)>("fdatasync");
    const int result = call(fd);
    if (result == 0) record(fd);
    return result;
}
