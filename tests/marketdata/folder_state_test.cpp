/*
 * Checks how a change among a set of paths is noticed, and how a read is repeated until those
 * paths held still while it ran. Fixture lays out a small working folder, new for each case. The
 * tests alter it either between two calls of folder_state or from inside the callback given to
 * read_one_state, where a count of the runs shows how many attempts were made.
 */
#include "marketdata/folder_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "marketdata/data_writer.h"
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using marketdata::folder_state;
using marketdata::FolderState;

// A working folder whose `driver` names data/, which holds one file.
struct Fixture {
    // Has to stay the first member: data and file are built from it, and members are initialised
    // in the order they are declared.
    testsupport::TempFolder folder;
    fs::path data = folder.path / "data";
    fs::path file = data / "date.day";

    Fixture() {
        marketdata::write_file(folder.path / "driver", "data/\n");
        marketdata::write_file(file, "first");
    }
    // Names the working folder and data/ as well as the file, but not driver.
    std::vector<std::string> paths() const { return {folder.path.string(), data.string(), file.string()}; }
    marketdata::ReadPaths read_paths() const {
        // The callback holds `this`, so the Fixture must outlive it. It ignores the folders it is
        // given and names the same paths each time.
        return [this](const fs::path&, const std::string&) { return paths(); };
    }
};

// One change made to a new Fixture; `seen` says whether the state taken afterwards must differ
// from the one before.
struct Change {
    const char* what;
    std::function<void(const Fixture&)> make;
    bool seen;
};

TEST(FolderState, TellsEachNewVersionOfAFileOrTheDataFolder) {
    // The changes not seen matter as much as the others: chart.png and notes add entries to
    // folders that are themselves among the paths, and still the state must stay equal. Otherwise
    // a chart saved beside the data would look like new data.
    const Change changes[] = {
        {"the file rewritten", [](const Fixture& f) { marketdata::write_file(f.file, "second, longer"); },
         true},
        {"the file replaced by a copy of the same bytes and time",
         [](const Fixture& f) {
             // The copy has the size and write time of the file it replaces, so a stamp made of
             // those two alone would miss the change.
             marketdata::write_file(f.data / "copy", "first");
             fs::last_write_time(f.data / "copy", fs::last_write_time(f.file));
             fs::rename(f.data / "copy", f.file);
         },
         true},
        {"the file rewritten in place, its time put back",
         [](const Fixture& f) {
             const auto time = fs::last_write_time(f.file);
             // FIRST is as long as first, and the time is put back below, so again neither size
             // nor write time gives the change away.
             marketdata::write_file(f.file, "FIRST");
             fs::last_write_time(f.file, time);
         },
         true},
        {"the file removed", [](const Fixture& f) { fs::remove(f.file); }, true},
        {"the data folder swapped for a copy",
         [](const Fixture& f) {
             // After the two renames data/ holds the same names and bytes, but both the folder and
             // the file at these paths are new ones.
             fs::copy(f.data, f.folder.path / "new",
                      fs::copy_options::recursive | fs::copy_options::copy_symlinks);
             fs::rename(f.data, f.folder.path / "old");
             fs::rename(f.folder.path / "new", f.data);
         },
         true},
        {"another file written beside the data",
         [](const Fixture& f) { marketdata::write_file(f.folder.path / "chart.png", "png"); }, false},
        {"a file added to the data folder",
         [](const Fixture& f) { marketdata::write_file(f.data / "notes", "x"); }, false},
        {"the file read", [](const Fixture& f) { marketdata::read_whole_file(f.file.string()); }, false},
    };
    for (const Change& change : changes) {
        const Fixture fixture;
        const FolderState before = folder_state(fixture.paths());
        change.make(fixture);
        // The same three paths are stamped again, so a removed file shows as a changed stamp and
        // not as a shorter list.
        EXPECT_EQ(folder_state(fixture.paths()) != before, change.seen) << change.what;
    }
}

TEST(FolderState, AMissingPathHasAStampOfItsOwn) {
    const Fixture fixture;
    const std::string missing = (fixture.data / "holidays").string();
    const FolderState state = folder_state({missing, fixture.file.string()});
    EXPECT_FALSE(state.at(missing).exists);
    EXPECT_TRUE(state.at(fixture.file.string()).exists);
    // The paths come back sorted, not in the order given: date.day before holidays, though the
    // missing one was passed first.
    EXPECT_EQ(marketdata::paths_of(state), (std::vector<std::string>{fixture.file.string(), missing}));
}

