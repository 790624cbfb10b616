// The bundled sample data folder holds generated prices, not real ones. The
// sample generator puts a marker file into it, so that every program that
// shows its prices can say they are the sample.
#pragma once

#include <string>

namespace marketdata {

// The marker file in the sample data folder, and what it says to someone
// who opens the folder.
inline constexpr const char* kSampleMarkerName = "SAMPLE-DATA.txt";
inline constexpr const char* kSampleMarkerText =
    "このフォルダの価格は生成したサンプルデータです。実際の価格ではありません。\n"
    "The prices in this folder are generated sample data, not real prices.\n";

// Whether the data folder `data_folder` (a prefix of its file paths, as the
// price store holds it) carries the sample marker.
bool is_sample_data(const std::string& data_folder);

}  // namespace marketdata
