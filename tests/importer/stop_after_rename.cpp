// Preloaded into option225-import by the kill test: kills the process just
// after its Nth rename of any kind (OPTION225_STOP_AFTER_RENAME=N). The
// instants between two renames are the ones a non-atomic replacement loses a
// folder in, and no step of the import's own can name them.

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

namespace {

int renames = 0;

int after_rename(int result) {
    const char* stop_after = std::getenv("OPTION225_STOP_AFTER_RENAME");
    if (stop_after != nullptr && ++renames == std::atoi(stop_after)) std::raise(SIGKILL);
    return result;
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const call = real<int(const char*, const char*)>("rename");
    return after_rename(call(from, to));
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) noexcept {
    static auto* const call = real<int(int, const char*, int, const char*)>("renameat");
    return after_rename(call(from_folder, from, to_folder, to));
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                         unsigned flags) noexcept {
    static auto* const call = real<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return after_rename(call(from_folder, from, to_folder, to, flags));
}