TEST(ReadOneState, AStillFolderIsReadOnce) {
    const Fixture fixture;
    int runs = 0;
    const auto read =
        marketdata::read_one_state(fixture.folder.path, fixture.read_paths(), [&](marketdata::PriceStore&) {
            ++runs;
            return marketdata::read_whole_file(fixture.file.string());
        });
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(read.shown);
    EXPECT_EQ(*read.shown, "first");
    EXPECT_FALSE(read.error);
    // The data folder is the working folder's path joined with the line in driver, data/, whose
    // closing slash is kept.
    EXPECT_EQ(read.data_folder, fixture.folder.path.string() + "/data/");
    // `seen` is the state the shown value belongs to; comparing it with a later folder_state tells
    // whether that value is out of date.
    EXPECT_EQ(read.seen, folder_state(fixture.paths()));
}

// A writer that replaces the file while the first read runs: the read that
// mixed the versions is dropped, whether it succeeded or failed.
TEST(ReadOneState, AReadThatSawAChangeIsRepeated) {
    for (const bool first_fails : {false, true}) {
        const Fixture fixture;
        int runs = 0;
        const auto read = marketdata::read_one_state(
            fixture.folder.path, fixture.read_paths(), [&](marketdata::PriceStore&) {
                const std::string bytes = marketdata::read_whole_file(fixture.file.string());
                // The first run already holds the old bytes when it replaces the file, so its
                // result, or the error thrown below, belongs to a state that is gone. The second
                // run changes nothing, and its "second" is what must be shown.
                if (++runs == 1) {
                    marketdata::write_file(fixture.file, "second");
                    if (first_fails) marketdata::fail(fixture.file.string(), "half written");
                }
                return bytes;
            });
        EXPECT_EQ(runs, 2);
        ASSERT_TRUE(read.shown);
        EXPECT_EQ(*read.shown, "second");
        EXPECT_FALSE(read.error);
        EXPECT_EQ(read.seen, folder_state(fixture.paths()));
    }
}

TEST(ReadOneState, AFolderThatNeverStandsStillFails) {
    const Fixture fixture;
    int runs = 0;
    const auto read =
        marketdata::read_one_state(fixture.folder.path, fixture.read_paths(), [&](marketdata::PriceStore&) {
            // Each run leaves the file one byte longer than the run before, x, then xx, and so on,
            // so no attempt ends on the state it began with.
            marketdata::write_file(fixture.file, std::string(static_cast<std::size_t>(++runs), 'x'));
            return runs;
        });
    EXPECT_EQ(runs, marketdata::kReadAttempts);
    // Each run returned normally, yet none of their values may be shown. The error names the data
    // folder and spells out the 5 attempts, so a change of kReadAttempts changes this text too.
    EXPECT_FALSE(read.shown);
    EXPECT_EQ(
        testsupport::error_message_of([&] { std::rethrow_exception(read.error); }),
        fixture.folder.path.string() + "/data/: 読み込むたびにファイルが書き換わっています (5 回試しました)");
}

TEST(ReadOneState, AFailedReadOfAStillFolderKeepsItsError) {
    const Fixture fixture;
    fs::remove(fixture.folder.path / "driver");
    int runs = 0;
    // Starts as a text that is not empty, so that the check for "" also proves that the callback
    // was called.
    std::string data_folder_given = "unset";
    const auto read = marketdata::read_one_state(
        fixture.folder.path,
        [&](const fs::path&, const std::string& data_folder) {
            data_folder_given = data_folder;
            return fixture.paths();
        },
        [&](marketdata::PriceStore& store) {
            ++runs;
            // Throws because driver is gone; the return after it only gives the callback its type.
            marketdata::read_data_folder(store, fixture.folder.path);
            return 0;
        });
    // The paths did not change during the failed run, so another attempt could not help: the error
    // is final and keeps its own message.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(data_folder_given, "");
    EXPECT_EQ(read.data_folder, "");
    EXPECT_FALSE(read.shown);
    EXPECT_EQ(testsupport::error_message_of([&] { std::rethrow_exception(read.error); }),
              (fixture.folder.path / "driver").string() + ": ファイルが見つかりません");
}

}  // namespace
