// The shapes of the chart peer's fixed tables (chart_peer_data.h).
#pragma once

#include <Qt>

namespace chartpeer {

struct Candle {
    int date;  // YYYYMMDD
    float open, high, low, close;
};

struct Band {
    double price;
    const char* label;  // the price and the strike, as the band axis shows them
    bool call;
};

struct SqDay {
    int date;           // YYYYMMDD
    const char* name;   // the line's name
    const char* label;  // MM/DD on the axis
};

struct Week {
    int date;  // YYYYMMDD
    bool has_composite;
    float composite;
    bool has_trend;
    float trend;
};

// The latest close the expected-move cone starts from; without a volatility
// there is no cone.
struct ConeStart {
    int date;  // YYYYMMDD
    double close;
    bool shown;
};

// The cone at an SQ day: one and two sigma either side.
struct ConePoint {
    int date;  // YYYYMMDD
    double one_low, one_high, two_low, two_high;
};

// A cell of the odds table; a heading is bold on the header colour and may
// span rows and columns.
struct RiskCell {
    int row, column;
    const char* text;
    const char* tooltip;
    Qt::AlignmentFlag alignment;
    bool heading;
    bool ingredient;
    int rows, columns;
};

// A point of the estimate's reliability plot, in percent, with its count.
struct ReliabilityPoint {
    double said, happened;
    int count;
};

}  // namespace chartpeer
