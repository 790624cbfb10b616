// Writes what glibc's iconv makes of every CP932 byte and byte pair as C++
// tables, from which text/cp932.cpp decodes in both builds: the vendor's
// extensions (NEC's and IBM's) are there as glibc knows them, and the web
// build links no iconv, whose C library would carry every legacy charset's
// tables into the page.
//
// A single byte that glibc calls incomplete is a lead byte; of those, the ones
// with any pair that is a character get a row of their 256 trail bytes.
//
//   write-cp932-table OUTPUT_FILE

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// What text/cp932.cpp reads as "no character": U+FFFF is a noncharacter,
// which no CP932 byte or pair gives.
constexpr char16_t kNoCharacter = 0xFFFF;

enum class Reading { kCharacter, kIncomplete, kInvalid };

struct Decoded {
    Reading reading;
    char16_t character;
};

// One byte or byte pair through glibc, to a character of the Basic
// Multilingual Plane: the only kind CP932 has.
Decoded decode(iconv_t converter, std::string bytes) {
    char32_t characters[2];
    char* in = bytes.data();
    std::size_t in_left = bytes.size();
    char* out = reinterpret_cast<char*>(characters);
    std::size_t out_left = sizeof characters;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(converter, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1)) {
        if (errno == EINVAL) return {Reading::kIncomplete, kNoCharacter};
        if (errno == EILSEQ) return {Reading::kInvalid, kNoCharacter};
        throw std::runtime_error(std::string("iconv: ") + std::strerror(errno));
    }
    if (out_left != sizeof characters - sizeof(char32_t))
        throw std::runtime_error("a CP932 sequence gave other than one character");
    const char32_t character = characters[0];
    if (character >= kNoCharacter || (character >= 0xD800 && character <= 0xDFFF))
        throw std::runtime_error("a CP932 sequence gave a character beyond the table's");
    return {Reading::kCharacter, static_cast<char16_t>(character)};
}

std::string row_text(const std::array<char16_t, 256>& row) {
    std::string text = "{";
    for (std::size_t i = 0; i < row.size(); ++i) {
        char value[8];
        std::snprintf(value, sizeof value, "0x%04X", static_cast<unsigned>(row[i]));
        text += i % 16 == 0 ? '\n' : ' ';
        text += value;
        text += ',';
    }
    return text + "},\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-cp932-table OUTPUT_FILE\n";
        return 2;
    }
    // WCHAR_T: UTF-32 in the machine's byte order, with no byte order mark.
    static_assert(sizeof(wchar_t) == sizeof(char32_t));
    const iconv_t converter = ::iconv_open("WCHAR_T", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "write-cp932-table: iconv cannot read CP932: " << std::strerror(errno) << "\n";
        return 1;
    }

    // Row 0 holds the single bytes; each lead byte with a row names it.
    std::vector<std::array<char16_t, 256>> rows(1);
    std::array<unsigned, 256> row_of_lead{};
    for (unsigned lead = 0; lead < 256; ++lead) {
        const Decoded single = decode(converter, std::string(1, static_cast<char>(lead)));
        rows[0][lead] = single.character;
        if (single.reading != Reading::kIncomplete) continue;
        std::array<char16_t, 256> trails;
        bool any = false;
        for (unsigned trail = 0; trail < 256; ++trail) {
            const Decoded pair = decode(converter, {static_cast<char>(lead), static_cast<char>(trail)});
            if (pair.reading == Reading::kIncomplete)
                throw std::runtime_error("a CP932 byte pair that is still incomplete");
            trails[trail] = pair.character;
            any = any || pair.reading == Reading::kCharacter;
        }
        if (!any) continue;
        row_of_lead[lead] = static_cast<unsigned>(rows.size());
        rows.push_back(trails);
    }
    ::iconv_close(converter);
    if (rows.size() > 256) throw std::runtime_error("more CP932 rows than a byte can number");

    std::string text =
        "// Written by write-cp932-table from glibc's CP932.\n"
        "constexpr std::uint8_t kRowOfLead[256] = {";
    for (std::size_t lead = 0; lead < row_of_lead.size(); ++lead) {
        text += lead % 16 == 0 ? '\n' : ' ';
        text += std::to_string(row_of_lead[lead]);
        text += ',';
    }
    text += "\n};\nconstexpr char16_t kCharacters[][256] = {\n";
    for (const std::array<char16_t, 256>& row : rows) text += row_text(row);
    text += "};\n";

    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) {
        std::cerr << "write-cp932-table: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
