/*
 * Runs copied_data_folder over folder paths in Windows and Unix spelling and compares both things
 * it returns: the prefixes to look under and the folder to open.
 */
#include "marketdata/copied_data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using marketdata::copied_data_folder;

TEST(CopiedDataFolder, FollowsARelativePathAndLooksForAnAbsoluteOneByItsLastFolder) {
    struct Case {
        std::string written;
        std::vector<std::string> prefixes;
        std::string folder_to_open;
    };
    const Case cases[] = {
        {"JQDATA/", {"JQDATA/"}, ""},
        {"JQDATA\\", {"JQDATA/"}, ""},
        {"..\\株価\\data\\", {"../株価/data/"}, ""},
        {"C:\\JQDATA\\", {"JQDATA/", "../JQDATA/"}, "C:\\JQDATA"},
        {"c:\\JQDATA\\\\", {"JQDATA/", "../JQDATA/"}, "c:\\JQDATA"},
        {"D:\\相場\\表\\", {"表/", "../表/"}, "D:\\相場\\表"},
        {"C:\\JQDATA\\x", {"JQDATA/x", "../JQDATA/x"}, "C:\\JQDATA"},  // x begins the file names
        {"\\\\server\\share\\JQDATA\\", {"JQDATA/", "../JQDATA/"}, "\\\\server\\share\\JQDATA"},
        {"/home/trader/JQDATA/", {"JQDATA/", "../JQDATA/"}, "/home/trader/JQDATA"},
        {"C:\\", {}, "C:\\"},  // a root has no name to look for
        {"/", {}, "/"},
        {"C:JQ", {}, "C:"},
    };
    for (const Case& c : cases) {
        const marketdata::CopiedDataFolder copied = copied_data_folder(c.written);
        EXPECT_EQ(copied.prefixes, c.prefixes) << c.written;
        EXPECT_EQ(copied.folder_to_open, c.folder_to_open) << c.written;
    }
}

}  // namespace
