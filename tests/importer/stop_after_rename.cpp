// Preloaded into option225-import by the kill test: kills the process just
// after its Nth rename of any kind (OPTION225_STOP_AFTER_RENAME=N), or just
// before it (OPTION225_STOP_BEFORE_RENAME=N). The instants around a rename
// are the ones a non-atomic replacement loses a folder in, and no step of
// the import's own can name them.

#include <dlfcn.h>

#include <csignal>
#include <cstdlib>

namespace {

int renames = 0;

// Kills the process when `variable` names the rename counted now.
void stop_at(const char* variable, int count) {
    const char* stop = std::getenv(variable);
    if (stop != nullptr && count == std::atoi(stop)) std::raise(SIGKILL);
}

template <typename Call>
int counted_rename(Call call) {
    const int count = ++renames;
    stop_at("OPTION225_STOP_BEFORE_RENAME", count);
    const int result = call();
    stop_at("OPTION225_STOP_AFTER_RENAME", count);
    return result;
}

template <typename Function>
Function* real(const char* name) {
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static auto* const call = real<int(const char*, const char*)>("rename");
    return counted_rename([&] { return call(from, to); });
}

extern "C" int renameat(int from_folder, const char* from, int to_folder, const char* to) noexcept {
    static auto* const call = real<int(int, const char*, int, const char*)>("renameat");
    return counted_rename([&] { return call(from_folder, from, to_folder, to); });
}

extern "C" int renameat2(int from_folder, const char* from, int to_folder, const char* to,
                         unsigned flags) noexcept {
    static auto* const call = real<int(int, const char*, int, const char*, unsigned)>("renameat2");
    return counted_rename([&] { return call(from_folder, from, to_folder, to, flags); });
}
