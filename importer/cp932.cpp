#include "importer/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace importer {

namespace {

struct Converter {
    iconv_t handle = ::iconv_open("UTF-8", "CP932");
    Converter() {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert CP932 to UTF-8: ") +
                                     std::strerror(errno));
    }
    ~Converter() { ::iconv_close(handle); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
};

}  // namespace

std::optional<std::string> cp932_to_utf8(std::string_view bytes) {
    const Converter converter;
    // A CP932 byte or byte pair is one character of the Basic Multilingual
    // Plane: at most three UTF-8 bytes for each input byte.
    std::string text(bytes.size() * 3, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char* out = text.data();
    std::size_t out_left = text.size();
    // The output cannot run short, so a failure is a byte sequence that is
    // no CP932 character, or one cut off at the end.
    if (::iconv(converter.handle, &in, &in_left, &out, &out_left) == static_cast<std::size_t>(-1))
        return std::nullopt;
    text.resize(text.size() - out_left);
    return text;
}

}  // namespace importer
