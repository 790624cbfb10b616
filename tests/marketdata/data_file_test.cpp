/*
 * Checks the reading of data files against bytes written to temporary folders: text split into
 * items of bounded length, and whole files or their starts. Number parsing needs no file and is
 * held against a table and, bit for bit, against strtod. Refusals, but for that of a folder, are
 * compared by their full message with the path in it, so a change of wording in the reader has to
 * be made here too.
 */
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
#include "tests/support/error_message.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace marketdata;

using Items = std::vector<std::string>;

// Every item of `text`, read from a file.
Items items(std::string_view text, Utf8Mark mark = Utf8Mark::kRead) {
    const testsupport::TempFolder folder;
    const std::string path = folder.prefix() + "items";
    marketdata::write_file(path, text);
    // SIZE_MAX sets no bound on the number of items, so the file is read to its end.
    return read_text_items(path, SIZE_MAX, mark);
}

TEST(ReadTextItems, ItemsEndAtCommasAndLineEnds) {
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

TEST(ReadTextItems, LineEndsSplitByTheBufferAndTheByteOrderMark) {
    // A CR falls on the last byte of some buffer fill, whatever its size.
    std::string lines;
    // Lines of three bytes drift against a buffer whose size is no multiple of three. With 4096
    // bytes, say, the first fill ends on a 1, the second on a CR and the third on an LF. A reader
    // that forgot the CR between fills would take the LF for another line end and return extra
    // empty items.
    for (int i = 0; i < 100000; ++i) lines += "1\r\n";
    EXPECT_EQ(items(lines), Items(100000, "1"));

    const std::string marked = "\xEF\xBB\xBF \"/da,ta/\"";
    // With the mark skipped, the blank after it counts as leading and the quote opens the item, so
    // the comma stays inside. With the mark read as text, the item has already begun when the
    // quote comes, and the comma splits it in two.
    EXPECT_EQ(items(marked, Utf8Mark::kSkipped), Items{"/da,ta/"});
    EXPECT_EQ(items(marked), (Items{"\xEF\xBB\xBF \"/da", "ta/\""}));
    EXPECT_EQ(items("\xEF\xBB", Utf8Mark::kSkipped), Items{"\xEF\xBB"});  // no whole mark
}

TEST(ReadTextItems, StopsAtTheItemsAskedFor) {
    const testsupport::TempFolder folder;
    const std::string path = folder.prefix() + "items";
    // Ten thousand zero bytes past the third item: one item longer than the bound.
    marketdata::write_file(path, "1/1,2/11\n3/20\n" + std::string(10000, '\0'));
    // Up to three items, reading stops before the long one and must not fail on it. Only asking
    // for a fourth meets the bound.
    EXPECT_EQ(read_text_items(path, 0), Items{});
    EXPECT_EQ(read_text_items(path, 2), (Items{"1/1", "2/11"}));
    EXPECT_EQ(read_text_items(path, 3), (Items{"1/1", "2/11", "3/20"}));
    // The excerpt shows ten zero bytes, each written as four characters: 40 in all, as long as the
    // run of 40 sevens in the next test.
    EXPECT_EQ(testsupport::error_message_of<DataError>([&] { read_text_items(path, 4); }),
              path +
                  ": 4 番目の項目 \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00…\" が 4096 "
                  "バイトを超えています");
}

TEST(ReadTextItems, AnItemPastTheBoundIsAnError) {
    const std::string sevens = std::string(40, '7') + "…";  // the excerpt of a long run of 7s
    // The bound applies to the bytes an item takes up in the file, not to the text returned. 4094
    // sevens and two quotes make 4096 and pass; 4095 and two quotes make 4097 and fail, though the
    // text alone would fit. An empty second member means that no error is expected.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(4096, '7'), ""},  // at the bound
        {"\"" + std::string(4094, '7') + "\",1", ""},
        {"1\n" + std::string(4097, '7'), "2 番目の項目 \"" + sevens + "\""},
        {"\"" + std::string(4095, '7') + "\"", "1 番目の項目 \"" + sevens + "\""},  // the quotes count
        {"\"7\"" + std::string(4094, ' '), "1 番目の項目 \"7\""},                   // and what follows them
        {std::string(4097, ' ') + "7", "1 番目の項目 \"\""},                        // and leading blanks
    };
    for (const auto& [text, item] : cases) {
        const testsupport::TempFolder folder;
        const std::string path = folder.prefix() + "items";
        marketdata::write_file(path, text);
        if (item.empty()) {
            // Two items are asked for because one case has its long item in second place; with
            // one, the reader would stop before it.
            EXPECT_NO_THROW(read_text_items(path, 2)) << text.size();
        } else {
            EXPECT_EQ(testsupport::error_message_of<DataError>([&] { read_text_items(path, 2); }),
                      path + ": " + item + " が 4096 バイトを超えています")
                << text.size();
        }
    }
}

