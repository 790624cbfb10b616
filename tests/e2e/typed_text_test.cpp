// Whatever is typed into the base price box, a click of 手動算出 gives a
// sound panel, the zero panel, or the too-large message with every control
// as it was; option225-text's --recalc gives the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "panel/option_panel.h"
#include "panel/typed_price.h"
#include "tests/e2e/folder_snapshot.h"
#include "tests/support/panel_folder.h"
#include "tests/support/program_run.h"

namespace {

using namespace std::chrono;
using panel::PanelState;
using panel::RecalcResult;

enum class Outcome { Panel, ZeroPanel, TooLarge };

void PrintTo(Outcome outcome, std::ostream* out) {
    *out << (outcome == Outcome::Panel ? "Panel" : outcome == Outcome::ZeroPanel ? "ZeroPanel" : "TooLarge");
}

struct Typed {
    std::string text;
    Outcome outcome;
};

const std::vector<Typed>& hostile_texts() {
    using enum Outcome;
    static const std::vector<Typed> texts = {
        {"", ZeroPanel},
        {" ", ZeroPanel},
        {"　", ZeroPanel},
        {std::string(100000, '9'), TooLarge},
        {std::string(38, '9'), TooLarge},  // a float, but its bands leave the integers
        {"0." + std::string(5000, '0') + "1", Panel},
        {"1" + std::string(4000, '0') + "e-4000", Panel},
        {"\t28698\t", Panel},
        {"28698\n", ZeroPanel},
        {"286\x01"
         "98",
         ZeroPanel},
        {"\x1b[31m28698", ZeroPanel},
        {"\x7f", ZeroPanel},
        {"\xff", ZeroPanel},
        {"28698\xc3", ZeroPanel},
        {"\xe3\x80", ZeroPanel},  // a cut ideographic space
        {"\xed\xa0\x80"
         "1",
         ZeroPanel},                      // a surrogate
        {"\xc0\xb2\xc0\xb8", ZeroPanel},  // "28" in overlong forms
        {"1e39", TooLarge},
        {"-1e39", TooLarge},
        {"1e38", TooLarge},
        {"3.4028235e38", TooLarge},
        {"1e999999999999999999", TooLarge},
        {"1e-50", Panel},
        {"1e-999999999999999999", Panel},
        {"1e", ZeroPanel},
        {"1e+", ZeroPanel},
        {"e5", ZeroPanel},
        {"-0", Panel},
        {"+0", Panel},
        {"－０", Panel},
        {"2147483647", TooLarge},
        {"-2147483648", TooLarge},
        {"1867377000", Panel},  // the last floats whose 15 % band fits a 32-bit integer
        {"1867377100", TooLarge},
        {"２８，６９８．２６", Panel},
        {"28,698.26", Panel},
        {"1,234,567", Panel},
        {"１ｅ３", Panel},
        {"2,8698", ZeroPanel},
        {"28698,", ZeroPanel},
        {",28698", ZeroPanel},
        {"28,,698", ZeroPanel},
        {"28,698,0", ZeroPanel},
        {"1.000,5", ZeroPanel},
        {"1,000e3,0", ZeroPanel},
        {"28 698", ZeroPanel},
        {"28698円", ZeroPanel},
        {"−500", ZeroPanel},  // the minus sign, not the hyphen-minus
        {"٣", ZeroPanel},
        {"inf", ZeroPanel},
        {"nan", ZeroPanel},
        {"0x1p4", ZeroPanel},
        {"+", ZeroPanel},
        {"-", ZeroPanel},
        {".", ZeroPanel},
        {"1.2.3", ZeroPanel},
        {"--1", ZeroPanel},
        {"--json", ZeroPanel},
        {std::string("28") + '\0' + "698", ZeroPanel},  // in the box only: a command line cannot hold it
    };
    return texts;
}

// Raw bytes and strings of the pieces a price is made of, from a fixed seed.
std::vector<std::string> random_texts(std::size_t count) {
    static const std::vector<std::string> pieces = {"0",  "1",  "2",  "5",  "9",    "０",   "８",  ",",
                                                    "，", ".",  "．", "e",  "E",    "ｅ",   "+",   "-",
                                                    "－", "＋", " ",  "　", "\xff", "\x01", "\xc3"};
    std::mt19937 random(225);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
        std::string text;
        const std::size_t length = random() % 25;
        for (std::size_t k = 0; k < length; ++k) {
            if (i % 2 == 0)
                text.push_back(static_cast<char>(random() % 256));
            else
                text += pieces[random() % pieces.size()];
        }
        texts.push_back(text);
    }
    return texts;
}

