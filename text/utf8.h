#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// The replacement character, read in place of bytes that are no UTF-8.
inline constexpr char32_t replacement = 0xFFFD;

// One character read from UTF-8: its code point and the bytes it took.
struct Decoded {
    char32_t code = 0;
    std::size_t length = 0;
};

// The character that starts at byte `at` (< text.size()). Bytes that are no
// UTF-8 read as a browser's decoder reads them: each longest start of a well
// formed sequence (or a lone byte that starts none) is one replacement
// character. Overlong forms, surrogates and code points beyond U+10FFFF are
// malformed.
Decoded decodeAt(std::string_view text, std::size_t at);

// `code` (at most U+10FFFF, no surrogate) written as UTF-8 at the end of `out`.
void appendUtf8(std::string& out, char32_t code);

// The character's length in a JavaScript string: two UTF-16 units beyond
// U+FFFF, one below.
inline int utf16Length(char32_t code) {
    return code > 0xFFFF ? 2 : 1;
}

// The longest start of `text` that a JavaScript string of at most `units`
// UTF-16 units holds once decoded, cut between two characters, never inside
// one: malformed bytes are kept as they are and count as the replacement
// characters they read as.
std::string cutToUtf16(std::string_view text, std::size_t units);

} // namespace text
