#include "marketdata/sample_data.h"

#include <filesystem>
#include <system_error>

namespace marketdata {

bool is_sample_data(const std::string& data_folder) {
    // A folder that cannot be looked into carries no marker; reading its
    // data files reports the folder's own trouble.
    std::error_code error;
    return std::filesystem::is_regular_file(data_folder + kSampleMarkerName, error);
}

}  // namespace marketdata
