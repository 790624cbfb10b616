// The design of the option panel window `frm225option`: every control with
// its place, size, font, alignment, colours, tooltip and design text. The
// window builds itself from this table; the panel state starts from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.h"

namespace panel {

enum class ControlKind { Label, TextBox, Button, Picture };

// Places and sizes in twips (1/1440 inch; 15 twips are one pixel at 96 dpi).
struct ControlDesign {
    std::string name;  // indexed name, e.g. "Label2(3)"
    ControlKind kind;
    std::string text;
    int left, top, width, height;
    design::Alignment alignment;
    design::FontDesign font;
    std::optional<design::Rgb> back;  // none: the toolkit's default colours
    std::optional<design::Rgb> fore;
    std::string tooltip;
    std::string picture;  // resource of a picture control
};

struct WindowDesign {
    std::string name;
    std::string caption;
    design::Rgb back;
    int client_width, client_height;  // twips
};

// The names of the controls the code reads or writes, so that a misspelt name
// fails to compile; the table uses them for the same controls.
inline constexpr const char* kRecalcButton = "Command1";
inline constexpr const char* kChartButton = "Command2";
inline constexpr const char* kTypedPriceBox = "Text1";
inline constexpr const char* kCloseDateLabel = "Label2(3)";
inline constexpr const char* kCountedFromLabel = "Label4(0)";
inline constexpr const char* kCompositeIndexLabel = "Label7(0)";
inline constexpr const char* kTrendLabel = "Label7(1)";
// The band rows from 15 % above to 20 % below: captions, prices and strikes.
inline constexpr std::array<const char*, 6> kBandCaptionLabels = {"Label1(0)", "Label1(1)", "Label1(2)",
                                                                  "Label1(4)", "Label1(5)", "Label1(6)"};
inline constexpr std::array<const char*, 6> kBandPriceLabels = {"Label2(0)", "Label2(1)", "Label2(2)",
                                                                "Label2(4)", "Label2(5)", "Label2(6)"};
inline constexpr std::array<const char*, 6> kStrikeLabels = {"Label3(0)", "Label3(1)", "Label3(2)",
                                                             "Label3(4)", "Label3(5)", "Label3(6)"};
// The 3 %, 5 % and 10 % variation widths.
inline constexpr std::array<const char*, 3> kWidthLabels = {"Label5(0)", "Label5(1)", "Label5(2)"};
// The SQ countdowns of the current, the next and the following contract month.
inline constexpr std::array<const char*, 3> kCountdownLabels = {"Label8(0)", "Label8(1)", "Label8(2)"};

const WindowDesign& window_design();

// The controls in back-to-front order: the pictures first.
const std::vector<ControlDesign>& control_table();

// The control of that name; raises std::out_of_range for an unknown name.
const ControlDesign& control_design(const std::string& name);

// Whether the start-up sequence writes the control's text from the data
// (prices, strikes, dates, widths, indexes, countdowns): its design text is
// a placeholder that a view shows nowhere before a folder is read.
bool holds_figures(std::string_view name);

}  // namespace panel
