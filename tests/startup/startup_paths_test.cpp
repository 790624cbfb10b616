/*
 * Pins the exact list of paths made from a working folder and a data prefix; the vectors are
 * compared whole, so a path that is missing, repeated or out of sorted order fails.
 */
#include "startup/startup_paths.h"

#include <gtest/gtest.h>

namespace {

using Paths = std::vector<std::string>;

TEST(StartupPaths, TheFilesTheStartUpReadsAndTheFoldersAboveThem) {
    // "/work" is both the working folder and the parent of the data folder, yet it is expected
    // once.
    EXPECT_EQ(startup::startup_paths("/work", "/work/data/"),
              (Paths{"/work", "/work/data", "/work/data/d", "/work/data/d/1", "/work/data/d/1/d1004",
                     "/work/data/date.day", "/work/data/holidays", "/work/data/w", "/work/data/w/1",
                     "/work/data/w/1/w1004", "/work/driver"}));
    // A data folder elsewhere: its own parent shows a swap.
    EXPECT_EQ(startup::startup_paths("/work", "/market/jq/"),
              (Paths{"/market", "/market/jq", "/market/jq/d", "/market/jq/d/1", "/market/jq/d/1/d1004",
                     "/market/jq/date.day", "/market/jq/holidays", "/market/jq/w", "/market/jq/w/1",
                     "/market/jq/w/1/w1004", "/work", "/work/driver"}));
}

TEST(StartupPaths, WithoutADataFolderOnlyDriver) {
    // "/" is not expected here: the parent is listed for a data folder, not for the working
    // folder.
    EXPECT_EQ(startup::startup_paths("/work", ""), (Paths{"/work", "/work/driver"}));
}

// The path is a plain prefix: without its separator the files lie beside it.
TEST(StartupPaths, APrefixWithoutSeparatorNamesFilesBesideIt) {
    // The files' folder is now "/work", so its parent "/" comes in.
    EXPECT_EQ(
        startup::startup_paths("/work", "/work/data"),
        (Paths{"/", "/work", "/work/datad", "/work/datad/1", "/work/datad/1/d1004", "/work/datadate.day",
               "/work/dataholidays", "/work/dataw", "/work/dataw/1", "/work/dataw/1/w1004", "/work/driver"}));
}

}  // namespace
