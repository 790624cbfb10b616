#include "marketdata/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <cstring>

namespace marketdata {

void fail(const std::string& path, const std::string& what) { throw DataError(path + ": " + what); }

namespace {

struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::string read_whole_file(const std::string& path) {
    // Non-blocking, so that a pipe in place of a file cannot hold the open.
    FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) fail(path, "ファイルが見つかりません");
        fail(path, std::string("ファイルを開けません (") + std::strerror(errno) + ")");
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) fail(path, "通常のファイルではありません");
    std::string content(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) content.resize(content.size() + 4096);
        const ssize_t got = ::read(file.fd, content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            fail(path, std::string("読み込めません (") + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
}

std::string TextItemReader::next() {
    const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
    const auto is_line_end = [](char c) { return c == '\n' || c == '\r'; };
    while (position < text.size() && is_blank(text[position])) ++position;

    std::string item;
    if (position < text.size() && text[position] == '"') {
        const std::size_t close = text.find('"', position + 1);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        item.assign(text.substr(position + 1, end - position - 1));
        position = close == std::string_view::npos ? text.size() : close + 1;
        // Whatever follows the closing quote up to the delimiter is dropped.
        while (position < text.size() && text[position] != ',' && !is_line_end(text[position])) ++position;
    } else {
        const std::size_t start = position;
        while (position < text.size() && text[position] != ',' && !is_line_end(text[position])) ++position;
        item.assign(text.substr(start, position - start));
    }

    if (position < text.size()) {
        if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') ++position;
        ++position;  // the comma or the line end
    }
    return item;
}

std::string_view trim_blanks(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

std::optional<double> parse_plain_number(std::string_view item) {
    item = trim_blanks(item);

    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < item.size() && item[i] >= '0' && item[i] <= '9') ++i;
        return i - start;
    };
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
    std::size_t mantissa_digits = digits();
    if (i < item.size() && item[i] == '.') {
        ++i;
        mantissa_digits += digits();
    }
    if (mantissa_digits == 0) return std::nullopt;
    if (i < item.size() && (item[i] == 'e' || item[i] == 'E')) {
        ++i;
        if (i < item.size() && (item[i] == '+' || item[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != item.size()) return std::nullopt;
    // The "C" locale's decimal point whatever the process locale is; an
    // overflow reads as an infinity, which the 32-bit store then refuses.
    static const locale_t c_locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string copy(item);
    return ::strtod_l(copy.c_str(), nullptr, c_locale);
}

}  // namespace marketdata
