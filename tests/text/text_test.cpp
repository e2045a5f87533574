// The text chores: UTF-8 read as a browser reads it, written back, cut to a
// JavaScript string's length, and written as a JSON string.
#include "text/json.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character of `bytes`, as decodeAt reads them one after the other.
std::vector<text::Decoded> decodeAll(const std::string& bytes) {
    // Each step moves on by the byte length decodeAt reports for the character it read, so the
    // walk ends only while that length is at least one.
    std::vector<text::Decoded> out;
    for (std::size_t at = 0; at < bytes.size();) {
        out.push_back(text::decodeAt(bytes, at));
        at += out.back().length;
    }
    return out;
}

constexpr char32_t bad = text::replacement;

TEST(Utf8, DecodesAsABrowserDoes) {
    // A truncated sequence whose bytes are valid so far becomes one replacement covering all of
    // them ("\xE2\x82" then "z" gives one bad of length 2, then 'z'). Bytes that can never begin a
    // valid sequence (an overlong form, a surrogate, past U+10FFFF, FF or FE) give one replacement
    // per byte.
    const struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> codes;
        // The byte count decodeAt consumed for each character, in order.
        std::vector<std::size_t> lengths;
    } cases[] = {
        {"ascii and a control", "a\n\x7f", {'a', '\n', 0x7F}, {1, 1, 1}},
        {"two, three and four bytes", "é€😀", {0xE9, 0x20AC, 0x1F600}, {2, 3, 4}},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}},
        {"a stray continuation byte", "\x80z", {bad, 'z'}, {1, 1}},
        {"a sequence cut short, then a letter", "\xE2\x82z", {bad, 'z'}, {2, 1}},
        {"a sequence cut short at the end", "\xF0\x9F\x98", {bad}, {3}},
        {"an overlong slash", "\xC0\xAF", {bad, bad}, {1, 1}},
        {"an overlong three-byte form", "\xE0\x80\x80", {bad, bad, bad}, {1, 1, 1}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}, {1, 1, 1}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}, {1, 1, 1, 1}},
        {"no lead byte", "\xFF\xFE", {bad, bad}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> codes;
        std::vector<std::size_t> lengths;
        for (const text::Decoded& d : decodeAll(c.bytes)) {
            codes.push_back(d.code);
            lengths.push_back(d.length);
        }
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST(Utf8, EncodesWhatItDecodes) {
    // The points on each side of an encoding-length boundary (0x7F/0x80, 0x7FF/0x800,
    // 0xFFFF/0x10000), plus U+0000, U+FFFD and the last code point.
    for (const char32_t code :
         {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
          char32_t{0xFFFD}, char32_t{0xFFFF}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string bytes;
        text::appendUtf8(bytes, code);
        const text::Decoded back = text::decodeAt(bytes, 0);
        EXPECT_EQ(back.code, code);
        // Checks that appendUtf8 wrote exactly one character and nothing after it.
        EXPECT_EQ(back.length, bytes.size());
    }
}

// Cut to a JavaScript string's length: between two characters, an emoji two
// units, a malformed sequence one unit for each replacement character.
TEST(Utf8, CutToUtf16Units) {
    const std::string x254(254, 'x');
    // Worked counts: 253 x plus an emoji is 253+2 = 255 units and fits, while 254 x plus an emoji
    // would be 256, so the emoji is dropped whole. 250 x, one replacement for "\xE2\x82" and then
    // "abcd" make 255 units, so "ef" is cut.
    const struct Case {
        std::string bytes;
        std::size_t units;
        std::string kept;
    } cases[] = {
        {std::string(300, 'x'), 255, std::string(255, 'x')},
        {std::string(255, 'x'), 255, std::string(255, 'x')},
        {x254 + "éy", 255, x254 + "é"},
        {std::string(253, 'x') + "😀y", 255, std::string(253, 'x') + "😀"},
        {x254 + "😀", 255, x254}, // no half emoji
        {x254 + "\x80" + "é", 255, x254 + "\x80"},
        // One replacement character for the cut-short "€", kept whole.
        {std::string(250, 'x') + "\xE2\x82" + "abcdef", 255,
         std::string(250, 'x') + "\xE2\x82" + "abcd"},
        {"\xE2\x82", 0, ""},
        {"", 5, ""},
        {"a\tb", 2, "a\t"},
    };
    for (const Case& c : cases) {
        // The bytes may not print, so the trace gives their size instead.
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(text::cutToUtf16(c.bytes, c.units), c.kept);
    }
}

TEST(Json, StringEscapes) {
    const struct Case {
        std::string value;
        std::string json;
    } cases[] = {
        {"", "\"\""},
        {"Mémoires « 1 »", "\"Mémoires « 1 »\""},
        {"a\"b\\c/d", "\"a\\\"b\\\\c/d\""},
        {std::string("\0\n\x1f\x7f", 4), "\"\\u0000\\u000a\\u001f\x7f\""},
        {"😀", "\"😀\""},
        {"\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
        {"a\x80"
         "b\xE2\x82",
         "\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::jsonString(c.value), c.json) << c.value;
    }
}

} // namespace
