// The shortcut table and the presses of assistive technology: each does
// exactly what a click on its control does.
#include "benchwindow.h"
#include "window/shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

using window::Handler;

bool isBenchClick(Handler handler) {
    return handler == Handler::AddressBit || handler == Handler::DataBit ||
           handler == Handler::Read || handler == Handler::Write || handler == Handler::TextButton;
}

// The bench's set-ups the comparisons start from.
const std::vector<std::vector<std::string_view>> setUps = {
    {},                // read phase, address 0
    {"w"},             // write phase
    {"Label40"},       // A5: Mem2
    {"w", "Label119"}, // write phase, D3 written
    {"textBtn"},       // hints off
};

} // namespace

TEST(ShortcutTable, EveryBenchClickHasOneShortcut) {
    std::set<std::pair<Handler, int>> clicks;
    for (const window::ControlRow& control : window::controlTable()) {
        if (isBenchClick(control.handler)) {
            clicks.insert({control.handler, control.handlerArg});
        }
    }
    EXPECT_EQ(clicks.size(), 6u + 8u + 3u);
    std::set<std::pair<Handler, int>> covered;
    for (const window::Shortcut& shortcut : window::shortcutTable()) {
        EXPECT_TRUE(covered.insert({shortcut.handler, shortcut.handlerArg}).second)
            << shortcut.keyText << " does what another shortcut does";
    }
    EXPECT_EQ(covered, clicks);
}

// Alt+Shift and a letter: no key the answer box needs, no AltGr (Ctrl+Alt),
// none a browser keeps, one meaning on AZERTY and QWERTY.
TEST(ShortcutTable, EveryChordIsAltShiftAndAFreeLetter) {
    std::set<char> letters;
    for (const window::Shortcut& shortcut : window::shortcutTable()) {
        const window::KeyChord& chord = shortcut.chord;
        SCOPED_TRACE(std::string(shortcut.keyText));
        EXPECT_TRUE(chord.alt);
        EXPECT_TRUE(chord.shift);
        EXPECT_FALSE(chord.control);
        EXPECT_TRUE(chord.letter >= 'a' && chord.letter <= 'z');
        EXPECT_EQ(std::string("aitAIT").find(chord.letter), std::string::npos);
        EXPECT_TRUE(letters.insert(chord.letter).second) << "two shortcuts on one key";
        const std::string spoken =
            "Alt+Maj+" + std::string(1, static_cast<char>(std::toupper(chord.letter)));
        EXPECT_EQ(shortcut.keyText, spoken);
        EXPECT_FALSE(shortcut.action.empty());
    }
}

TEST(ShortcutTable, ShortcutForFindsBothControlsOfADataBit) {
    const auto name = window::shortcutFor(BenchWindow::row("Label116"));
    const auto digit = window::shortcutFor(BenchWindow::row("d0"));
    ASSERT_TRUE(name && digit);
    EXPECT_EQ(*name, *digit);
    EXPECT_EQ(window::shortcutTable()[static_cast<std::size_t>(*name)].keyText, "Alt+Maj+L");
    EXPECT_FALSE(window::shortcutFor(BenchWindow::row("validBtn")));
    EXPECT_FALSE(window::shortcutFor(BenchWindow::row("a0")));
}

// Each shortcut, from each set-up: the view hears the same calls as after a
// click on its control, refusals included.
TEST(Shortcut, DoesWhatAClickDoes) {
    const auto table = window::shortcutTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        int row = -1;
        for (int r = 0; r < static_cast<int>(window::controlTable().size()); ++r) {
            if (window::shortcutFor(r) == static_cast<int>(i)) {
                row = r;
                break;
            }
        }
        ASSERT_GE(row, 0);
        bool changedSomething = false;
        for (const auto& setUp : setUps) {
            SCOPED_TRACE(std::string(table[i].keyText) + " after " + std::to_string(setUp.size()) +
                         " clicks");
            BenchWindow clicked;
            BenchWindow typed;
            for (const auto name : setUp) {
                clicked.click(name);
                typed.click(name);
            }
            clicked.view.calls.clear();
            typed.view.calls.clear();
            clicked.rules.click(row);
            typed.rules.shortcut(static_cast<int>(i));
            EXPECT_EQ(typed.view.calls, clicked.view.calls);
            changedSomething = changedSomething || !typed.view.calls.empty();
        }
        EXPECT_TRUE(changedSomething) << table[i].keyText;
    }
}

TEST(Press, OfferedByWhatAMouseUserCanClickNow) {
    BenchWindow bench;
    for (int row = 0; row < static_cast<int>(window::controlTable().size()); ++row) {
        const window::ControlRow& control = window::controlTable()[static_cast<std::size_t>(row)];
        const bool clickable =
            isBenchClick(control.handler) || control.handler == Handler::Validate;
        EXPECT_EQ(bench.rules.pressable(row), clickable) << control.name;
        EXPECT_EQ(bench.rules.pressDescription(row).empty(), !clickable) << control.name;
    }
    // "valider" is offered while it shows, and no longer once hidden.
    const int validate = BenchWindow::row("validBtn");
    for (int question = 0; question < 42; ++question) {
        bench.click("validBtn");
    }
    EXPECT_FALSE(bench.view.at(validate).visible);
    EXPECT_FALSE(bench.rules.pressable(validate));
    EXPECT_FALSE(bench.rules.pressable(BenchWindow::row("Shape73")));
    bench.rules.mouseDown(BenchWindow::row("ProgressBar2"), quiz::MouseButton::Left,
                          {.shift = true}, 330, 5);
    EXPECT_EQ(bench.rules.pressable(validate), bench.view.at(validate).visible);
    EXPECT_TRUE(bench.rules.pressable(BenchWindow::row("Shape73")));
    EXPECT_EQ(bench.rules.pressDescription(BenchWindow::row("Shape74")), "Revenir à la question 2");
}

TEST(Press, DoesWhatAClickDoes) {
    for (int row = 0; row < static_cast<int>(window::controlTable().size()); ++row) {
        const window::ControlRow& control = window::controlTable()[static_cast<std::size_t>(row)];
        if (!isBenchClick(control.handler) && control.handler != Handler::Validate) {
            continue;
        }
        for (const auto& setUp : setUps) {
            SCOPED_TRACE(std::string(control.name));
            BenchWindow clicked;
            BenchWindow pressed;
            for (const auto name : setUp) {
                clicked.click(name);
                pressed.click(name);
            }
            clicked.view.calls.clear();
            pressed.view.calls.clear();
            clicked.rules.click(row);
            pressed.rules.press(row);
            EXPECT_EQ(pressed.view.calls, clicked.view.calls);
        }
    }
}

TEST(Press, OnADotInCorrectionModeDoesWhatItsMousePressDoes) {
    BenchWindow clicked;
    BenchWindow pressed;
    clicked.openCorrection();
    pressed.openCorrection();
    const int dot = BenchWindow::row("Shape80");
    clicked.view.calls.clear();
    pressed.view.calls.clear();
    clicked.rules.mouseDown(dot, quiz::MouseButton::Left, {}, 0, 0);
    pressed.rules.press(dot);
    EXPECT_EQ(pressed.view.calls, clicked.view.calls);
    EXPECT_EQ(pressed.rules.questionnaire().questionNum(), 8);
}

TEST(Press, OnADotOutsideCorrectionModeDoesNothing) {
    BenchWindow bench;
    bench.view.calls.clear();
    bench.rules.press(BenchWindow::row("Shape73"));
    EXPECT_TRUE(bench.view.calls.empty());
}
