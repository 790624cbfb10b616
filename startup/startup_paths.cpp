/*
 * Collects the paths on which the start-up read depends, as one sorted list without duplicates.
 * The data files are named from the prefix, and the folders above each are climbed until the data
 * folder's parent, which is added last.
 */
#include "startup/startup_paths.h"

#include <set>

#include "calendar/trading_calendar.h"
#include "marketdata/data_format.h"
#include "marketdata/price_store.h"

namespace startup {

std::vector<std::string> startup_paths(const std::filesystem::path& working_folder,
                                       const std::string& data_folder) {
    std::set<std::string> paths{working_folder.string(), (working_folder / marketdata::kDriverName).string()};
    if (!data_folder.empty()) {
        constexpr char kSeparator = std::filesystem::path::preferred_separator;
        const auto code = static_cast<std::int64_t>(marketdata::kNikkei225Code);
        // The prefix is joined to the file names as written, so the folder
        // that holds the files is the parent of a joined name.
        const std::filesystem::path above =
            std::filesystem::path(data_folder + "x").parent_path().parent_path();
        for (const std::string& file :
             {data_folder + marketdata::date_index_name(marketdata::kDaily),
              data_folder + marketdata::price_file_part(marketdata::kDaily, code, kSeparator),
              data_folder + marketdata::price_file_part(marketdata::kWeekly, code, kSeparator),
              calendar::holidays_path(data_folder)}) {
            paths.insert(file);
            // From "/w/data/d/1/d1004" this adds "/w/data/d/1", "/w/data/d" and "/w/data", then
            // stops at "/w". The second test ends the climb at a root or an empty path, which is
            // its own parent.
            for (std::filesystem::path folder = std::filesystem::path(file).parent_path();
                 folder != above && folder != folder.parent_path(); folder = folder.parent_path())
                paths.insert(folder.string());
        }
        paths.insert(above.string());
    }
    return {paths.begin(), paths.end()};
}

}  // namespace startup
