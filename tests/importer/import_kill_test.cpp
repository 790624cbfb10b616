// The import killed at every step and at random instants of its run, a few
// hundred times: under the folder's name there is always the whole old
// folder or the whole new one, and the next run removes the staging folders
// that the killed ones left.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "importer/folder_import.h"
#include "importer/folder_swap.h"
#include "marketdata/data_writer.h"
#include "tests/support/price_csv_files.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// Every file below `folder` by its relative path, with its bytes; a missing
// folder is an empty map.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

// The staging folders beside the data folder.
int staging_folders(const fs::path& root) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().starts_with(".data.import-")) ++count;
    return count;
}

// Starts the import program (or `program`) in `root`, writing data/ from
// `csv` with --force, its output thrown away; `extra` are NAME=VALUE entries
// added to its environment.
pid_t start_import(const fs::path& root, const std::string& csv, const std::vector<std::string>& extra = {},
                   const std::string& program = OPTION225_IMPORT) {
    const std::string out = "data", code = "1004=" + csv;
    std::vector<char*> argv{const_cast<char*>(program.c_str()),   const_cast<char*>("--force"),
                            const_cast<char*>("--holidays-year"), const_cast<char*>("2025"),
                            const_cast<char*>("--out"),           const_cast<char*>(out.c_str()),
                            const_cast<char*>(code.c_str()),      nullptr};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    environment.insert(environment.end(), extra.begin(), extra.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::string folder = root.string();

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing < 0 || ::dup2(nothing, 1) < 0 || ::dup2(nothing, 2) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the run: its exit status, or minus the signal that ended it.
int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

struct KillFixture {
    testsupport::TempFolder root;
    fs::path data = root.path / "data";
    // Two downloads of different lengths and prices, and the folders they
    // make.
    std::map<std::string, std::string> old_folder, new_folder;

    KillFixture() {
        const auto write = [&](const std::string& name, const std::vector<testsupport::CsvDay>& days) {
            marketdata::write_file(root.path / name,
                                   testsupport::price_csv(testsupport::CsvShape::Plain, days));
            const testsupport::TempFolder reference;
            importer::import_data_folder(
                {reference.path / "data", {{1004, root.path / name}}, {}, false, 2025y});
            return snapshot(reference.path / "data");
        };
        old_folder = write(
            "old.csv", testsupport::made_up_days(sys_days{2023y / May / 1d}, sys_days{2024y / June / 28d}));
        new_folder = write("new.csv", testsupport::made_up_days(sys_days{2023y / March / 1d},
                                                                sys_days{2024y / July / 31d}, 3'800'000));
    }

    // The folder under its name is one of the two whole; its driver names it.
    void expect_whole(const std::string& when) {
        const std::map<std::string, std::string> now = snapshot(data);
        EXPECT_TRUE(now == old_folder || now == new_folder) << when << ": " << now.size() << " files";
        std::ifstream driver(root.path / "driver");
        std::string line;
        EXPECT_TRUE(std::getline(driver, line) && line == "data/") << when;
    }
};

// Stopped after each step by the test build of the program, the folder is
// the old one up to the swap and the new one from it on; each stop leaves its
// own staging folder, and the run after removes it. The installed program
// has no such switch and runs to its end.
TEST(ImportKill, StoppedAfterEachStep) {
    KillFixture fixture;
    ASSERT_EQ(finish(start_import(fixture.root.path, "new.csv", {"OPTION225_IMPORT_KILL_AFTER=staged"})), 0);
    ASSERT_EQ(snapshot(fixture.data), fixture.new_folder);
    ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
    ASSERT_EQ(snapshot(fixture.data), fixture.old_folder);
    bool swapped = false;
    for (const char* step : {"staged", "written", "synced", "swapped", "driver"}) {
        swapped = swapped || std::string(step) == "swapped";
        EXPECT_EQ(finish(start_import(fixture.root.path, "new.csv",
                                      {std::string("OPTION225_IMPORT_KILL_AFTER=") + step},
                                      OPTION225_IMPORT_KILLABLE)),
                  -SIGKILL)
            << step;
        EXPECT_EQ(snapshot(fixture.data), swapped ? fixture.new_folder : fixture.old_folder) << step;
        fixture.expect_whole(step);
        EXPECT_EQ(staging_folders(fixture.root.path), 1) << step;
        ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
        EXPECT_EQ(snapshot(fixture.data), fixture.old_folder) << step;
        EXPECT_EQ(staging_folders(fixture.root.path), 0) << step;
    }
}

// Stopped just before and just after each of its renames, until a run gets
// to the end: the instants around a rename are where a replacement in two
// steps would leave no folder under the name.
TEST(ImportKill, StoppedAroundEachRename) {
    KillFixture fixture;
    ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
    for (const std::string when : {"BEFORE", "AFTER"}) {
        int renames = 1;
        for (;; ++renames) {
            const std::string stop = when + " rename " + std::to_string(renames);
            const int ending =
                finish(start_import(fixture.root.path, "new.csv",
                                    {std::string("LD_PRELOAD=") + STOP_AFTER_RENAME,
                                     "OPTION225_STOP_" + when + "_RENAME=" + std::to_string(renames)}));
            fixture.expect_whole(stop);
            if (ending == 0) break;
            ASSERT_EQ(ending, -SIGKILL) << stop;
            ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
            ASSERT_EQ(snapshot(fixture.data), fixture.old_folder);
        }
        EXPECT_EQ(renames, 3) << when;  // the folder swapped in, the driver renamed over
        EXPECT_EQ(snapshot(fixture.data), fixture.new_folder) << when;
        ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
    }
}

// Stopped just after the swap: every file and folder of the new folder, and
// the staging folder holding it, had been written through to the disk
// before it took the old one's place.
TEST(ImportKill, TheNewFolderIsOnTheDiskBeforeTheSwap) {
    KillFixture fixture;
    ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
    const fs::path log = fixture.root.path / "fsync.log";
    ASSERT_EQ(finish(start_import(fixture.root.path, "new.csv",
                                  {std::string("LD_PRELOAD=") + STOP_AFTER_RENAME + " " + RECORD_FSYNC,
                                   "OPTION225_STOP_AFTER_RENAME=1", "OPTION225_FSYNC_LOG=" + log.string()})),
              -SIGKILL);
    ASSERT_EQ(snapshot(fixture.data), fixture.new_folder);

    std::set<fs::path> synced;
    std::ifstream lines(log);
    for (std::string line; std::getline(lines, line);) synced.insert(line);
    // The new folder was written under data/ in the staging folder, which
    // now holds the old one there.
    const fs::path root = fs::canonical(fixture.root.path);
    std::vector<fs::path> staging;
    for (const auto& entry : fs::directory_iterator(root))
        if (entry.path().filename().string().starts_with(".data.import-")) staging.push_back(entry.path());
    ASSERT_EQ(staging.size(), 1u);
    const fs::path staged = staging[0] / "data";
    std::set<fs::path> expected = {staging[0], staged};
    for (const auto& [name, bytes] : fixture.new_folder) {
        for (fs::path part = fs::path(name).parent_path(); !part.empty(); part = part.parent_path())
            expected.insert(staged / part);
        expected.insert(staged / name);
    }
    for (const fs::path& path : expected) EXPECT_TRUE(synced.contains(path)) << path;
}

// Killed at random instants from its start to past its end, 200 times,
// alternating the download: the folder is always whole. Every fiftieth run
// goes to the end, leaves no staging folder, and times the runs that follow.
TEST(ImportKill, KilledAtRandomInstants) {
    KillFixture fixture;
    std::mt19937 random(12);
    constexpr int kRounds = 4, kKillsPerRound = 50;
    int killed = 0;
    for (int round = 0; round <= kRounds; ++round) {
        const bool use_new = round % 2 == 0;
        const auto started = steady_clock::now();
        ASSERT_EQ(finish(start_import(fixture.root.path, use_new ? "new.csv" : "old.csv")), 0);
        const auto run_time = duration_cast<microseconds>(steady_clock::now() - started);
        EXPECT_EQ(snapshot(fixture.data), use_new ? fixture.new_folder : fixture.old_folder);
        EXPECT_EQ(staging_folders(fixture.root.path), 0) << "round " << round;
        if (round == kRounds) break;

        std::uniform_int_distribution<long> delay(0, run_time.count() * 6 / 5);
        for (int run = 0; run < kKillsPerRound; ++run) {
            const pid_t pid = start_import(fixture.root.path, run % 2 == 0 ? "new.csv" : "old.csv");
            std::this_thread::sleep_for(microseconds(delay(random)));
            ::kill(pid, SIGKILL);
            const int ending = finish(pid);
            ASSERT_TRUE(ending == 0 || ending == -SIGKILL) << "run " << run << " ended with " << ending;
            if (ending == -SIGKILL) ++killed;
            fixture.expect_whole("round " + std::to_string(round) + ", run " + std::to_string(run));
        }
    }
    EXPECT_GT(killed, 0);
}

// Only staging folders of this folder that no running import holds are
// removed: the one of an import still at work stays, as do folders with
// other names.
TEST(ImportKill, OnlyStaleStagingFoldersAreRemoved) {
    KillFixture fixture;
    const std::vector<fs::path> others = {fixture.root.path / ".data.import-notes-of-mine",
                                          fixture.root.path / ".data2.import-ABC123",
                                          fixture.root.path / ".data.import-ABC12"};
    for (const fs::path& other : others) fs::create_directories(other / "inside");
    const fs::path stale = fixture.root.path / ".data.import-OLD123";
    fs::create_directories(stale / "data");
    {
        const importer::StagingFolder running(fixture.data);
        fs::create_directories(running.path / "data");
        ASSERT_EQ(finish(start_import(fixture.root.path, "old.csv")), 0);
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(running.path / "data"));
        for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other / "inside")) << other;
        EXPECT_EQ(staging_folders(fixture.root.path), 3);  // the running one, and two of other names
    }
    EXPECT_EQ(staging_folders(fixture.root.path), 2);
    EXPECT_EQ(snapshot(fixture.data), fixture.old_folder);
}

}  // namespace
