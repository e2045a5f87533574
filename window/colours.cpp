/*
 * Chooses the system colours the drawing may use by checking every text and line in the control
 * table against WCAG contrast minima. Pairs walks the table once and collects each distinct front
 * and back pair that involves a system colour. For labels it includes every background the bench
 * can paint them, and drawingPairs keeps that list for the program's life. legible resolves each
 * pair under a given palette and compares its contrast ratio. drawingColours keeps the desktop's
 * palette only when every pair passes, and otherwise falls back to classicLight.
 */
#include "window/colours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace window {

namespace {

// Converts an sRGB channel from 0 to 255 to linear light with the sRGB transfer curve; 0 gives 0
// and 255 gives 1.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Inherit counts as a system colour because resolve turns it into the button face.
bool isSystem(Colour colour) {
    switch (colour) {
    case Colour::Inherit:
    case Colour::BtnFace:
    case Colour::BtnHighlight:
    case Colour::BtnShadow:
    case Colour::Window:
    case Colour::WindowText:
        return true;
    default:
        return false;
    }
}

const ControlRow& control(int row) {
    return controlTable()[static_cast<std::size_t>(row)];
}

// What lies behind a control that paints no colour of its own: its panel's
// colour, or the window's face.
Colour holderColour(const ControlRow& row) {
    // A control with no parent, or with a parent name missing from the table, is taken to sit on
    // the window's face.
    if (const auto holder = rowOf(row.parent)) {
        return control(*holder).colour;
    }
    return Colour::BtnFace;
}

struct Pairs {
    std::vector<ColourPair> pairs;

    void add(Colour front, Colour back, double minimum, std::string_view what) {
        // Inherit is mapped to BtnFace before comparing, so an inherited pair and an explicit face
        // pair are stored once.
        back = back == Colour::Inherit ? Colour::BtnFace : back;
        front = front == Colour::Inherit ? Colour::BtnFace : front;
        // A pair of two fixed colours looks the same under any palette, so it is never stored or
        // tested.
        if (!isSystem(front) && !isSystem(back)) {
            return;
        }
        // When several controls show the same pair, only the first keeps it, so what names the
        // earliest row in table order.
        const bool known = std::any_of(pairs.begin(), pairs.end(), [&](const ColourPair& pair) {
            return pair.front == front && pair.back == back;
        });
        if (!known) {
            pairs.push_back({front, back, minimum, what});
        }
    }

    Pairs() {
        const auto table = controlTable();
        for (int row = 0; row < static_cast<int>(table.size()); ++row) {
            const ControlRow& c = control(row);
            switch (c.kind) {
            case ControlKind::Label:
                // A label is tested against every background it can show, not just the one it
                // starts with.
                for (const Colour back : labelBackgrounds(row)) {
                    add(c.font.colour, back, textMinimum, c.name);
                }
                break;
            case ControlKind::Panel:
                // Only a captioned panel puts text on its own colour; an uncaptioned panel adds no
                // pair.
                if (!c.caption.empty()) {
                    add(c.font.colour, c.colour, textMinimum, c.name);
                }
                break;
            case ControlKind::Shape:
                // A shape's outline is held to the 3:1 line minimum against what lies behind it,
                // not against its own fill.
                add(c.penColour, holderColour(c), lineMinimum, c.name);
                break;
            default:
                break;
            }
        }
    }
};

} // namespace

std::string cssColour(Rgb colour) {
    constexpr char hex[] = "0123456789abcdef";
    std::string out = "#";
    for (const int part : {colour.red, colour.green, colour.blue}) {
        // Each channel gives two hex digits, high nibble first, so 255 gives "ff" and 10 gives
        // "0a". Only the low 8 bits of a channel are used.
        out += hex[(part >> 4) & 0xF];
        out += hex[part & 0xF];
    }
    return out;
}

double relativeLuminance(Rgb colour) {
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) +
           0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Lighter luminance over darker, each plus 0.05. White on black gives (1 + 0.05) / (0 + 0.05)
    // = 21, and any colour against itself gives 1, so the result always lies between 1 and 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SystemColours classicLight() {
    return {
        .btnFace = {0xEF, 0xEF, 0xEF},
        .btnHighlight = {0xFF, 0xFF, 0xFF},
        .btnShadow = {0x9F, 0x9F, 0x9F},
        .window = {0xFF, 0xFF, 0xFF},
        .windowText = {0x00, 0x00, 0x00},
        .highlight = {0x30, 0x8C, 0xC6},
    };
}

Rgb resolve(Colour colour, const SystemColours& system) {
    switch (colour) {
    case Colour::Inherit:
    case Colour::BtnFace:
        return system.btnFace;
    case Colour::BtnHighlight:
        return system.btnHighlight;
    case Colour::BtnShadow:
        return system.btnShadow;
    case Colour::Window:
        return system.window;
    case Colour::WindowText:
        return system.windowText;
    case Colour::Navy:
        return {0, 0, 128};
    case Colour::Red:
        return {255, 0, 0};
    case Colour::Lime:
        return {0, 255, 0};
    case Colour::Cream:
        return {255, 251, 240};
    case Colour::White:
        return {255, 255, 255};
    case Colour::Black:
        return {0, 0, 0};
    }
    return {};
}

std::vector<Colour> labelBackgrounds(int row) {
    const ControlRow& label = control(row);
    // The first background is the label's own colour, or its holder's when it inherits. Later
    // additions go through also, which skips colours already listed.
    std::vector<Colour> backs{label.colour == Colour::Inherit ? holderColour(label) : label.colour};
    auto also = [&](Colour colour) {
        if (std::find(backs.begin(), backs.end(), colour) == backs.end()) {
            backs.push_back(colour);
        }
    };
    // A transparent label also shows its holder's colour through its box.
    if ((label.flags & Transparent) != 0) {
        also(holderColour(label));
    }
    // The bench paints R, W and the chip-select levels red when active and
    // in the face colour otherwise, and the selected cell red on navy.
    if (label.handler == Handler::Read || label.handler == Handler::Write || label.name == "dec1" ||
        label.name == "dec2") {
        also(Colour::Red);
        also(Colour::BtnFace);
    }
    // Memory cells also turn red when selected, on top of their navy.
    if (label.parent == "mem1data" || label.parent == "mem2data") {
        also(Colour::Red);
    }
    return backs;
}

std::span<const ColourPair> drawingPairs() {
    // Built on the first call and kept. The returned span stays valid because it points into this
    // static object.
    static const Pairs built;
    return built.pairs;
}

bool legible(const SystemColours& system) {
    for (const ColourPair& pair : drawingPairs()) {
        // A single pair under its minimum rejects the whole palette.
        if (contrastRatio(resolve(pair.front, system), resolve(pair.back, system)) < pair.minimum) {
            return false;
        }
    }
    // The progress bar's blocks on its face.
    return contrastRatio(system.highlight, system.btnFace) >= lineMinimum;
}

SystemColours drawingColours(const SystemColours& desktop) {
    // All or nothing: if one pair fails, every system colour of the drawing is replaced by the
    // classic light value.
    return legible(desktop) ? desktop : classicLight();
}

} // namespace window