TEST(ParsePlainNumber, PlainDecimalNumbersOnly) {
    // The whole text has to be a number: the letter O in 21O114 gives nullopt, not the 21 before
    // it. Blanks around the number are allowed. Hexadecimal, inf and nan, which strtod would take,
    // are refused, and empty text is no value rather than 0.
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
    // A number too large for a double is not refused but reads as infinity, so a caller that needs
    // a finite value has to check for it.
    EXPECT_EQ(parse_plain_number("1e400"), HUGE_VAL);
    // -0.0 == 0.0 holds, so only signbit can show that the sign was kept.
    EXPECT_TRUE(std::signbit(*parse_plain_number("-0.0")));
}

// Short decimals, as prices and dates are written, take a quicker way than
// long ones and exponents; every one reads as the correctly rounded double.
TEST(ParsePlainNumber, ShortAndLongDecimalsReadLikeStrtod) {
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20261213);
    // Some of these lie around the limit of exact integers in a double, 2^53 = 9007199254740992:
    // 999999999999999 is below it and held exactly, 9999999999999999 is above it and has to be
    // rounded.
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
        // Cuts the number to between one and all of its digits, then puts the point anywhere, both
        // ends included: 12345 may become 123 and then .123, 1.23 or 123. with nothing after the
        // point. At least one digit is left, so each text must parse.
        text.resize(1 + random() % text.size());
        text.insert(random() % (text.size() + 1), ".");
        if (random() % 2 != 0) text.insert(0, "-");
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const std::optional<double> read = parse_plain_number(text);
        ASSERT_TRUE(read.has_value()) << text;
        const double expected = std::strtod(text.c_str(), nullptr);
        // Comparing bytes also tells -0.0 from 0.0, which == would take as equal.
        EXPECT_EQ(std::memcmp(&*read, &expected, sizeof expected), 0) << text << " reads as " << *read;
    }
}

TEST(ReadWholeFile, RefusesAFileOverItsLimitAndReadsTheStartOfOne) {
    testsupport::TempFolder folder;
    const std::string path = (folder.path / "bytes").string();
    marketdata::write_file(path, "abcde");
    // The limit is inclusive: five bytes pass a limit of 5 and fail one of 4. read_file_start
    // instead cuts a longer file short without an error, and returns a shorter one whole.
    EXPECT_EQ(read_whole_file(path, 5), "abcde");
    EXPECT_EQ(testsupport::error_message_of<DataError>([&] { read_whole_file(path, 4); }),
              path + ": ファイルが大きすぎます (上限 4 バイト)");
    EXPECT_EQ(read_file_start(path, 3), "abc");
    EXPECT_EQ(read_file_start(path, 8), "abcde");
    EXPECT_EQ(read_file_start(path, 0), "");
}

TEST(ReadWholeFile, ReadsBytesAndNamesAMissingFile) {
    testsupport::TempFolder folder;
    const std::string path = (folder.path / "bytes").string();
    // The length is given because a plain literal would end at the zero byte and leave only "a".
    marketdata::write_file(path, std::string("a\0b", 3));
    EXPECT_EQ(read_whole_file(path), std::string("a\0b", 3));

    const std::string missing = (folder.path / "missing").string();
    EXPECT_THAT([&] { read_whole_file(missing); },
                testing::ThrowsMessage<DataError>(testing::StrEq(missing + ": ファイルが見つかりません")));
    EXPECT_THROW(read_whole_file(folder.path.string()), DataError);  // a folder is no file

    // A named pipe with no writer would block a plain open for ever.
    const std::string pipe = (folder.path / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader has to find out what the path is without waiting for a writer; if it waited, this
    // test would hang instead of failing.
    EXPECT_THAT([&] { read_whole_file(pipe); },
                testing::ThrowsMessage<DataError>(testing::StrEq(pipe + ": 通常のファイルではありません")));
}

}  // namespace
