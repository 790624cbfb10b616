// Reading the data folder's files: whole-file reads and the sequential
// text-item reader shared by `driver`, the date indexes and `holidays`.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace marketdata {

// A start-up failure caused by the data: its message is one line that names
// the file (and the item or record) and says what is wrong.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Builds the one-line message "<path>: <what>".
[[noreturn]] void fail(const std::string& path, const std::string& what);

// Opens `path` read-only, reads it whole and closes it. A missing or
// unreadable file, or one that is not a regular file, raises DataError.
std::string read_whole_file(const std::string& path);

// Sequential text input: leading blanks are skipped; an item ends at a comma
// or at a line end (LF, CRLF or CR); an item that begins with a double quote
// runs to the closing quote and is taken without the quotes, commas included.
// A blank line yields an empty item; a line end after the last item adds
// nothing.
struct TextItemReader {
    std::string_view text;
    std::size_t position = 0;

    bool at_end() const { return position >= text.size(); }
    // The next item; call only while !at_end().
    std::string next();
};

// The text without the spaces and tabs around it.
std::string_view trim_blanks(std::string_view text);

// Reads a numeric item: optional sign, digits with an optional decimal point,
// an optional exponent, surrounded by blanks. Anything else (an empty item,
// text, "inf", "nan", hexadecimal) gives nothing.
std::optional<double> parse_plain_number(std::string_view item);

}  // namespace marketdata
