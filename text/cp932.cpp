#include "text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace text {

namespace {

// glibc names the Windows form CP932; emscripten's C library (musl) knows
// only its JIS X 0208 core, as SHIFT_JIS, which the prices' headers and
// folder names keep to.
#ifdef __EMSCRIPTEN__
constexpr const char* kCp932Name = "SHIFT_JIS";
#else
constexpr const char* kCp932Name = "CP932";
#endif

struct Converter {
    iconv_t handle = ::iconv_open("UTF-8", kCp932Name);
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

}  // namespace text