// The text with its bytes outside printable ASCII as \xHH, for messages.
std::string shown(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 60)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(c);
        } else {
            static const char* const hex = "0123456789ABCDEF";
            out += std::string("\\x") + hex[byte >> 4] + hex[byte & 0xF];
        }
    }
    return text.size() > 60 ? out + "... (" + std::to_string(text.size()) + " bytes)" : out;
}

// "0" or a minus sign and digits without a leading zero.
std::optional<long long> integer_text(const std::string& text) {
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return std::nullopt;
    if (text[digits] == '0' && text != "0") return std::nullopt;
    return std::stoll(text);
}

// A good working folder and its panel as started, the same for every test.
const std::filesystem::path& good_folder() {
    static const testsupport::PanelFolder folder({testsupport::bar(28698.26f)},
                                                 testsupport::rising_weeks(40));
    return folder.folder.path;
}

const PanelState& started() {
    static const PanelState state = [] {
        marketdata::PriceStore store;
        return panel::run_startup(store, good_folder(), 2024y / March / 5d);
    }();
    return state;
}

// The controls whose state differs, with their texts, for messages; empty
// when the panels are equal.
std::string differences(const PanelState& actual, const PanelState& expected) {
    std::string text;
    for (const auto& [name, control] : actual.controls)
        if (!(control == expected[name]))
            text += name + ": \"" + control.text + "\" where \"" + expected[name].text + "\" was expected\n";
    return text;
}

// The controls a click rewrites.
const std::vector<std::string> kBandPrices = {"Label2(0)", "Label2(1)", "Label2(2)", "Text1",
                                              "Label2(4)", "Label2(5)", "Label2(6)"};
const std::vector<std::string> kStrikes = {"Label3(0)", "Label3(1)", "Label3(2)",
                                           "Label3(4)", "Label3(5)", "Label3(6)"};
const std::vector<std::string> kWidths = {"Label5(0)", "Label5(1)", "Label5(2)"};

// A panel a Done click left: integer texts in the band rows and the widths,
// strikes on the 250-yen grid with the right side word near their band, the
// two marks of a manual price, and nothing else touched.
void expect_sound_panel(const PanelState& after) {
    std::vector<long long> prices;
    for (const std::string& name : kBandPrices) {
        const std::optional<long long> price = integer_text(after[name].text);
        ASSERT_TRUE(price) << name << " \"" << after[name].text << "\"";
        prices.push_back(*price);
    }
    // Above the base price for a positive one, below it for a negative one.
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()) ||
                std::is_sorted(prices.rbegin(), prices.rend()))
        << testing::PrintToString(prices);

    for (std::size_t i = 0; i < kStrikes.size(); ++i) {
        const std::string side = i < 3 ? "コール    " : "プット    ";
        const std::string& caption = after[kStrikes[i]].text;
        ASSERT_TRUE(caption.starts_with(side)) << kStrikes[i] << " \"" << caption << "\"";
        const std::optional<long long> strike = integer_text(caption.substr(side.size()));
        ASSERT_TRUE(strike) << kStrikes[i] << " \"" << caption << "\"";
        EXPECT_EQ(*strike % 250, 0) << kStrikes[i] << " \"" << caption << "\"";
        // The band price rounds its product one way and the strike another;
        // a strike may lie two steps off a negative band.
        const long long price = prices[i < 3 ? i : i + 1];
        EXPECT_LE(std::llabs(*strike - price), 501)
            << kStrikes[i] << " \"" << caption << "\" beside " << price;
    }

    long long previous = 0;
    for (const std::string& name : kWidths) {
        const std::string& text = after[name].text;
        ASSERT_TRUE(text.ends_with("円")) << name << " \"" << text << "\"";
        const std::optional<long long> width =
            integer_text(text.substr(0, text.size() - std::string("円").size()));
        ASSERT_TRUE(width) << name << " \"" << text << "\"";
        EXPECT_GE(std::llabs(*width), previous) << name;
        EXPECT_GE(*width * prices[3], 0) << name << " has another sign than the base price";
        previous = std::llabs(*width);
    }

    PanelState expected = started();
    for (const auto& names : {kBandPrices, kStrikes, kWidths})
        for (const std::string& name : names) expected[name].text = after[name].text;
    expected["Label2(3)"].text = "手動算出値";
    expected["Label2(3)"].back = panel::kManualMarkBack;
    expected["Label4(0)"].text = "手動算出値から起算して";
    expected["Label4(0)"].back = panel::kManualMarkBack;
    EXPECT_EQ(differences(after, expected), "");
}

