// option225-text --risk run as a user would, on the sample working folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "design/design.h"
#include "odds/risk_captions.h"
#include "panel/control_table.h"
#include "panel/option_panel.h"
#include "startup/startup_odds.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"
#include "texttool/risk_text.h"

namespace {

using namespace std::chrono;
using marketdata::PriceStore;
namespace fs = std::filesystem;

const fs::path kSample = OPTION225_SAMPLE_FOLDER;

// option225-text --risk, run as a user would in the sample working folder on
// Sunday 2026-12-13, two days after its newest close.
testsupport::ProgramRun run_risk(const std::vector<std::string>& arguments,
                                 const fs::path& folder = kSample) {
    return testsupport::run_program(
        {.program = OPTION225_TEXT, .arguments = arguments, .folder = folder, .today = "2026-12-13"});
}

TEST(RiskTextTool, JsonOnTheSampleData) {
    const testsupport::ProgramRun run = run_risk({"--risk", "--json"});
    ASSERT_EQ(run.status, 0) << testsupport::ending(run) << run.err;
    // Standard error says the figures are the sample's; standard output is the object alone.
    EXPECT_EQ(run.err, std::string(design::kSampleDataNotice) + "\n");
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // The float close of 2026-12-11, every digit.
    EXPECT_EQ(json["close"], 39520.1015625);
    EXPECT_EQ(json["closeDate"], "2026/12/11");
    EXPECT_GT(json["hv20"].get<double>(), 0);
    EXPECT_GT(json["hv60"].get<double>(), 0);

    // Trading days after Friday 12-11: to 01-08 without 12/31 and 1/1; to
    // 02-12 without 1/12 and 2/11 besides; to 03-12 without 2/23 besides.
    const char* const dates[] = {"2027/01/08", "2027/02/12", "2027/03/12"};
    const int days[] = {18, 41, 60}, weeks[] = {4, 9, 12};
    const std::array<std::int64_t, 6> strikes = {45500, 43500, 42500, 36750, 35500, 31500};
    const double close = json["close"];
    ASSERT_EQ(json["sq"].size(), 3u);
    for (std::size_t q = 0; q < 3; ++q) {
        const nlohmann::json& sq = json["sq"][q];
        EXPECT_EQ(sq["date"], dates[q]);
        EXPECT_EQ(sq["tradingDays"], days[q]);
        EXPECT_EQ(sq["weeks"], weeks[q]);
        const double s = json["hv20"].get<double>() / 100 / std::sqrt(245.0) * std::sqrt(days[q]);
        EXPECT_NEAR(sq["oneSigma"][0].get<double>(), close * std::exp(-s), close * 1e-14);
        EXPECT_NEAR(sq["twoSigma"][1].get<double>(), close * std::exp(2 * s), close * 1e-14);
        ASSERT_EQ(sq["strikes"].size(), 6u);
        for (std::size_t b = 0; b < 6; ++b) {
            const nlohmann::json& strike = sq["strikes"][b];
            EXPECT_EQ(strike["band"], panel::control_design(panel::kBandCaptionLabels[b]).text);
            EXPECT_EQ(strike["strike"], strikes[b]);
            EXPECT_EQ(strike["side"], b < 3 ? "call" : "put");
            EXPECT_EQ(strike["touch"].get<double>(), 2 * strike["settleBeyond"].get<double>());
            // 300 weeks of the sample, none unpriced.
            EXPECT_EQ(strike["historyWindows"], 300 - weeks[q]);
            for (const char* key : {"touch", "historyTouch", "historySettleBeyond", "estimate"}) {
                EXPECT_GE(strike[key].get<double>(), 0) << key;
                EXPECT_LE(strike[key].get<double>(), 1) << key;
            }
            EXPECT_LE(strike["historySettleBeyond"].get<double>(), strike["historyTouch"].get<double>());
            // The further SQ day, the likelier the touch.
            if (q > 0) {
                EXPECT_GT(strike["touch"].get<double>(),
                          json["sq"][q - 1]["strikes"][b]["touch"].get<double>());
            }
        }
    }

    // The weekly SQ days after Sunday 12-13: Fridays 12-18 and 12-25; Friday
    // 1/1 is closed and so is 12/31, so its SQ day is Wednesday 12-30; Friday
    // 01-08 is the current month's SQ day too, with the same odds.
    const nlohmann::json& weekly = json["weekly"];
    ASSERT_EQ(weekly.size(), 4u);
    const char* const weekly_dates[] = {"2026/12/18", "2026/12/25", "2026/12/30", "2027/01/08"};
    const int weekly_days[] = {5, 10, 13, 18};
    for (std::size_t w = 0; w < 4; ++w) {
        const nlohmann::json& sq = weekly[w];
        EXPECT_EQ(sq["date"], weekly_dates[w]);
        EXPECT_EQ(sq["tradingDays"], weekly_days[w]);
        EXPECT_EQ(sq["weeks"], (weekly_days[w] + 4) / 5);
        ASSERT_EQ(sq["strikes"].size(), 6u);
        for (std::size_t b = 0; b < 6; ++b) {
            std::vector<std::string> keys, monthly_keys;
            for (const auto& [key, value] : sq["strikes"][b].items()) keys.push_back(key);
            for (const auto& [key, value] : json["sq"][0]["strikes"][b].items()) monthly_keys.push_back(key);
            EXPECT_EQ(keys, monthly_keys);
            EXPECT_EQ(sq["strikes"][b]["historyWindows"], 300 - (weekly_days[w] + 4) / 5);
            EXPECT_TRUE(sq["strikes"][b]["estimate"].is_number());
        }
    }
    EXPECT_EQ(weekly[3], json["sq"][0]);

    // The tool prints the report of the library, to the last digit.
    PriceStore store;
    EXPECT_EQ(run.out,
              texttool::render_risk_json(startup::load_risk_report(store, kSample, 2026y / December / 13d)));
}

TEST(RiskTextTool, TableOnTheSampleData) {
    const testsupport::ProgramRun run = run_risk({"--risk"});
    ASSERT_EQ(run.status, 0) << testsupport::ending(run) << run.err;
    EXPECT_THAT(run.out, testing::StartsWith("日経平均  2026/12/11 終値 39520.10  HV20 "));
    EXPECT_THAT(run.out, testing::HasSubstr("\n当限SQ 2027/01/08  残り営業日 18 (4週)  1σ "));
    EXPECT_THAT(run.out, testing::HasSubstr("\n翌々限月SQ 2027/03/12  残り営業日 60 (12週)  1σ "));
    // The weekly SQ days follow under their own heading.
    EXPECT_THAT(run.out, testing::HasSubstr(std::string("288\n\n") + odds::kWeeklySqHeading +
                                            "\n\n週次SQ 2026/12/18  残り営業日 5 (1週)  1σ "));
    EXPECT_THAT(run.out, testing::HasSubstr("\n週次SQ 2026/12/30  残り営業日 13 (3週)  1σ "));
    EXPECT_THAT(run.out, testing::ContainsRegex("\n   15%上  コール 45500 +[0-9]+\\.[0-9]% "));
    EXPECT_THAT(run.out, testing::ContainsRegex("\n   20%下  プット 31500( +[0-9]+\\.[0-9]%){5} +288\n"));
    EXPECT_THAT(run.out, testing::EndsWith(std::string(odds::kRiskNote) + "\n"));
}

TEST(RiskTextTool, FailuresAreThePanelsAndUsageIsChecked) {
    const testsupport::TempFolder empty;
    testsupport::ProgramRun run = run_risk({"--risk", "--json"}, empty.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "./driver: ファイルが見つかりません\n");

    run = run_risk({"--risk", "--recalc", "30000"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, testing::HasSubstr("--risk does not go with --recalc"));
}

}  // namespace
