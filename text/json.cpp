/*
 * Builds a quoted JSON string by decoding one UTF-8 character at a time and writing it back out,
 * so malformed input bytes come out as U+FFFD.
 */
#include "text/json.h"

#include "text/utf8.h"

namespace text {

std::string jsonString(std::string_view value) {
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    out.reserve(value.size() + 2);
    for (std::size_t at = 0; at < value.size();) {
        const Decoded next = decodeAt(value, at);
        at += next.length;
        const char32_t c = next.code;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x2028 || c == 0x2029) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += hex[(c >> shift) & 0xF];
            }
        } else {
            appendUtf8(out, c);
        }
    }
    return out + '"';
}

} // namespace text
