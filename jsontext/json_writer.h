// JSON text written value by value, as the page and the text tool read it:
// strings, numbers and layout as nlohmann::json's dump() writes them, without
// a document held in memory, so that a core that only answers in JSON does
// not carry a JSON library.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace jsontext {

// `text` as a JSON string: quoted, `"` and `\` escaped, the control
// characters below U+0020 as \b \f \n \r \t or \u00xx, every other character
// in UTF-8 as it is. Bytes that are no valid UTF-8 become U+FFFD, one for each
// longest start of a character (as a browser decodes them), so that the text
// is always valid JSON.
void append_string(std::string& out, std::string_view text);

// `value` as a JSON number that reads back as the same double: the shortest
// digits that do, laid out as dump() lays them out ("2.0", "0.0001", "1e-05",
// "-0.0", "1e+16"); null for a value that is not a finite number, which JSON
// cannot spell.
void append_number(std::string& out, double value);

// A JSON text written in order: begin and end each object and array, give
// each member's key before its value. Commas and, with an indent, the line
// breaks and spaces of dump(indent) come by themselves.
struct Writer {
    // `indent` spaces a level; below 0 all on one line, as dump() takes it.
    explicit Writer(int indent = -1) : indent(indent) {}

    std::string text;  // written so far

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    void key(std::string_view name);

    void value(std::string_view string) {
        start_value();
        append_string(text, string);
    }
    void value(const char* string) { value(std::string_view(string)); }
    void value(double number) {
        start_value();
        append_number(text, number);
    }
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) void value(Integer number) {
        start_value();
        char digits[24];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    }
    void value(bool truth) {
        start_value();
        text += truth ? "true" : "false";
    }
    void value(std::nullptr_t) {
        start_value();
        text += "null";
    }
    template <typename T>
    void value(const std::optional<T>& maybe) {
        if (maybe)
            value(*maybe);
        else
            value(nullptr);
    }
    // JSON text written elsewhere, as one value.
    void json(std::string_view written) {
        start_value();
        text += written;
    }

    template <typename T>
    void field(std::string_view name, const T& member) {
        key(name);
        value(member);
    }

private:
    // The spaces a level, the depth, whether the container opened last has
    // no element yet, and whether a key waits for its value.
    int indent;
    int depth = 0;
    bool empty = true;
    bool keyed = false;

    void start_value();
    void open(char bracket);
    void close(char bracket);
};

}  // namespace jsontext
