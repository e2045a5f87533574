// The drawing's colours: WCAG contrast, the pairs the drawing shows, and the
// choice between the desktop's system colours and the classic light ones.
#include "benchwindow.h"
#include "window/colours.h"

#include <gtest/gtest.h>

#include <algorithm>

using window::Colour;
using window::Rgb;
using window::SystemColours;

TEST(CssColour, TwoLowerCaseDigitsForEachChannel) {
    EXPECT_EQ(window::cssColour({0, 0, 0}), "#000000");
    EXPECT_EQ(window::cssColour({255, 254, 16}), "#fffe10");
    EXPECT_EQ(window::cssColour({0x0a, 0xb0, 0x7c}), "#0ab07c");
}

TEST(Contrast, KnownRatios) {
    struct Case {
        Rgb a;
        Rgb b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 21.0},
        {{255, 255, 255}, {0, 0, 0}, 21.0},
        {{119, 119, 119}, {119, 119, 119}, 1.0},
        {{255, 255, 255}, {0, 0, 128}, 16.01},       // white on navy
        {{255, 255, 255}, {255, 0, 0}, 4.00},        // white on red
        {{0, 0, 0}, {255, 0, 0}, 5.25},              // black on red
        {{0xee, 0xee, 0xec}, {255, 255, 255}, 1.16}, // Adwaita-Dark's text on white
        {{0, 0, 0}, {0x35, 0x35, 0x35}, 1.71},       // a wire on Adwaita-Dark's window
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(window::contrastRatio(c.a, c.b), c.ratio, 0.01);
    }
}

TEST(DrawingPairs, HoldTheTextsAndLinesThatMeetASystemColour) {
    struct Expected {
        Colour front;
        Colour back;
        double minimum;
    };
    const Expected expected[] = {
        {Colour::WindowText, Colour::BtnFace, window::textMinimum}, // levels, captions
        {Colour::WindowText, Colour::White, window::textMinimum},   // A and D names
        {Colour::WindowText, Colour::Red, window::textMinimum},     // R, W, CS when active
        {Colour::Window, Colour::Navy, window::textMinimum},        // Mem1, CS, R/W on the chips
        {Colour::Black, Colour::BtnFace, window::lineMinimum},      // wires, buses, bars
    };
    const auto pairs = window::drawingPairs();
    for (const Expected& e : expected) {
        EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(),
                                [&](const window::ColourPair& p) {
                                    return p.front == e.front && p.back == e.back &&
                                           p.minimum == e.minimum;
                                }))
            << static_cast<int>(e.front) << " on " << static_cast<int>(e.back);
    }
    // Fixed on fixed reads alike everywhere: not a pair to choose colours by.
    for (const window::ColourPair& pair : pairs) {
        EXPECT_FALSE(pair.front == Colour::White && pair.back == Colour::Navy);
    }
}

// Every colour the rules paint a label in, as the learner works, is one the
// pairs were drawn up with.
TEST(DrawingPairs, KnowEveryBackgroundTheRulesPaint) {
    BenchWindow bench;
    for (const char* name : {"Label40", "Label3", "w", "Label119", "Label123", "r", "Label7",
                             "Label40", "w", "Label116"}) {
        bench.click(name);
        bench.rules.Timer1Timer();
    }
    bench.openCorrection();
    int labelsPainted = 0;
    for (const auto& [row, colour] : bench.view.colourCalls) {
        const window::ControlRow& control = window::controlTable()[static_cast<std::size_t>(row)];
        if (control.kind != window::ControlKind::Label) {
            continue;
        }
        ++labelsPainted;
        const auto backs = window::labelBackgrounds(row);
        EXPECT_NE(std::find(backs.begin(), backs.end(), colour), backs.end())
            << control.name << " painted " << static_cast<int>(colour);
    }
    EXPECT_GT(labelsPainted, 10);
}

namespace {

SystemColours adwaitaDark() {
    return {.btnFace = {0x35, 0x35, 0x35},
            .btnHighlight = {0x51, 0x51, 0x51},
            .btnShadow = {0x1e, 0x1e, 0x1e},
            .window = {0x2d, 0x2d, 0x2d},
            .windowText = {0xee, 0xee, 0xec},
            .highlight = {0x15, 0x53, 0x9e}};
}

SystemColours highContrast() {
    return {.btnFace = {0, 0, 0},
            .btnHighlight = {255, 255, 255},
            .btnShadow = {255, 255, 255},
            .window = {0, 0, 0},
            .windowText = {255, 255, 255},
            .highlight = {255, 255, 0}};
}

// A light desktop of its own: warmer face, greyer text, still legible.
SystemColours warmLight() {
    return {.btnFace = {0xf6, 0xf5, 0xf4},
            .btnHighlight = {255, 255, 255},
            .btnShadow = {0xb0, 0xb0, 0xb0},
            .window = {255, 255, 255},
            .windowText = {0x10, 0x10, 0x10},
            .highlight = {0x1c, 0x71, 0xd8}};
}

} // namespace

TEST(DrawingColours, TheDesktopsWhileLegibleElseClassicLight) {
    struct Case {
        const char* desktop;
        SystemColours colours;
        bool keepsDesktops;
    };
    const Case cases[] = {
        {"classic light", window::classicLight(), true},
        {"warm light", warmLight(), true},
        {"Adwaita-Dark", adwaitaDark(), false},
        {"high contrast", highContrast(), false},
    };
    EXPECT_TRUE(window::legible(window::classicLight()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        EXPECT_EQ(window::legible(c.colours), c.keepsDesktops);
        const SystemColours chosen = window::drawingColours(c.colours);
        EXPECT_EQ(chosen, c.keepsDesktops ? c.colours : window::classicLight());
        EXPECT_TRUE(window::legible(chosen));
    }
}

// One pair failing is enough: grey text on the white name boxes.
TEST(DrawingColours, OnePairFailingIsEnough) {
    SystemColours greyText = window::classicLight();
    greyText.windowText = {0x90, 0x90, 0x90};
    EXPECT_FALSE(window::legible(greyText));
    SystemColours paleBlocks = window::classicLight();
    paleBlocks.highlight = {0xd0, 0xd0, 0xf0};
    EXPECT_FALSE(window::legible(paleBlocks));
}
