// The look every view of the option panel shares, Qt-free: colours, text
// alignment, the Japanese font designs, the palette with a name for what each
// colour is for, and the notice on the bundled sample data. The panel's
// control table, every window and the web page take their look from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace design {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Alignment { Left, Centre, Right };

// The Japanese font families the panel was designed with; each view maps
// them to the fonts its machine has.
inline constexpr const char* kGothic = "ＭＳ ゴシック";
inline constexpr const char* kProportionalGothic = "ＭＳ Ｐゴシック";

struct FontDesign {
    std::string family;  // kGothic or kProportionalGothic
    double points = 14.25;
    bool bold = true;
};

// Places and sizes are in twips (1/1440 inch): 15 twips a pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

// The palette.
inline constexpr Rgb kWindowBack{192, 255, 192};
inline constexpr Rgb kButtonBack{192, 255, 255};     // the recalculation button, and most buttons
inline constexpr Rgb kAccentBack{255, 157, 233};     // the chart button, the one a window leads to
inline constexpr Rgb kCountdownBack{255, 224, 192};  // the SQ countdowns
inline constexpr Rgb kManualMarkBack{255, 255, 0};   // what a typed base price has changed
inline constexpr Rgb kWarningBack{255, 255, 0};      // the panel's warnings
inline constexpr Rgb kWarningFore{255, 0, 0};
inline constexpr Rgb kHeadingBack{224, 224, 224};
inline constexpr Rgb kText{0, 0, 0};

// The panel's fonts: its rows, its headings, and its buttons.
inline const FontDesign kRowFont{kGothic, 14.25, true};
inline const FontDesign kHeadingFont{kGothic, 11.25, true};
inline const FontDesign kButtonFont{kProportionalGothic, 12, true};
// The option panel's client area; other windows are sized after it.
inline constexpr int kPanelWidth = 12300;
inline constexpr int kPanelHeight = 9255;
// The recalculation button's size and the chart button's height, which the
// other windows' buttons take as their least size.
inline constexpr int kButtonWidth = 1545;
inline constexpr int kButtonHeight = 375;
inline constexpr int kTallButtonHeight = 825;

// What every view of the bundled sample adds to its caption: the prices are
// generated, not real.
inline constexpr const char* kSampleDataNotice = "（サンプルデータ：実際の価格ではありません）";
// The companion chart program, which the panel starts by name.
inline constexpr const char* kChartProgram = "JQChart2";

// The title of a window, or of the page, with `caption`: on the bundled
// sample data the caption is followed by the notice that the prices are not
// real, on old data by `old_data_notice`.
std::string window_title(const std::string& caption, bool sample_data, const std::string& old_data_notice);

// "#RRGGBB" in upper-case hex.
std::string hex_colour(const Rgb& colour);
// The same for a colour that may be the toolkit's default: none then.
std::optional<std::string> hex_colour(const std::optional<Rgb>& colour);

}  // namespace design
