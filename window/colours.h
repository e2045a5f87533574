#pragma once

#include "window/controltable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The colours the drawing is painted in. Navy, red, lime, cream, white and
// black are fixed; the system colours (button face, window, window text, the
// bevel's highlight and shadow, the progress blocks' highlight) come from the
// desktop, as long as every text and line of the drawing stays legible in
// them. A dark or high-contrast desktop would put light text on the white
// name boxes and black wires on dark grey: there the drawing keeps the
// classic light values, and only the dialogs, balloons, answer box and
// button follow the desktop.
namespace window {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour as CSS writes it: "#rrggbb", in lower case.
std::string cssColour(Rgb colour);

// WCAG 2 relative luminance and contrast ratio (1 to 21).
double relativeLuminance(Rgb colour);
double contrastRatio(Rgb a, Rgb b);

struct SystemColours {
    Rgb btnFace;      // the window's face
    Rgb btnHighlight; // a raised bevel's lit edges
    Rgb btnShadow;    // its shaded edges
    Rgb window;       // texts on the navy chips
    Rgb windowText;   // texts on the face and on the white name boxes
    Rgb highlight;    // the progress bar's blocks
    friend bool operator==(const SystemColours&, const SystemColours&) = default;
};

// The light values the drawing was designed in.
SystemColours classicLight();

// A colour of the drawing; Colour::Inherit is the button face.
Rgb resolve(Colour colour, const SystemColours& system);

// Two colours of the drawing that meet: a text on its background (4.5:1
// needed) or a line or bar on what lies behind it (3:1).
struct ColourPair {
    Colour front;
    Colour back;
    double minimum;
    std::string_view what; // the first control that shows it
};
inline constexpr double textMinimum = 4.5;
inline constexpr double lineMinimum = 3.0;

// The colours a label's box can show: its own or its holder's, and those the
// rules paint it in as the bench changes.
std::vector<Colour> labelBackgrounds(int row);

// Every pair the drawing shows, in any state of the bench and the
// questionnaire, that holds a system colour (pairs of two fixed colours read
// the same on every desktop).
std::span<const ColourPair> drawingPairs();

// Whether every pair reads with these system colours, and the progress
// blocks (highlight) stand 3:1 from the face.
bool legible(const SystemColours& system);

// The system colours the drawing uses on a desktop that hands over
// `desktop`: the desktop's own when they keep it legible, else the classic
// light ones.
SystemColours drawingColours(const SystemColours& desktop);

} // namespace window
