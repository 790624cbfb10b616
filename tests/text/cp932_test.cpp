#include "text/cp932.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// glibc's own conversion, from which the decoder's table is written.
class Glibc {
public:
    Glibc() : handle_(::iconv_open("UTF-8", "CP932")) {}
    ~Glibc() { ::iconv_close(handle_); }
    Glibc(const Glibc&) = delete;
    Glibc& operator=(const Glibc&) = delete;

    std::optional<std::string> cp932_to_utf8(std::string bytes) {
        std::string text(bytes.size() * 3, '\0');
        char* in = bytes.data();
        std::size_t in_left = bytes.size();
        char* out = text.data();
        std::size_t out_left = text.size();
        ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(handle_, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1))
            return std::nullopt;
        text.resize(text.size() - out_left);
        return text;
    }

private:
    iconv_t handle_;
};

std::string hex(std::string_view bytes) {
    std::string text;
    for (const char byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X ", static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

// Every kind of CP932 character in UTF-8, as glibc reads it: half-width
// kana, one byte that takes three, need the most room; the vendor's
// extensions and its own forms of JIS symbols count; a byte that is no
// character, or a pair cut off, refuses the text.
TEST(Cp932, ConvertsEachKindOfCharacter) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"1004,\xc6\xaf\xb9\xb2\xcd\xb2\xb7\xdd", "1004,ﾆｯｹｲﾍｲｷﾝ"},
        {"\x87\x40\x87\x54\x87\x8a", "①Ⅰ㈱"},
        {"\x93\xfa\x8c\x6f\x95\xbd\x8b\xcf", "日経平均"},
        {"1004,\xc6\xaf\x93\xfa\x87\x40\xfb\xfc,\xed\x40\xfa\x40", "1004,ﾆｯ日①髙,纊ⅰ"},
        {"\x5c\x7e\x81\x5f\x81\x60\x81\x61\x81\x7c\x81\x91\x81\xca", "\\~＼～∥－￠￢"},
        {"", ""},
        {"abc\x80", std::nullopt},
        {"A\xa0Z", std::nullopt},
        {"\x93\xfa\x8c", std::nullopt},              // cut off inside a pair
        {"\x93\xfa\x8c\x0a\x95\xbd", std::nullopt},  // a line end after a lead byte
        {"\x81\x7f\x81\x80", std::nullopt},          // a trail byte that is none, then one that is
        {"\x85\x40", std::nullopt},                  // a lead byte of no character
    };
    Glibc glibc;
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(text::cp932_to_utf8(bytes), text) << hex(bytes);
        EXPECT_EQ(glibc.cp932_to_utf8(bytes), text) << hex(bytes);
    }
}

// The table decodes exactly as glibc does every byte and byte pair.
TEST(Cp932, DecodesEveryByteAndPairAsGlibcDoes) {
    Glibc glibc;
    for (unsigned first = 0; first < 256; ++first) {
        const std::string single(1, static_cast<char>(first));
        ASSERT_EQ(text::cp932_to_utf8(single), glibc.cp932_to_utf8(single)) << hex(single);
        for (unsigned second = 0; second < 256; ++second) {
            const std::string pair = single + static_cast<char>(second);
            ASSERT_EQ(text::cp932_to_utf8(pair), glibc.cp932_to_utf8(pair)) << hex(pair);
        }
    }
}

}  // namespace
