// Run at build time, under node: writes what the page must carry from the
// program before the program runs, as one JSON object for the assembly and
// the font subsetter:
//   - the page's name, its title in a learning platform, the window's
//     caption (the page's heading before the program runs), its messages for a
//     browser that cannot run it (they must show where WebAssembly, or
//     script, is missing), and its advice to turn a device held upright;
//   - the drawing's face colour, the installed page's background;
//   - the width the Sans labels are narrowed to;
//   - for each font the page ships, every character the program can draw
//     in it, so that the fonts are cut down to those.
//
// usage: pagefacts OUT.json

#include "bench/celltext.h"
#include "quiz/questiontable.h"
#include "text/json.h"
#include "text/utf8.h"
#include "window/colours.h"
#include "window/controltable.h"
#include "window/drawing.h"
#include "window/pagemessages.h"
#include "window/windowbehaviour.h"
#include "window/windowrows.h"

#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace {

using window::Face;

// The fonts the page ships: Comic Neue regular and bold, and the narrowed
// DejaVu Sans, which the page has in bold only.
enum class PageFont { Comic, ComicBold, Sans };

PageFont pageFont(const window::FontStyle& font) {
    if (font.face == Face::Sans) {
        return PageFont::Sans;
    }
    // The window's default font is Comic, regular.
    return font.face == Face::Comic && font.bold ? PageFont::ComicBold : PageFont::Comic;
}

// Code points, from UTF-8 the core writes.
void addCharacters(std::set<char32_t>& into, std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const text::Decoded next = text::decodeAt(utf8, at);
        if (next.code >= 0x20) { // line breaks and the like draw nothing
            into.insert(next.code);
        }
        at += next.length;
    }
}

// What a French or English learner may type into the answer box: Latin-1
// and the French typography keyboards and word processors produce.
std::string typedCharacters() {
    std::string typed;
    for (char32_t code = 0x20; code <= 0xFF; ++code) {
        if (code < 0x7F || code >= 0xA0) {
            text::appendUtf8(typed, code);
        }
    }
    return typed + "«»‹›‘’‚“”„…–—•œŒŸ€\u202F";
}

std::map<PageFont, std::set<char32_t>> charactersByFont() {
    std::map<PageFont, std::set<char32_t>> shown;
    const auto table = window::controlTable();
    auto fontOf = [&](int row) {
        return pageFont(table[static_cast<std::size_t>(row)].font);
    };

    // What every control shows at start.
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        addCharacters(shown[fontOf(row)], window::startCaption(row));
    }

    // What the rules show later: the questions, the result and the text
    // after it in the question label...
    const window::WindowRows rows;
    auto& question = shown[fontOf(rows.questionLbl)];
    for (int k = 1; k <= quiz::questionCount; ++k) {
        addCharacters(question, quiz::QuestionTable::row(k).text);
    }
    addCharacters(question, quiz::QuestionTable::resultPrefix);
    addCharacters(question, "0123456789.,"); // the percentage, in either separator
    addCharacters(question, quiz::QuestionTable::resultSuffix);
    addCharacters(question, quiz::QuestionTable::afterEndText);
    // ...any byte in a memory cell, the levels of the lines...
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        for (const int cell : rows.cells(chip)) {
            for (int value = 0; value < 256; ++value) {
                addCharacters(shown[fontOf(cell)],
                              bench::cellText(static_cast<bench::Byte>(value)));
            }
        }
    }
    for (const auto& levels :
         {std::span<const int>(rows.addressLevels), std::span<const int>(rows.dataLevels)}) {
        for (const int level : levels) {
            addCharacters(shown[fontOf(level)], "01");
        }
    }
    for (const int level : {rows.rwLevel, rows.dec1, rows.dec2}) {
        addCharacters(shown[fontOf(level)], "01");
    }
    // ...and whatever the learner types.
    addCharacters(shown[fontOf(rows.repEdt)], typedCharacters());
    return shown;
}

std::string message(const window::PageMessage& m) {
    return "{\"what\":" + text::jsonString(m.what) + ",\"advice\":" + text::jsonString(m.advice) +
           "}";
}

std::string facts() {
    std::string out = "{";
    out += "\"name\":" + text::jsonString(window::pageName);
    out += ",\"packageTitle\":" + text::jsonString(window::packageTitle);
    out += ",\"caption\":" + text::jsonString(window::WindowBehaviour::caption);
    out += ",\"noScript\":" + text::jsonString(window::noScriptMessage);
    out += ",\"turnDevice\":" + text::jsonString(window::turnDeviceMessage);
    out += ",\"failures\":{";
    out += "\"noWebAssembly\":" + message(window::noWebAssemblyMessage);
    out += ",\"notLoaded\":" + message(window::notLoadedMessage);
    out += ",\"stopped\":" + message(window::stoppedMessage);
    out += ",\"stoppedInPlatform\":" + message(window::stoppedInPlatformMessage);
    out += "}";
    // The lines under the window in a learning platform, which the program
    // shows: here for the page's tests.
    out += ",\"platformLines\":{";
    out += "\"notSaving\":" + text::jsonString(window::notSavingMessage);
    out += ",\"finishedAttempt\":" + text::jsonString(window::finishedAttemptMessage);
    out += ",\"preview\":" + text::jsonString(window::previewMessage);
    out += ",\"sessionRefused\":" + text::jsonString(window::sessionRefusedMessage);
    out += "}";
    // The page shows the classic light colours on every desktop.
    out += ",\"faceColour\":" + text::jsonString(window::cssColour(window::classicLight().btnFace));
    out += ",\"sansStretch\":" + std::to_string(window::sansStretchPercent);
    out += ",\"characters\":{";
    const std::map<PageFont, const char*> names{
        {PageFont::Comic, "comic"}, {PageFont::ComicBold, "comicBold"}, {PageFont::Sans, "sans"}};
    bool first = true;
    for (const auto& [font, characters] : charactersByFont()) {
        std::string text;
        for (const char32_t code : characters) {
            text::appendUtf8(text, code);
        }
        out += (first ? "" : ",") + text::jsonString(names.at(font)) + ":" + text::jsonString(text);
        first = false;
    }
    out += "}}\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: pagefacts OUT.json\n", stderr);
        return 2;
    }
    const std::string json = facts();
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr || std::fwrite(json.data(), 1, json.size(), out) != json.size() ||
        std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
