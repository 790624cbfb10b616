// The option panel's peer: a plain Qt Widgets window that shows the panel's
// controls with the same texts, tooltips, fonts, colours, geometry and
// pictures, all fixed in code (panel_peer_controls.h). It reads no data and
// links none of the panel's code: it is what any Qt program pays to put this
// window on the screen.
#pragma once

#include <QWidget>
#include <memory>

namespace panelpeer {

enum class Kind { Label, TextBox, Button, Picture };

// 0xRRGGBB, or none: the toolkit's default colour for that kind of control.
inline constexpr long kNoColour = -1;

struct Font {
    bool proportional;  // the proportional Gothic, else the fixed-pitch one
    double points;
    bool bold;
};

// Places and sizes in pixels; the pictures are resources ":/peer/…".
struct Control {
    Kind kind;
    const char* name;
    const char* text;
    const char* tooltip;
    int left, top, width, height;
    Qt::AlignmentFlag alignment;
    Font font;
    long back, fore;
    const char* picture;
};

struct Window {
    const char* name;
    const char* caption;
    long back;
    int width, height;
};

// The window with every control, not shown yet.
std::unique_ptr<QWidget> build_window();

}  // namespace panelpeer
