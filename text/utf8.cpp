/*
 * Reads and writes UTF-8 one character at a time. decodeAt classifies the lead byte, narrows the
 * allowed range of the second byte, and then accepts any continuation bytes. appendUtf8 encodes a
 * code point again, and cutToUtf16 steps through decodeAt's results, totalling UTF-16 units until
 * the limit would be passed.
 */
#include "text/utf8.h"

namespace text {

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

} // namespace

Decoded decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t needed = 0;
    char32_t code = 0;
    // The second byte's range rules out overlong forms, surrogates and code
    // points beyond U+10FFFF; the bytes after it are any continuation byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        needed = 1;
        code = lead & 0x1F;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        needed = 2;
        code = lead & 0x0F;
        // After E0 the second byte must be A0..BF, which keeps the value at U+0800 or above. After
        // ED it must be 80..9F, which keeps the value below the surrogates at U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        needed = 3;
        code = lead & 0x07;
        // After F0 the second byte must be 90..BF, which reaches U+10000 at least. After F4 only
        // 80..8F is allowed, which caps the value at U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {replacement, 1}; // a continuation byte alone, or no lead byte at all
    }
    std::size_t length = 1;
    while (length <= needed) {
        // A sequence cut off by the end of the text counts as one replacement character that
        // covers every byte read so far.
        if (at + length >= text.size()) {
            return {replacement, length};
        }
        const auto byte = static_cast<unsigned char>(text[at + length]);
        // The rejected byte is not counted in `length`, so the next call starts at it. For
        // example, E2 41 reads as U+FFFD of length 1, followed by 'A'.
        if (!inRange(byte, low, high)) {
            return {replacement, length};
        }
        code = (code << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    return {code, length};
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string cutToUtf16(std::string_view text, std::size_t units) {
    std::size_t kept = 0;
    std::size_t used = 0;
    while (kept < text.size()) {
        const Decoded next = decodeAt(text, kept);
        const auto width = static_cast<std::size_t>(utf16Length(next.code));
        // The loop stops before any character that would go past the limit. For example, with
        // units 3, "a" then U+1F600 then "b" keeps the first two (1 + 2 units) and stops at "b".
        if (used + width > units) {
            break;
        }
        used += width;
        kept += next.length;
    }
    return std::string(text.substr(0, kept));
}

} // namespace text
