// Reading the data folder's files: whole-file and bounded reads, and the
// sequential text-item reader shared by `driver`, the date indexes and
// `holidays`.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace marketdata {

// A start-up failure caused by the data: its message is one line that names
// the file (and the item or record) and says what is wrong.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the one-line message "<path>: <what>".
[[noreturn]] void fail(const std::string& path, const std::string& what);

// Opens `path` read-only, reads it whole and closes it. A missing or
// unreadable file, or one that is not a regular file, raises DataError; so
// does a file of more than `max_bytes`, before anything of it is read.
std::string read_whole_file(const std::string& path, std::size_t max_bytes = SIZE_MAX);

// Reads at most the first `max_bytes` of the file at `path`, with the errors
// of read_whole_file: a fixed-length record file is read only as far as its
// records reach, whatever follows them.
std::string read_file_start(const std::string& path, std::size_t max_bytes);

// The longest item any text file of the data folder holds is a folder path;
// an item longer than this is a damaged file, and reading stops there.
inline constexpr std::size_t kMaxItemBytes = 4096;

// Whether a UTF-8 byte order mark at the start of a text file is passed over,
// as in `driver` (Notepad writes one), or read as part of the first item.
enum class Utf8Mark { kRead, kSkipped };

// Sequential text input: leading blanks are skipped; an item ends at a comma
// or at a line end (LF, CRLF or CR); an item that begins with a double quote
// runs to the closing quote and is taken without the quotes, commas included.
// A blank line yields an empty item; a line end after the last item adds
// nothing.
//
// Returns the first `count` items of the file at `path`, fewer when the file
// ends sooner. The file is read through a small buffer and no further than
// those items reach, so a damaged tail costs nothing. An item of more than
// kMaxItemBytes bytes in the file, leading blanks and quotes included, raises
// DataError naming the file and the item's number; so do the errors of
// read_whole_file.
std::vector<std::string> read_text_items(const std::string& path, std::size_t count,
                                         Utf8Mark mark = Utf8Mark::kRead);

// The text without the spaces and tabs around it. Inline: the importer
// trims every field of every row.
inline std::string_view trim_blanks(std::string_view text) {
    const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a numeric item: optional sign, digits with an optional decimal point,
// an optional exponent, surrounded by blanks. Anything else (an empty item,
// text, "inf", "nan", hexadecimal) gives nothing.
std::optional<double> parse_plain_number(std::string_view item);

}  // namespace marketdata
