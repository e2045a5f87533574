// The shortcut table and the presses of assistive technology: each key and
// each press changes the bench as a click on its control would, refusals
// included.
#include "benchwindow.h"
#include "quiz/questiontable.h"
#include "window/shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using window::Handler;

bool isBenchClick(Handler handler) {
    return handler == Handler::AddressBit || handler == Handler::DataBit ||
           handler == Handler::Read || handler == Handler::Write ||
           handler == Handler::TextButton || handler == Handler::Blink;
}

// What a key or a press does, as a learner sees it.
struct Outcome {
    std::string_view flips;               // the one level label that changes, if any
    const std::string* refusal = nullptr; // the refusal shown in its place
    bool hintsShown = true;
    int question = 1; // the question on screen after
    bool blinkPaused = false;
};

// The levels of the buses and of R/W, as the schematic shows them.
std::map<std::string, std::string> levels(BenchWindow& bench) {
    std::map<std::string, std::string> shown;
    for (const char* name : {"a0", "a1", "a2", "a3", "a4", "a5", "d0", "d1", "d2", "d3", "d4", "d5",
                             "d6", "d7", "rw"}) {
        shown[name] = bench.view[name].caption;
    }
    return shown;
}

// Runs `gesture` on a window in read or write phase and checks the outcome.
template <typename Gesture>
void expectOutcome(bool writePhase, const Outcome& outcome, Gesture gesture) {
    BenchWindow bench;
    if (writePhase) {
        bench.click("w");
    }
    const auto before = levels(bench);
    const auto controls = bench.view.controls;
    gesture(bench);
    auto expected = before;
    auto after = levels(bench);
    if (!outcome.flips.empty()) {
        std::string& level = expected.at(std::string(outcome.flips));
        level = level == "0" ? "1" : "0";
    }
    // A new address puts another cell's byte on the data bus.
    if (outcome.flips.starts_with('a')) {
        std::erase_if(expected, [](const auto& level) { return level.first[0] == 'd'; });
        std::erase_if(after, [](const auto& level) { return level.first[0] == 'd'; });
    }
    EXPECT_EQ(after, expected);
    if (outcome.refusal) {
        ASSERT_EQ(bench.view.refusals.size(), 1u);
        EXPECT_EQ(bench.view.refusals[0].message, *outcome.refusal);
        EXPECT_EQ(bench.view.controls, controls);
    } else {
        EXPECT_TRUE(bench.view.refusals.empty());
    }
    EXPECT_EQ(bench.rules.hintsShown(), outcome.hintsShown);
    EXPECT_EQ(bench.rules.questionnaire().questionNum(), outcome.question);
    EXPECT_EQ(bench.rules.blinkPaused(), outcome.blinkPaused);
}

} // namespace

TEST(ShortcutTable, EveryBenchClickHasOneShortcut) {
    std::set<std::pair<Handler, int>> clicks;
    for (const window::ControlRow& control : window::controlTable()) {
        if (isBenchClick(control.handler)) {
            clicks.insert({control.handler, control.handlerArg});
        }
    }
    EXPECT_EQ(clicks.size(), 6u + 8u + 4u);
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
    // Both chip-select levels stop the blink, by one key.
    const auto dec1 = window::shortcutFor(BenchWindow::row("dec1"));
    ASSERT_TRUE(dec1);
    EXPECT_EQ(window::shortcutFor(BenchWindow::row("dec2")), dec1);
    EXPECT_EQ(window::shortcutTable()[static_cast<std::size_t>(*dec1)].keyText, "Alt+Maj+P");
}

// The keys as the README gives them to learners: the address bits on the
// bottom row, the data bits on the home row, highest bit first, R, W and E.
// Each from read and from write phase: a bit the phase forbids is refused.
TEST(Shortcut, ChangesTheBenchAsItsControlWould) {
    struct KeyCase {
        char letter;
        bool writePhase;
        Outcome outcome;
    };
    std::vector<KeyCase> cases;
    const std::string_view addressKeys = "mnbvcx"; // A0..A5
    const std::string_view dataKeys = "lkjhgfds";  // D0..D7
    const char* addressLevels[] = {"a0", "a1", "a2", "a3", "a4", "a5"};
    const char* dataLevels[] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
    for (std::size_t bit = 0; bit < addressKeys.size(); ++bit) {
        cases.push_back({addressKeys[bit], false, {addressLevels[bit]}});
        cases.push_back({addressKeys[bit], true, {"", &addressRefusal}});
    }
    for (std::size_t bit = 0; bit < dataKeys.size(); ++bit) {
        cases.push_back({dataKeys[bit], true, {dataLevels[bit]}});
        cases.push_back({dataKeys[bit], false, {"", &dataRefusal}});
    }
    cases.push_back({'w', false, {"rw"}});
    cases.push_back({'w', true, {}});
    cases.push_back({'r', true, {"rw"}});
    cases.push_back({'r', false, {}});
    cases.push_back({'e', false, {"", nullptr, false}});
    cases.push_back({'e', true, {"", nullptr, false}});
    cases.push_back({'p', false, {"", nullptr, true, 1, true}});
    cases.push_back({'p', true, {"", nullptr, true, 1, true}});

    const auto table = window::shortcutTable();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string("Alt+Shift+") + c.letter + (c.writePhase ? ", write" : ", read") +
                     " phase");
        const auto shortcut = std::find_if(
            table.begin(), table.end(), [&](const auto& s) { return s.chord.letter == c.letter; });
        ASSERT_NE(shortcut, table.end());
        const int index = static_cast<int>(shortcut - table.begin());
        expectOutcome(c.writePhase, c.outcome,
                      [index](BenchWindow& b) { b.rules.shortcut(index); });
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

// A screen reader's press on each kind of control a mouse user can click.
TEST(Press, ChangesTheBenchAsAClickWould) {
    struct PressCase {
        const char* control;
        bool writePhase;
        Outcome outcome;
    };
    const PressCase cases[] = {
        {"Label3", false, {"a0"}},               // an address bit's name
        {"Label40", false, {"a5"}},              // A5
        {"Label4", true, {"", &addressRefusal}}, // refused in write phase
        {"Label116", true, {"d0"}},              // a data bit's name
        {"d3", true, {"d3"}},                    // a data bit's digit
        {"d3", false, {"", &dataRefusal}},       // refused in read phase
        {"w", false, {"rw"}},                    // the phases
        {"r", true, {"rw"}},
        {"textBtn", false, {"", nullptr, false}},      // the hint switch
        {"validBtn", false, {"", nullptr, true, 2}},   // the next question
        {"dec1", false, {"", nullptr, true, 1, true}}, // the blink stops
        {"dec2", true, {"", nullptr, true, 1, true}},
        {"a0", false, {}}, // a level: nothing to press
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.writePhase ? ", write" : ", read") + " phase");
        expectOutcome(c.writePhase, c.outcome,
                      [&c](BenchWindow& b) { b.rules.press(BenchWindow::row(c.control)); });
    }
}

TEST(Press, OnADotInCorrectionModeReopensItsQuestion) {
    BenchWindow bench;
    bench.openCorrection();
    bench.rules.press(BenchWindow::row("Shape80")); // the 8th dot
    EXPECT_EQ(bench.rules.questionnaire().questionNum(), 8);
    EXPECT_EQ(bench.view["questionLbl"].caption, quiz::QuestionTable::row(8).text);
}

TEST(Press, OnADotOutsideCorrectionModeDoesNothing) {
    BenchWindow bench;
    bench.view.calls.clear();
    bench.rules.press(BenchWindow::row("Shape73"));
    EXPECT_TRUE(bench.view.calls.empty());
}
