// The page's bridge to the window's rules: the control table and the
// drawing's numbers read out as JSON, a WindowView that forwards every call
// to the page's script, and the user's events handed back to
// WindowBehaviour. Nothing here decides anything; the page draws what it is
// told.

#include "quiz/gradebook.h"
#include "quiz/questionarea.h"
#include "window/colours.h"
#include "window/controltable.h"
#include "window/drawing.h"
#include "window/readings.h"
#include "window/shortcuts.h"
#include "window/windowbehaviour.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

using emscripten::val;

// Colours travel by name; colours() gives the page each name's value.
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
        break;
    }
    return "click";
}

// The control table as JSON: one array of objects, one per row, parsed by
// the page in one go rather than built from thousands of calls across the
// boundary.
class JsonRow {
public:
    explicit JsonRow(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonRow() { out_ += '}'; }
    JsonRow(const JsonRow&) = delete;
    JsonRow& operator=(const JsonRow&) = delete;

    void field(const char* key, std::string_view text) {
        name(key);
        out_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char hex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += hex[(c >> 4) & 0xf];
                out_ += hex[c & 0xf];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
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

std::string controlTableJson() {
    std::string out = "[";
    const auto table = window::controlTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        const window::ControlRow& c = table[static_cast<std::size_t>(row)];
        if (row > 0) {
            out += ',';
        }
        JsonRow json(out);
        json.field("name", c.name);
        json.field("kind", kindName(c.kind));
        json.field("parent", window::rowOf(c.parent).value_or(-1));
        json.field("left", c.left);
        json.field("top", c.top);
        json.field("width", c.width);
        json.field("height", c.height);
        json.field("caption", window::startCaption(row));
        const bool byDefault = c.font.face == window::Face::Default;
        json.field("face", faceName(c.font.face));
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
            json.field("block", window::progressBlockWidth(c.height));
            json.field("inset", window::progressInset);
            json.field("gap", window::progressBlockGap);
        }
    }
    out += ']';
    return out;
}

// The drawing's numbers that are no row's: the layout's size and the
// window's font size, in pixels.
std::string drawingJson() {
    std::string out;
    {
        JsonRow json(out);
        json.field("layoutWidth", window::layoutWidth);
        json.field("layoutHeight", window::layoutHeight);
        json.field("fontPixelHeight", window::defaultFontPixelHeight);
    }
    return out;
}

// The drawing's colours as CSS values, by the names colourName() gives, and
// the progress blocks' highlight: the classic light values the drawing was
// designed in, which a page shows on every desktop.
std::string coloursJson() {
    const window::SystemColours system = window::classicLight();
    auto css = [](window::Rgb rgb) {
        constexpr char hex[] = "0123456789abcdef";
        std::string text = "#";
        for (const int part : {rgb.red, rgb.green, rgb.blue}) {
            text += hex[(part >> 4) & 0xf];
            text += hex[part & 0xf];
        }
        return text;
    };
    std::string out;
    {
        JsonRow json(out);
        for (const window::Colour colour :
             {window::Colour::BtnFace, window::Colour::BtnHighlight, window::Colour::BtnShadow,
              window::Colour::Window, window::Colour::WindowText, window::Colour::Navy,
              window::Colour::Red, window::Colour::Lime, window::Colour::Cream,
              window::Colour::White, window::Colour::Black}) {
            json.field(colourName(colour), css(window::resolve(colour, system)));
        }
        json.field("highlight", css(system.highlight));
    }
    return out;
}

// The keys of the shortcuts, by index: [{alt, shift, control, letter}].
std::string shortcutsJson() {
    std::string out = "[";
    for (const window::Shortcut& shortcut : window::shortcutTable()) {
        if (out.size() > 1) {
            out += ',';
        }
        JsonRow json(out);
        json.field("alt", shortcut.chord.alt);
        json.field("shift", shortcut.chord.shift);
        json.field("control", shortcut.chord.control);
        json.field("letter", std::string_view(&shortcut.chord.letter, 1));
    }
    out += ']';
    return out;
}

// Every view call goes to the method of the same name on the page's object.
class PageView final : public window::WindowView {
public:
    explicit PageView(val page) : page_(std::move(page)) {}

