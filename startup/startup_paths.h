// What the start-up sequence depends on, for a window that follows its data:
// the files it reads and the folders above them, each of which a writer may
// replace whole.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace startup {

// `driver` and its folder; with the data folder prefix `data_folder` (empty
// when `driver` could not be read) also the daily date index, the daily and
// weekly price files of 1004, `holidays`, and every folder from each file up
// to the data folder's parent, where a swapped-in data folder shows.
std::vector<std::string> startup_paths(const std::filesystem::path& working_folder,
                                       const std::string& data_folder);

}  // namespace startup