struct Click {
    RecalcResult result;
    PanelState state;
};

// Types `text` into the started panel, clicks 手動算出 and checks what the
// click left: too large leaves every control as typed, a text that is no
// number gives exactly the zero panel, a number a sound panel.
Click click(const std::string& text) {
    PanelState state = started();
    state["Text1"].text = text;
    const PanelState typed = state;
    const RecalcResult result = panel::command1_click(state);
    if (result == RecalcResult::TooLarge) {
        EXPECT_EQ(differences(state, typed), "");
        return {result, state};
    }
    expect_sound_panel(state);
    static const PanelState zero = [] {
        PanelState zero_typed = started();
        zero_typed["Text1"].text = "0";
        panel::command1_click(zero_typed);
        return zero_typed;
    }();
    if (panel::read_typed_price(text).kind == panel::TypedPrice::NotNumeric) {
        EXPECT_EQ(differences(state, zero), "");
    }
    return {result, state};
}

Outcome outcome_of(const std::string& text, const Click& done) {
    if (done.result == RecalcResult::TooLarge) return Outcome::TooLarge;
    return panel::read_typed_price(text).kind == panel::TypedPrice::NotNumeric ? Outcome::ZeroPanel
                                                                               : Outcome::Panel;
}

TEST(TypedText, TheZeroPanelIsThatOfBasePriceZero) {
    const Click zero = click("abc");
    EXPECT_EQ(zero.state["Text1"].text, "0");
    for (const char* name : {"Label2(0)", "Label2(1)", "Label2(2)", "Label2(4)", "Label2(5)", "Label2(6)"})
        EXPECT_EQ(zero.state[name].text, "0") << name;
    const char* const strikes[] = {"コール    0",    "コール    250",  "コール    250",
                                   "プット    -250", "プット    -250", "プット    0"};
    for (std::size_t i = 0; i < kStrikes.size(); ++i) EXPECT_EQ(zero.state[kStrikes[i]].text, strikes[i]);
    for (const std::string& name : kWidths) EXPECT_EQ(zero.state[name].text, "0円");
}

TEST(TypedText, HostileTextsGiveTheirOutcome) {
    for (const Typed& typed : hostile_texts()) {
        SCOPED_TRACE("typed \"" + shown(typed.text) + "\"");
        EXPECT_EQ(outcome_of(typed.text, click(typed.text)), typed.outcome);
    }
}

TEST(TypedText, RandomTextsGiveAPanelTheZeroPanelOrChangeNothing) {
    std::map<Outcome, int> seen;
    for (const std::string& text : random_texts(6000)) {
        SCOPED_TRACE("typed \"" + shown(text) + "\"");
        ++seen[outcome_of(text, click(text))];
        if (HasFailure()) return;
    }
    // Each outcome is reached, so none of them is checked in vain.
    for (const Outcome outcome : {Outcome::Panel, Outcome::ZeroPanel, Outcome::TooLarge})
        EXPECT_GT(seen[outcome], 0) << testing::PrintToString(outcome);
}

TEST(TypedText, TheTextToolGivesWhatTheClickGives) {
    std::vector<std::string> texts;
    for (const Typed& typed : hostile_texts())
        if (typed.text.find('\0') == std::string::npos) texts.push_back(typed.text);
    for (std::string text : random_texts(300)) {
        std::erase(text, '\0');
        texts.push_back(text);
    }

    const std::filesystem::path& folder = good_folder();
    e2e::age(folder);
    const e2e::FolderSnapshot before = e2e::snapshot(folder);
    for (const std::string& text : texts) {
        SCOPED_TRACE("typed \"" + shown(text) + "\"");
        const Click done = click(text);
        const testsupport::ProgramRun run = testsupport::run_program(
            {.program = OPTION225_TEXT, .arguments = {"--json", "--recalc", text}, .folder = folder});
        if (done.result == RecalcResult::TooLarge) {
            EXPECT_EQ(run.status, 2) << testsupport::ending(run);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, std::string(panel::kTooLargeMessage) + "\n");
        } else {
            EXPECT_EQ(run.status, 0) << testsupport::ending(run) << "\n" << run.err;
            EXPECT_EQ(run.err, "（2021/01/14 までのデータです：最新ではありません）\n");  // of 2024-03-05
            EXPECT_EQ(nlohmann::json::parse(run.out, nullptr, false),
                      nlohmann::json::parse(panel::render_json(done.state)));
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(e2e::differences(before, e2e::snapshot(folder)), "");
}

}  // namespace
