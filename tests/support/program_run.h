// Runs one of the executables as a user would: in a given working folder,
// with today's date fixed, capturing its exit status, standard output and
// standard error, and killing it when it runs past a time limit or bounding
// the memory it may take.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct ProgramRun {
    int status = -1;         // the exit status, when the program exited by itself
    int signal = 0;          // the signal that ended it, when one did
    bool timed_out = false;  // killed after running past the limit
    std::string out, err;
};

// How the run ended, for failure messages.
inline std::string ending(const ProgramRun& run) {
    if (run.timed_out) return "still running at the time limit, killed";
    if (run.signal != 0) return std::string("killed by signal ") + ::strsignal(run.signal);
    return "exit status " + std::to_string(run.status);
}

struct ProgramCall {
    std::filesystem::path program = {};
    std::vector<std::string> arguments = {};
    std::filesystem::path folder = {};          // the working folder
    std::string today = "2024-03-05";           // YYYY-MM-DD; the clock reads noon of that day
    std::vector<std::string> environment = {};  // NAME=VALUE, added to or replacing the inherited ones
    std::chrono::milliseconds limit{std::chrono::seconds(20)};
    // The address space the program may take, in bytes (RLIMIT_AS); 0 for no
    // bound. A program that reads a damaged file whole then fails instead of
    // merely running slowly.
    std::size_t address_space = 0;
};

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so a bound on it cannot hold in a sanitizer build.
#if defined(__SANITIZE_ADDRESS__)
#define TESTSUPPORT_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTSUPPORT_ADDRESS_SANITIZER
#endif
#endif
#ifdef TESTSUPPORT_ADDRESS_SANITIZER
inline constexpr bool kAddressSpaceCanBeBounded = false;
#else
inline constexpr bool kAddressSpaceCanBeBounded = true;
#endif

// The program itself is started, with libfaketime preloaded as the faketime
// command would do it, but without that command's extra process: a crash then
// shows as the signal and not as the wrapper's exit status 1. Arguments go to
// the program as they are, with no shell in between. Standard input is empty.
inline ProgramRun run_program(const ProgramCall& call) {
    std::vector<std::string> environment = {"LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1",
                                            "FAKETIME=@" + call.today + " 12:00:00"};
    environment.insert(environment.end(), call.environment.begin(), call.environment.end());
    const auto overridden = [&](const std::string& entry) {
        for (const std::string& own : environment)
            if (entry.compare(0, entry.find('=') + 1, own, 0, own.find('=') + 1) == 0) return true;
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!overridden(*entry)) environment.emplace_back(*entry);

    // Everything the child needs is prepared before the fork.
    const std::string program = call.program.string(), folder = call.folder.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : call.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);

    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const rlimit address_space{call.address_space, call.address_space};
    const bool bounded = call.address_space != 0 && kAddressSpaceCanBeBounded;
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Its own process group, so that a run past the limit is killed whole.
        ::setpgid(0, 0);
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(out_pipe[1], 1) < 0 ||
            ::dup2(err_pipe[1], 2) < 0 || ::chdir(folder.c_str()) != 0 ||
            (bounded && ::setrlimit(RLIMIT_AS, &address_space) != 0))
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);

    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + call.limit;
    pollfd streams[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_streams = 2, wait_status = 0;
    bool exited = false;
    while (!exited || open_streams > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(-pid, SIGKILL);
            if (!exited) ::waitpid(pid, &wait_status, 0);
            run.timed_out = true;
            break;
        }
        // Short waits, so that an exit is noticed even while the streams stay open.
        if (::poll(streams, 2, static_cast<int>(std::min<long long>(left.count(), 20))) > 0)
            for (int k = 0; k < 2; ++k) {
                if (streams[k].fd < 0 || streams[k].revents == 0) continue;
                char buffer[65536];
                const ssize_t got = ::read(streams[k].fd, buffer, sizeof buffer);
                if (got > 0) {
                    sinks[k]->append(buffer, static_cast<std::size_t>(got));
                } else if (got < 0 && errno == EINTR) {
                    continue;
                } else {
                    ::close(streams[k].fd);
                    streams[k].fd = -1;
                    --open_streams;
                }
            }
        if (!exited && ::waitpid(pid, &wait_status, WNOHANG) == pid) exited = true;
    }
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) ::close(stream.fd);
    if (!run.timed_out) {
        if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
        if (WIFSIGNALED(wait_status)) run.signal = WTERMSIG(wait_status);
    }
    return run;
}

}  // namespace testsupport
