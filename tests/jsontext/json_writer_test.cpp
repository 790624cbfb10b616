// The JSON writer against nlohmann::json's dump(), which the page's answers
// and the text tool's --json were written with before.
#include "jsontext/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace {

std::string string_text(std::string_view text) {
    std::string out;
    jsontext::append_string(out, text);
    return out;
}

std::string number_text(double value) {
    std::string out;
    jsontext::append_number(out, value);
    return out;
}

TEST(JsonString, EscapesAsDumpDoesAndKeepsUtf8) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view text;
        std::string_view json;
    } cases[] = {
        {"", R"("")"},
        {"28,698 円", R"("28,698 円")"},
        {R"(say "hi" \ / there)", R"("say \"hi\" \\ / there")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {"\0\x01\x0b\x1f\x7f"sv, "\"\\u0000\\u0001\\u000b\\u001f\x7f\""},
        {"日経２２５ — 𝄞 ©", R"("日経２２５ — 𝄞 ©")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(string_text(c.text), c.json) << c.text;
        EXPECT_EQ(string_text(c.text), nlohmann::json(std::string(c.text)).dump()) << c.text;
    }
}

// Bytes that are no UTF-8 (a name in Shift_JIS, a cut character) cannot go
// into JSON: each longest start of a character becomes one U+FFFD, as
// dump()'s replacing handler and a browser's decoder do, and the rest stays.
TEST(JsonString, ReplacesWhatIsNoUtf8) {
    const struct {
        std::string_view text;
        std::string_view json;
    } cases[] = {
        {"\xFF", "\"\uFFFD\""},
        {"a\xE3\x81", "\"a\uFFFD\""},  // cut short at the end
        {"\xE3\x81"
         "A",
         "\"\uFFFDA\""},  // cut short before a character
        {"\xF0\x9F\x98"
         "x",
         "\"\uFFFDx\""},                                            // three of four bytes
        {"\xF0\x80\x80\x80", "\"\uFFFD\uFFFD\uFFFD\uFFFD\""},       // overlong: no start of a character
        {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},                 // a surrogate
        {"\x83\x66\x81\x5B\x83\x5E", "\"\uFFFDf\uFFFD[\uFFFD^\""},  // データ in Shift_JIS
        {"\xC3\xA9\xC3", "\"é\uFFFD\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(string_text(c.text), c.json) << c.text;
        EXPECT_EQ(string_text(c.text), nlohmann::json(std::string(c.text))
                                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
            << c.text;
    }
}

TEST(JsonNumber, IsLaidOutAsDumpDoes) {
    const struct {
        double value;
        const char* json;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {2.0, "2.0"},
        {-24412.0, "-24412.0"},
        {24412.5, "24412.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-1.25e-7, "-1.25e-07"},
        {123456789012345.0, "123456789012345.0"},
        {1e15, "1e+15"},
        {1.5e16, "1.5e+16"},
        {1e100, "1e+100"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {0.1f, "0.10000000149011612"},
        {28698.26f, "28698.259765625"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.json);
        EXPECT_EQ(number_text(c.value), nlohmann::json(c.value).dump());
    }
}

// Doubles, and floats widened to them, over their whole range: each number
// reads back (strtod, as JSON.parse) as the same double, sign of zero too,
// and is dump()'s text but where dump()'s digits are not the shortest or
// not the nearest of the shortest.
TEST(JsonNumber, ReadsBackAsTheSameDouble) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  9007199254740993.0,
                                  -DBL_MAX,
                                  DBL_MIN,
                                  FLT_MAX,
                                  FLT_MIN,
                                  std::numeric_limits<float>::denorm_min()};
    std::mt19937_64 random(225);
    for (int i = 0; i < 50000; ++i) {
        const double any = std::bit_cast<double>(random());
        if (std::isfinite(any)) values.push_back(any);
        const float single = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(single)) values.push_back(single);
        // Prices as the data holds them: yen with two decimals, stored as
        // floats, and the doubles worked out from them.
        const float price = static_cast<float>(random() % 10000000) / 100.0f;
        values.push_back(price);
        values.push_back(price * 1.07);
        values.push_back(static_cast<double>(random() % (std::uint64_t{1} << 53)));
    }
    for (int power = -325; power <= 308; ++power)
        values.push_back(std::strtod(("1e" + std::to_string(power)).c_str(), nullptr));

    // The text with each digit a 0: where two texts differ only in their
    // digits, both are laid out alike.
    const auto shape = [](std::string text) {
        for (char& c : text)
            if (c >= '1' && c <= '9') c = '0';
        return text;
    };
    int different = 0;
    for (const double value : values) {
        const std::string text = number_text(value);
        char* end = nullptr;
        const double read = std::strtod(text.c_str(), &end);
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
        const std::string dumped = nlohmann::json(value).dump();
        if (text == dumped) continue;
        // dump()'s digits (Grisu2) may be longer, or as long but further
        // from the double, in a few cases.
        ++different;
        ASSERT_LE(text.size(), dumped.size()) << dumped;
        if (text.size() == dumped.size()) {
            ASSERT_EQ(shape(text), shape(dumped));
        } else {
            ASSERT_EQ(text.find('e') == text.npos, dumped.find('e') == dumped.npos) << dumped;
        }
    }
    EXPECT_LT(different, static_cast<int>(values.size()) / 100);
}

TEST(JsonNumber, NotAFiniteNumberIsNull) {
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(number_text(value), "null") << value;
        EXPECT_EQ(number_text(value), nlohmann::json(value).dump()) << value;
    }
}

