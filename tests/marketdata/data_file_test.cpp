#include "marketdata/data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "marketdata/data_writer.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace marketdata;

std::vector<std::string> items(std::string_view text) {
    TextItemReader reader{text};
    std::vector<std::string> out;
    while (!reader.at_end()) out.push_back(reader.next());
    return out;
}

TEST(TextItemReader, ItemsEndAtCommasAndLineEnds) {
    const std::pair<std::string_view, std::vector<std::string>> cases[] = {
        {"", {}},
        {"2/11", {"2/11"}},
        {"2/11\n", {"2/11"}},                  // a line end after the last item adds nothing
        {"1/1\r\n2/11\r\n", {"1/1", "2/11"}},  // CRLF reads like LF
        {"1/1\r2/11", {"1/1", "2/11"}},
        {"1/1,2/11\n3/20", {"1/1", "2/11", "3/20"}},
        {"1/1\n\n2/11\n", {"1/1", "", "2/11"}},          // a blank line is an empty item
        {"   210114 ,\t210115", {"210114 ", "210115"}},  // leading blanks skipped
        {"\"D:\\DATA,X\\\"\n", {"D:\\DATA,X\\"}},        // quoted items keep their commas
        {"\"02/11\",2/11", {"02/11", "2/11"}},
        {"\"a\"junk,b", {"a", "b"}},
        {"\"unclosed, item", {"unclosed, item"}},
        {"D:\\DATA,\\more", {"D:\\DATA", "\\more"}},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(items(text), expected) << text;
}

TEST(ParsePlainNumber, PlainDecimalNumbersOnly) {
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"210114", 210114.0},
        {" 210114 ", 210114.0},
        {"-5", -5.0},
        {"+7", 7.0},
        {"1.5e3", 1500.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"0", 0.0},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"21O114", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"1,000", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_plain_number(text), expected) << text;
    EXPECT_EQ(parse_plain_number("1e400"), HUGE_VAL);
    EXPECT_TRUE(std::signbit(*parse_plain_number("-0.0")));
}

// Short decimals, as prices and dates are written, take a quicker way than
// long ones and exponents; every one reads as the correctly rounded double.
TEST(ParsePlainNumber, ShortAndLongDecimalsReadLikeStrtod) {
    std::mt19937_64 random(20261213);
    std::vector<std::string> texts = {"0.1",
                                      "0.3",
                                      "-1234.56",
                                      "999999999999999",
                                      "9999999999999999",
                                      "0.000000000000001",
                                      "123456789012345.6",
                                      "1.7976931348623157e308",
                                      "4.9e-324"};
    for (int n = 0; n < 20000; ++n) {
        std::string text = std::to_string(random() % 100000000000000000ULL);
        text.resize(1 + random() % text.size());
        text.insert(random() % (text.size() + 1), ".");
        if (random() % 2 != 0) text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::optional<double> read = parse_plain_number(text);
        ASSERT_TRUE(read.has_value()) << text;
        const double expected = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text << " reads as " << *read;
    }
}

TEST(ReadWholeFile, ReadsBytesAndNamesAMissingFile) {
    testsupport::TempFolder folder;
    const std::string path = (folder.path / "bytes").string();
    marketdata::write_file(path, std::string("a\0b", 3));
    EXPECT_EQ(read_whole_file(path), std::string("a\0b", 3));

    const std::string missing = (folder.path / "missing").string();
    EXPECT_THAT([&] { read_whole_file(missing); },
                testing::ThrowsMessage<DataError>(testing::StrEq(missing + ": ファイルが見つかりません")));
    EXPECT_THROW(read_whole_file(folder.path.string()), DataError);  // a folder is no file

    // A named pipe with no writer would block a plain open for ever.
    const std::string pipe = (folder.path / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THAT([&] { read_whole_file(pipe); },
                testing::ThrowsMessage<DataError>(testing::StrEq(pipe + ": 通常のファイルではありません")));
}

}  // namespace
