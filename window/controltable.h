#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The window's controls as plain data: one row per control, turned into
// widgets or page elements by a loop in each front end and read again by the
// layout tests. Positions and sizes are device-independent pixels at 96 dpi,
// relative to the parent.
namespace window {

enum class ControlKind {
    Label,       // a text in a box, painted in its colour unless transparent
    Shape,       // a rectangle, line, bar or circle
    Panel,       // a box with a raised one-pixel bevel and an optional caption
    Edit,        // the one-line answer box
    Button,      // a push button
    SpeedButton, // a picture button that stays down or up after each click
    ProgressBar, // a horizontal bar drawn in blocks
};

// Named colours of the schematic. Inherit: the colour of the holding control
// (button face on the window, navy inside a navy panel).
enum class Colour {
    Inherit,
    BtnFace,
    BtnHighlight,
    BtnShadow,
    Window,
    WindowText,
    Navy,
    Red,
    Lime,
    Cream,
    White,
    Black,
};

// Comic stands for "Comic Sans MS", Sans for "MS Sans Serif". Default is the
// window's font: Comic, regular, defaultFontPixelHeight (window/drawing.h).
enum class Face { Default, Comic, Sans };

struct FontStyle {
    Face face = Face::Default;
    int pixelHeight = 0; // character height in pixels; 0 with Face::Default
    bool bold = false;
    Colour colour = Colour::WindowText;
};

// What a click (or mouse press) on the control does; `handlerArg` gives the
// bit number for AddressBit and DataBit.
enum class Handler {
    None,
    AddressBit,    // Label3Click .. Label7Click, Label40Click
    DataBit,       // d0Click .. d7Click
    Read,          // rClick
    Write,         // wClick
    TextButton,    // textBtnClick
    Validate,      // validBtnClick
    Dot,           // correction (mouse down, any button)
    ProgressPress, // ProgressBar2MouseDown
    Blink,         // dec1Click, dec2Click: stops or resumes the chip-select blink
};

enum ControlFlag : unsigned {
    NoFlags = 0,
    FixedSize = 1u << 0,   // labels: keep the row's size instead of fitting the text
    Centred = 1u << 1,     // labels: text centred across, at the top
    Transparent = 1u << 2, // labels: background not painted (at start)
    WordWrap = 1u << 3,    // labels
    Circle = 1u << 4,      // shapes: circle inscribed in the box
};

struct ControlRow {
    std::string_view name; // the widget's objectName
    ControlKind kind;
    std::string_view parent; // empty: the window's client area
    int left;
    int top;
    int width;                // for labels that fit their text: the size of the
    int height;               // caption at start at 96 dpi (informative, not applied)
    std::string_view caption; // labels, panels, the button; empty for memory
                              // cells, whose captions come from the bench
    FontStyle font;
    Colour colour = Colour::Inherit;  // background of labels and panels, fill of shapes
    Colour penColour = Colour::Black; // shapes' outline
    std::string_view hint;
    unsigned flags = NoFlags;
    Handler handler = Handler::None;
    int handlerArg = 0;
};

// The answer box holds at most this many characters, typed or pasted: the
// desktop line edit's limit, counted as it and a page's maxlength count them,
// in UTF-16 code units (a character beyond the Basic Multilingual Plane takes
// two).
inline constexpr int answerMaxLength = 32767;

// All controls, in creation order: the window's labels, shapes and speed
// button first, in drawing order (each drawn over the ones before it); then
// the windowed controls in stacking order, each panel followed at once by its
// children in child order (cell order, dot order).
std::span<const ControlRow> controlTable();

// The row number of the control named `name`, if there is one.
std::optional<int> rowOf(std::string_view name);

// What the control shows before the window's creation handler runs: the
// row's caption, or for a memory cell its byte in the bench's image at start.
std::string startCaption(int row);

// The rows of the controls a panel holds, in child order.
std::span<const int> childrenOf(int panelRow);

} // namespace window
