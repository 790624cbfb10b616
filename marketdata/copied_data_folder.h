// How a program that reaches only a copy of the folder a user chose (the web
// page) follows the data folder path of `driver`. Windows tools write it
// with a drive letter and backslashes ("C:\JQDATA\"), which no copy can
// reach as written; the native programs read `driver` as price_store.h says.
#pragma once

#include <string>
#include <vector>

namespace marketdata {

struct CopiedDataFolder {
    // Data folder prefixes relative to the working folder, '/' for every
    // separator, in the order to try: a relative path as written; an
    // absolute one by its last folder name, inside the working folder,
    // then beside it.
    std::vector<std::string> prefixes;
    // For an absolute path, the folder to open when none of the prefixes
    // holds the data: its folder part as written, without the trailing
    // separator; "" for a relative path.
    std::string folder_to_open;
};

// `written` is the path as driver_path gives it, never empty.
CopiedDataFolder copied_data_folder(const std::string& written);

}  // namespace marketdata
