// The shapes of the chart peer's fixed tables (chart_peer_data.h).
#pragma once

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

}  // namespace chartpeer