    void setCaption(int row, const std::string& caption) override {
        page_.call<void>("setCaption", row, caption);
    }
    void setColour(int row, window::Colour colour) override {
        page_.call<void>("setColour", row, std::string(colourName(colour)));
    }
    void setTransparent(int row, bool transparent) override {
        page_.call<void>("setTransparent", row, transparent);
    }
    void setVisible(int row, bool visible) override {
        page_.call<void>("setVisible", row, visible);
    }
    void setDown(int row, bool down) override { page_.call<void>("setDown", row, down); }
    void setHint(int row, const std::string& hint) override {
        page_.call<void>("setHint", row, hint);
    }
    // With the width it fills: how far a bar fills is the drawing's rule.
    void setProgress(int row, int position) override {
        const int barWidth = window::controlTable()[static_cast<std::size_t>(row)].width;
        page_.call<void>("setProgress", row, position,
                         window::progressFilledWidth(barWidth, position));
    }
    void setAccessibleName(int row, const std::string& name) override {
        page_.call<void>("setAccessibleName", row, name);
    }
    void setAccessibleDescription(int row, const std::string& description) override {
        page_.call<void>("setAccessibleDescription", row, description);
    }
    void setSelected(int row, bool selected) override {
        page_.call<void>("setSelected", row, selected);
    }
    std::string editText(int row) const override {
        return page_.call<std::string>("editText", row);
    }
    void setEditText(int row, const std::string& text) override {
        page_.call<void>("setEditText", row, text);
    }
    void setWindowCaption(const std::string& caption) override {
        page_.call<void>("setWindowCaption", caption);
    }
    // The page's dialog stays open after this returns; the page tells the
    // program when it closes.
    bool showRefusal(const std::string& title, const std::string& message,
                     const std::string& reading) override {
        page_.call<void>("showRefusal", title, message, reading,
                         std::string(window::WindowBehaviour::refusalButton));
        return false;
    }
    void announce(int row, const std::string& text) override {
        page_.call<void>("announce", row, text);
    }
    void setTimerInterval(int milliseconds) override {
        page_.call<void>("setTimerInterval", milliseconds);
    }
    // To the learning platform that hosts the page, if any (scorm.js).
    void reportAnswer(const quiz::AnswerRecord& record) override {
        page_.call<void>("reportAnswer", record.id, record.type, record.response, record.result);
    }
    void reportScore(const quiz::ScoreRecord& record) override {
        page_.call<void>("reportScore", record.raw, record.min, record.max, record.status);
    }

private:
    val page_;
};

// The program behind the page: its view and its rules, in that order so the
// view outlives the rules that call it.
class Program {
public:
    Program(val page, std::string decimalSeparator)
        : view_(std::move(page)), behaviour_(view_, std::move(decimalSeparator)) {}

    void start() { behaviour_.FormCreate(); }
    void click(int row, int pressNumber) { behaviour_.click(row, pressNumber); }
    // button: 0 left, 1 middle, 2 right, as the page's pointer events number them.
    void mouseDown(int row, int button, bool shift, bool control, bool alt, int x, int y) {
        behaviour_.mouseDown(row, toButton(button), {shift, control, alt}, x, y);
    }
    void tick() { behaviour_.Timer1Timer(); }
    void refusalClosed() { behaviour_.refusalClosed(); }
    // Assistive technology's press action, and a shortcut by its index.
    void press(int row) { behaviour_.press(row); }
    void shortcut(int index) { behaviour_.shortcut(index); }
    std::string balloon(int row) const { return behaviour_.balloon(row); }
    std::string windowCaption() const { return behaviour_.windowCaption(); }
    int timerInterval() const { return behaviour_.timerInterval(); }
    // The hosting learning platform's pass mark, as it gives it.
    void setMasteryScore(std::string masteryScore) {
        behaviour_.setMasteryScore(std::move(masteryScore));
    }

private:
    static quiz::MouseButton toButton(int button) {
        switch (button) {
        case 0:
            return quiz::MouseButton::Left;
        case 1:
            return quiz::MouseButton::Middle;
        case 2:
            return quiz::MouseButton::Right;
        default:
            return quiz::MouseButton::Other;
        }
    }

    PageView view_;
    window::WindowBehaviour behaviour_;
};

// The gradebook's texts for a session with a learning platform.
std::string gradebookStatusAtStart(std::string current) {
    return quiz::gradebook::statusAtStart(current);
}
std::string gradebookSessionTime(double milliseconds) {
    // NaN and the infinities too are kept within what an integer holds.
    const double kept = milliseconds > 0 ? std::min(milliseconds, 1e15) : 0;
    return quiz::gradebook::sessionTime(static_cast<std::int64_t>(kept));
}
std::string gradebookExit() {
    return std::string(quiz::gradebook::exitAtEnd);
}

} // namespace

EMSCRIPTEN_BINDINGS(memoires) {
    emscripten::function("controlTable", &controlTableJson);
    emscripten::function("shortcuts", &shortcutsJson);
    emscripten::function("colours", &coloursJson);
    emscripten::function("drawing", &drawingJson);
    emscripten::class_<Program>("Program")
        .constructor<val, std::string>()
        .function("start", &Program::start)
        .function("click", &Program::click)
        .function("mouseDown", &Program::mouseDown)
        .function("tick", &Program::tick)
        .function("refusalClosed", &Program::refusalClosed)
        .function("press", &Program::press)
        .function("shortcut", &Program::shortcut)
        .function("balloon", &Program::balloon)
        .function("windowCaption", &Program::windowCaption)
        .function("timerInterval", &Program::timerInterval)
        .function("setMasteryScore", &Program::setMasteryScore);
}

// What the page's link to a learning platform asks of the rules when it
// opens and closes a session: the status to open on, the time of an answer,
// the length of the session (milliseconds come as a JavaScript number) and
// how it ends.
EMSCRIPTEN_BINDINGS(memoires_gradebook) {
    emscripten::function("gradebookStatusAtStart", &gradebookStatusAtStart);
    emscripten::function("gradebookClock", &quiz::gradebook::clockTime);
    emscripten::function("gradebookSessionTime", &gradebookSessionTime);
    emscripten::function("gradebookExit", &gradebookExit);
}
