/*
 * Turns the start-up read into the risk report. load_risk_report runs the read first, which leaves
 * the weekly series in `store`, and startup_odds then passes that store on as the weekly prices
 * beside the daily copy held in the read.
 */
#include "startup/startup_odds.h"

#include "strikes/bands.h"

namespace startup {

std::array<odds::Strike, 6> odds_strikes(const strikes::BandTexts& bands) {
    std::array<odds::Strike, 6> strikes;
    // Captions, sides and strike values share one band order, so index b pairs them.
    for (std::size_t b = 0; b < strikes::kBands.size(); ++b)
        strikes[b] = {strikes::kBands[b].caption, bands.strike_values[b],
                      strikes::kBands[b].side == strikes::OptionSide::Call};
    return strikes;
}

odds::RiskReport startup_odds(const StartupRead& read, const marketdata::PriceStore& weekly) {
    return odds::risk_report(read.daily, weekly, odds_strikes(read.bands), read.sq_days, read.weekly_sq_days,
                             read.calendar);
}

odds::RiskReport load_risk_report(marketdata::PriceStore& store, const std::filesystem::path& working_folder,
                                  std::chrono::year_month_day today) {
    const StartupRead read = read_startup(store, working_folder, today);
    return startup_odds(read, store);
}

}  // namespace startup