// A small nested document in every kind of value, on one line and
// indented, is dump()'s and dump(indent)'s text of the same document.
TEST(JsonWriter, WritesDumpsLayout) {
    const nlohmann::ordered_json expected = {
        {"name", "日経\t２２５"},
        {"count", -3},
        {"largest", std::numeric_limits<std::uint64_t>::max()},
        {"smallest", std::numeric_limits<std::int64_t>::min()},
        {"price", 28698.26f},
        {"none", nullptr},
        {"empty", nlohmann::ordered_json::object()},
        {"nothing", nlohmann::ordered_json::array()},
        {"rows", {{1, 2.5, nullptr}, {{"deep", {true, false}}, {"flat", nlohmann::ordered_json::array()}}}},
    };
    for (const int indent : {-1, 0, 2, 4}) {
        jsontext::Writer out(indent);
        out.begin_object();
        out.field("name", "日経\t２２５");
        out.field("count", -3);
        out.field("largest", std::numeric_limits<std::uint64_t>::max());
        out.field("smallest", std::numeric_limits<std::int64_t>::min());
        out.field("price", 28698.26f);
        out.field("none", std::optional<float>());
        out.key("empty");
        out.begin_object();
        out.end_object();
        out.key("nothing");
        out.begin_array();
        out.end_array();
        out.key("rows");
        out.begin_array();
        out.begin_array();
        out.value(1);
        out.value(2.5);
        out.value(nullptr);
        out.end_array();
        out.begin_object();
        out.key("deep");
        out.begin_array();
        out.value(true);
        out.value(false);
        out.end_array();
        out.key("flat");
        out.begin_array();
        out.end_array();
        out.end_object();
        out.end_array();
        out.end_object();
        EXPECT_EQ(out.text, expected.dump(indent)) << indent;
    }
}

// JSON written elsewhere goes in as one value, as it was written.
TEST(JsonWriter, TakesTextWrittenElsewhereAsAValue) {
    jsontext::Writer out;
    out.begin_object();
    out.field("sampleData", true);
    out.key("panel");
    out.json("{\n  \"a\": 1\n}\n");
    out.field("title", std::optional<std::string>("x"));
    out.end_object();
    EXPECT_EQ(out.text, "{\"sampleData\":true,\"panel\":{\n  \"a\": 1\n}\n,\"title\":\"x\"}");
}

}  // namespace
