// The design of the option panel window `frm225option`: every control with
// its place, size, font, alignment, colours, tooltip and design text. The
// window builds itself from this table; the panel state starts from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace panel {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class ControlKind { Label, TextBox, Button, Picture };
enum class Alignment { Left, Centre, Right };

struct FontSpec {
    std::string family;  // "ＭＳ ゴシック" or "ＭＳ Ｐゴシック"
    double points = 14.25;
    bool bold = true;
};

// Places and sizes in twips (1/1440 inch; 15 twips are one pixel at 96 dpi).
struct ControlDesign {
    std::string name;  // indexed name, e.g. "Label2(3)"
    ControlKind kind;
    std::string text;
    int left, top, width, height;
    Alignment alignment;
    FontSpec font;
    std::optional<Rgb> back;  // none: the toolkit's default colours
    std::optional<Rgb> fore;
    std::string tooltip;
    std::string picture;  // resource of a picture control
};

struct WindowDesign {
    std::string name;
    std::string caption;
    Rgb back;
    int client_width, client_height;  // twips
};

extern const char* const kGothic;              // "ＭＳ ゴシック"
extern const char* const kProportionalGothic;  // "ＭＳ Ｐゴシック"
inline constexpr int kTwipsPerPixel = 15;

const WindowDesign& window_design();

// The controls in back-to-front order: the pictures first.
const std::vector<ControlDesign>& control_table();

// The control of that name; raises std::out_of_range for an unknown name.
const ControlDesign& control_design(const std::string& name);

}  // namespace panel
