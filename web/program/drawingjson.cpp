/*
 * Serialises the window's static drawing data into JSON strings for the page. Colour, kind and
 * face enums become names, and each control row becomes one object. The drawing's numbers,
 * resolved colours and shortcut chords become further objects or arrays. JsonRow does the writing:
 * it opens an object on construction, separates fields with commas and closes the object on
 * destruction, so each object ends exactly where its JsonRow goes out of scope.
 */
#include "drawingjson.h"

#include "text/json.h"
#include "window/colours.h"
#include "window/drawing.h"
#include "window/pagemessages.h"
#include "window/readings.h"
#include "window/shortcuts.h"

#include <string_view>

namespace page {

// Every named colour has its own name; a value outside the enum falls back to "inherit".
const char* colourName(window::Colour colour) {
    switch (colour) {
    case window::Colour::Inherit:
        return "inherit";
    case window::Colour::BtnFace:
        return "btnface";
    case window::Colour::BtnHighlight:
        return "btnhighlight";
    case window::Colour::BtnShadow:
        return "btnshadow";
    case window::Colour::Window:
        return "window";
    case window::Colour::WindowText:
        return "windowtext";
    case window::Colour::Navy:
        return "navy";
    case window::Colour::Red:
        return "red";
    case window::Colour::Lime:
        return "lime";
    case window::Colour::Cream:
        return "cream";
    case window::Colour::White:
        return "white";
    case window::Colour::Black:
        return "black";
    }
    return "inherit";
}

namespace {

// Unknown kinds come out as "label".
const char* kindName(window::ControlKind kind) {
    switch (kind) {
    case window::ControlKind::Label:
        return "label";
    case window::ControlKind::Shape:
        return "shape";
    case window::ControlKind::Panel:
        return "panel";
    case window::ControlKind::Edit:
        return "edit";
    case window::ControlKind::Button:
        return "button";
    case window::ControlKind::SpeedButton:
        return "speedbutton";
    case window::ControlKind::ProgressBar:
        return "progressbar";
    }
    return "label";
}

// Only Sans has its own name; Comic, Default and anything else give "comic". For Default,
// controlTableJson also swaps in the default pixel height.
const char* faceName(window::Face face) {
    switch (face) {
    case window::Face::Sans:
        return "sans";
    case window::Face::Comic:
    case window::Face::Default:
        break;
    }
    return "comic";
}

// How the user acts on a control: "click" for a left click, "press" for any
// button going down (dots and the bar), "" for none.
const char* gesture(window::Handler handler) {
    switch (handler) {
    case window::Handler::None:
        return "";
    case window::Handler::Dot:
    case window::Handler::ProgressPress:
        return "press";
    case window::Handler::AddressBit:
    case window::Handler::DataBit:
    case window::Handler::Read:
    case window::Handler::Write:
    case window::Handler::TextButton:
    case window::Handler::Validate:
    case window::Handler::Blink:
        break;
    }
    // Every handler other than None, Dot and ProgressPress, including each one listed above, gets
    // "click".
    return "click";
}

// One JSON object, written field by field.
class JsonRow {
public:
    explicit JsonRow(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonRow() { out_ += '}'; }
    JsonRow(const JsonRow&) = delete;
    JsonRow& operator=(const JsonRow&) = delete;

    // The text is quoted and escaped by text::jsonString; the key is written as given.
    void field(const char* key, std::string_view text) {
        name(key);
        out_ += text::jsonString(text);
    }
    // Without this overload, a string literal would convert to bool, which is a standard
    // conversion and ranks ahead of the user-defined conversion to string_view, and would print
    // true.
    void field(const char* key, const char* text) { field(key, std::string_view(text)); }
    void field(const char* key, int number) {
        name(key);
        out_ += std::to_string(number);
    }
    void field(const char* key, bool flag) {
        name(key);
        out_ += flag ? "true" : "false";
    }

private:
    void name(const char* key) {
        // Every key but the first is preceded by a comma, so two fields give {"a":1,"b":2}.
        if (!first_) {
            out_ += ',';
        }
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\":";
    }

    std::string& out_;
    bool first_ = true;
};

} // namespace

std::string controlTableJson() {
    std::string out = "[";
    const auto table = window::controlTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        const window::ControlRow& c = table[static_cast<std::size_t>(row)];
        // The comma goes in before this row's JsonRow opens. The previous row's JsonRow has
        // already closed at the end of its iteration, giving [{...},{...}].
        if (row > 0) {
            out += ',';
        }
        JsonRow json(out);
        json.field("name", c.name);
        json.field("kind", kindName(c.kind));
        // A parent with no row in the table is written as -1.
        json.field("parent", window::rowOf(c.parent).value_or(-1));
        json.field("left", c.left);
        json.field("top", c.top);
        json.field("width", c.width);
        json.field("height", c.height);
        json.field("caption", window::startCaption(row));
        const bool byDefault = c.font.face == window::Face::Default;
        json.field("face", faceName(c.font.face));
        // Default-faced controls carry the window's default height rather than their own.
        json.field("pixelHeight", byDefault ? window::defaultFontPixelHeight : c.font.pixelHeight);
        json.field("bold", c.font.bold);
        json.field("textColour", colourName(c.font.colour));
        json.field("colour", colourName(c.colour));
        json.field("penColour", colourName(c.penColour));
        json.field("fixedSize", (c.flags & window::FixedSize) != 0);
        json.field("centred", (c.flags & window::Centred) != 0);
        json.field("transparent", (c.flags & window::Transparent) != 0);
        json.field("wordWrap", (c.flags & window::WordWrap) != 0);
        json.field("circle", (c.flags & window::Circle) != 0);
        // The line, shortcut, maxLength and progress fields appear only when they apply, so the
        // page must treat them as optional.
        if (window::isLine(c)) {
            json.field("line", true);
        }
        json.field("gesture", gesture(c.handler));
        json.field("live", window::isLiveRegion(c.name));
        if (const auto index = window::shortcutFor(row)) {
            json.field("shortcut", *index);
        }
        if (c.kind == window::ControlKind::Edit) {
            json.field("maxLength", window::answerMaxLength);
        }
        if (c.kind == window::ControlKind::ProgressBar) {
            json.field("maximum", window::progressMaximum);
            // The block width is derived from this bar's height; the other progress numbers are
            // shared by every bar.
            json.field("block", window::progressBlockWidth(c.height));
            json.field("inset", window::progressInset);
            json.field("gap", window::progressBlockGap);
        }
    }
    out += ']';
    return out;
}

// The layout's size, the window's font size and the bevels' width, in
// pixels; a finger's reach and the width under which an upright touch
// screen is told to turn, in CSS pixels of the viewport.
std::string drawingJson() {
    std::string out;
    {
        JsonRow json(out);
        json.field("layoutWidth", window::layoutWidth);
        json.field("layoutHeight", window::layoutHeight);
        json.field("fontPixelHeight", window::defaultFontPixelHeight);
        json.field("bevel", window::bevelWidth);
        json.field("touchReach", window::touchReach);
        json.field("uprightNarrowWidth", window::uprightNarrowWidth);
    }
    return out;
}

// The drawing's colours as CSS values, by the names colourName() gives, and
// the progress blocks' highlight: the classic light values the drawing was
// designed in, which a page shows on every desktop.
std::string coloursJson() {
    const window::SystemColours system = window::classicLight();
    std::string out;
    {
        JsonRow json(out);
        // Inherit is left out, so the page gets a value for every name colourName can give except
        // "inherit".
        for (const window::Colour colour :
             {window::Colour::BtnFace, window::Colour::BtnHighlight, window::Colour::BtnShadow,
              window::Colour::Window, window::Colour::WindowText, window::Colour::Navy,
              window::Colour::Red, window::Colour::Lime, window::Colour::Cream,
              window::Colour::White, window::Colour::Black}) {
            // Each colour is resolved against the classic light system colours before it is turned
            // into CSS.
            json.field(colourName(colour), window::cssColour(window::resolve(colour, system)));
        }
        json.field("highlight", window::cssColour(system.highlight));
    }
    return out;
}

// The keys of the shortcuts, by index: [{alt, shift, control, letter}].
std::string shortcutsJson() {
    std::string out = "[";
    for (const window::Shortcut& shortcut : window::shortcutTable()) {
        // Since out starts as "[", a size above one means an object is already written and needs a
        // separating comma.
        if (out.size() > 1) {
            out += ',';
        }
        JsonRow json(out);
        json.field("alt", shortcut.chord.alt);
        json.field("shift", shortcut.chord.shift);
        json.field("control", shortcut.chord.control);
        // The letter is written as a one-character JSON string.
        json.field("letter", std::string_view(&shortcut.chord.letter, 1));
    }
    out += ']';
    return out;
}

} // namespace page
