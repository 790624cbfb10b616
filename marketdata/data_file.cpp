#include "marketdata/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "numbers/numeric.h"
#include "text/utf8.h"

namespace marketdata {

void fail(const std::string& path, const std::string& what) { throw DataError(path + ": " + what); }

namespace {

// A regular file opened read-only, closed with the object.
struct RegularFile {
    int fd = -1;
    std::size_t size = 0;

    explicit RegularFile(const std::string& path) {
        // Non-blocking, so that a pipe in place of a file cannot hold the open.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR) fail(path, "ファイルが見つかりません");
            fail(path, std::string("ファイルを開けません (") + std::strerror(errno) + ")");
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);  // the destructor of an object never made does not run
            fail(path, "通常のファイルではありません");
        }
        size = static_cast<std::size_t>(status.st_size);
    }
    ~RegularFile() { ::close(fd); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
};

// Reads until `size` bytes are in `buffer` or the file ends; returns the
// bytes read.
std::size_t read_up_to(const RegularFile& file, const std::string& path, char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t got = ::read(file.fd, buffer + filled, size - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(path, std::string("読み込めません (") + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

// At most `max_bytes` from the start of the file, which may have grown since
// it was opened.
std::string read_start(const RegularFile& file, const std::string& path, std::size_t max_bytes) {
    // Room for one byte more than the file had: a short read then ends a
    // file that did not grow, without a larger copy of all of it.
    std::string content(max_bytes == 0 ? 0 : std::min(file.size, max_bytes - 1) + 1, '\0');
    std::size_t filled = read_up_to(file, path, content.data(), content.size());
    while (filled == content.size() && filled < max_bytes) {
        content.resize(std::min(content.size() + 4096, max_bytes));
        const std::size_t got = read_up_to(file, path, content.data() + filled, content.size() - filled);
        if (got == 0) break;
        filled += got;
    }
    content.resize(filled);
    return content;
}

// "64 MiB" for whole mebibytes, else the bytes.
std::string size_text(std::size_t bytes) {
    constexpr std::size_t kMebibyte = std::size_t{1} << 20;
    if (bytes >= kMebibyte && bytes % kMebibyte == 0) return std::to_string(bytes / kMebibyte) + " MiB";
    return std::to_string(bytes) + " バイト";
}

// A text file read front to back through a small buffer: 16 KiB, or room
// for the whole file and one byte more when it is smaller (the start-up's
// files are), so that no larger buffer is cleared for it.
struct BufferedText {
    const std::string& path;
    RegularFile file{path};
    std::string buffer = std::string(std::min<std::size_t>(16 * 1024, file.size + 1), '\0');
    std::size_t position = 0, filled = 0;

    // The next byte without taking it; nothing at the end of the file.
    std::optional<char> peek() {
        if (position == filled) {
            filled = read_up_to(file, path, buffer.data(), buffer.size());
            position = 0;
        }
        if (position == filled) return std::nullopt;
        return buffer[position];
    }
    void take() { ++position; }
};

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_delimiter(char c) { return c == ',' || c == '\n' || c == '\r'; }

// Item `number` of the text, or nothing at its end.
std::optional<std::string> next_item(BufferedText& text, std::size_t number) {
    if (!text.peek()) return std::nullopt;
    std::string item;
    std::size_t length = 0;  // the bytes of the item in the file
    const auto take = [&] {
        if (++length > kMaxItemBytes)
            fail(text.path, std::to_string(number) + " 番目の項目 \"" + text::printable_excerpt(item) +
                                "\" が " + std::to_string(kMaxItemBytes) + " バイトを超えています");
        text.take();
    };
    std::optional<char> c;
    while ((c = text.peek()) && is_blank(*c)) take();
    if (c == '"') {
        take();
        for (; (c = text.peek()) && *c != '"'; take()) item += *c;
        if (c) take();
        // Whatever follows the closing quote up to the delimiter is dropped.
        while ((c = text.peek()) && !is_delimiter(*c)) take();
    } else {
        for (; (c = text.peek()) && !is_delimiter(*c); take()) item += *c;
    }
    if (c) {  // the comma or the line end
        text.take();
        if (c == '\r' && text.peek() == '\n') text.take();
    }
    return item;
}

}  // namespace

std::string read_whole_file(const std::string& path, std::size_t max_bytes) {
    const RegularFile file(path);
    const auto too_large = [&] { fail(path, "ファイルが大きすぎます (上限 " + size_text(max_bytes) + ")"); };
    if (file.size > max_bytes) too_large();
    // One byte more than allowed shows a file that grew past the limit.
    std::string content = read_start(file, path, max_bytes == SIZE_MAX ? SIZE_MAX : max_bytes + 1);
    if (content.size() > max_bytes) too_large();
    return content;
}

std::string read_file_start(const std::string& path, std::size_t max_bytes) {
    return read_start(RegularFile(path), path, max_bytes);
}

std::vector<std::string> read_text_items(const std::string& path, std::size_t count, Utf8Mark mark) {
    BufferedText text{path};
    // The first fill holds the whole start of the file.
    if (mark == Utf8Mark::kSkipped && text.peek() &&
        std::string_view(text.buffer.data(), text.filled).starts_with("\xEF\xBB\xBF"))
        text.position = 3;
    std::vector<std::string> items;
    while (items.size() < count) {
        std::optional<std::string> item = next_item(text, items.size() + 1);
        if (!item) break;
        items.push_back(std::move(*item));
    }
    return items;
}

std::optional<double> parse_plain_number(std::string_view item) {
    return numbers::read_decimal(trim_blanks(item));
}

}  // namespace marketdata
