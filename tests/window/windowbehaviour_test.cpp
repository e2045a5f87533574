// The window's rules on a recording view: what each click does to what the
// learner sees, the refusals, the blink, the hint switch, what a screen
// reader is told, and the question area's wiring to the questionnaire.
#include "benchwindow.h"
#include "contractviolations.h"
#include "recordingview.h"

#include "window/controltable.h"
#include "window/shortcuts.h"
#include "window/windowbehaviour.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using window::Colour;

class WindowBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { behaviour.FormCreate(); }

    static int row(std::string_view name) { return window::rowOf(name).value(); }
    void click(std::string_view name, int pressNumber = 1) {
        behaviour.click(row(name), pressNumber);
    }

    // The data bus as the learner reads it, D7 first.
    std::string dataBus() {
        std::string bus;
        for (int bit = 7; bit >= 0; --bit) {
            bus += view["d" + std::to_string(bit)].caption;
        }
        return bus;
    }

    // The cells shown red, as (column, cell number).
    std::vector<std::pair<std::string, int>> redCells() {
        std::vector<std::pair<std::string, int>> red;
        for (const char* column : {"mem1data", "mem2data"}) {
            const auto cells = window::childrenOf(row(column));
            for (int n = 0; n < static_cast<int>(cells.size()); ++n) {
                if (view.at(cells[static_cast<std::size_t>(n)]).colour == Colour::Red) {
                    red.emplace_back(column, n);
                }
            }
        }
        return red;
    }

    RecordingView::Control& cell(std::string_view column, int n) {
        return view.at(window::childrenOf(row(column))[static_cast<std::size_t>(n)]);
    }

    RecordingView view;
    window::WindowBehaviour behaviour{view, ","};
};

TEST_F(WindowBehaviourTest, StartsOnMem1CellZeroInReadPhase) {
    EXPECT_EQ(redCells(), (std::vector<std::pair<std::string, int>>{{"mem1data", 0}}));
    EXPECT_EQ(dataBus(), "00000000");
    EXPECT_EQ(view["r"].colour, Colour::Red);
    EXPECT_EQ(view["w"].colour, Colour::BtnFace);
    EXPECT_EQ(view["rw"].caption, "1");
    EXPECT_EQ(view["dec1"].caption, "0");
    EXPECT_EQ(view["dec2"].caption, "1");
    EXPECT_TRUE(view["dec1"].transparent);
    EXPECT_TRUE(view["dec2"].transparent);
    EXPECT_EQ(behaviour.timerInterval(), 1000);
    EXPECT_EQ(behaviour.windowCaption(), "Korvalo - Association simple de mémoires");
    // The cells show the bench's images from the start.
    EXPECT_EQ(cell("mem1data", 0x0B).caption, "0 1 1 0  1 1 1 1");
    EXPECT_EQ(cell("mem2data", 5).caption, "1 1 1 1  1 1 1 1");
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 1);
    EXPECT_EQ(behaviour.questionnaire().score(), 0);
}

TEST_F(WindowBehaviourTest, A5SelectsMem2AndSwapsTheChipSelects) {
    click("Label40");
    EXPECT_EQ(view["a5"].caption, "1");
    EXPECT_EQ(view["dec1"].caption, "1");
    EXPECT_EQ(view["dec1"].colour, Colour::BtnFace);
    EXPECT_EQ(view["dec2"].caption, "0");
    EXPECT_EQ(view["dec2"].colour, Colour::Red);
    EXPECT_EQ(redCells(), (std::vector<std::pair<std::string, int>>{{"mem2data", 0}}));
}

struct AddressCase {
    const char* label;
    std::vector<std::string_view> clicks;
    std::string column;
    int cell;
    std::string bus;
};

class AddressClicks : public WindowBehaviourTest,
                      public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressClicks, MoveTheRedCellAndLoadTheBus) {
    for (const auto name : GetParam().clicks) {
        click(name);
    }
    EXPECT_EQ(dataBus(), GetParam().bus);
    EXPECT_EQ(redCells(),
              (std::vector<std::pair<std::string, int>>{{GetParam().column, GetParam().cell}}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AddressClicks,
    ::testing::Values(
        AddressCase{"A0A1A3", {"Label3", "Label4", "Label6"}, "mem1data", 0x0B, "01101111"},
        AddressCase{"A0A2A5", {"Label3", "Label5", "Label40"}, "mem2data", 5, "11111111"},
        AddressCase{"A1twice", {"Label4", "Label4"}, "mem1data", 0, "00000000"},
        AddressCase{"A4", {"Label7"}, "mem1data", 16, "00000000"},
        // The value labels beside the names, the buses and the wires do nothing.
        AddressCase{
            "notClickable", {"a0", "a5", "rw", "Shape16", "Label42"}, "mem1data", 0, "00000000"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(WindowBehaviourTest, ReadAndWriteSelectThePhase) {
    click("w");
    EXPECT_EQ(view["rw"].caption, "0");
    EXPECT_EQ(view["w"].colour, Colour::Red);
    EXPECT_EQ(view["r"].colour, Colour::BtnFace);
    // A phase already selected changes nothing on screen: no call at all.
    const auto calls = view.calls.size();
    click("w");
    EXPECT_EQ(view.calls.size(), calls);
    click("r");
    EXPECT_EQ(view["rw"].caption, "1");
    EXPECT_EQ(view["r"].colour, Colour::Red);
    EXPECT_EQ(view["w"].colour, Colour::BtnFace);
}

struct RefusalCase {
    const char* clicked;
    bool writePhase;
    const std::string* message;
};

class Refusals : public WindowBehaviourTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheErrorAndChangeNothing) {
    if (GetParam().writePhase) {
        click("w");
    }
    const auto before = view.controls;
    const auto bench = behaviour.bench();
    click(GetParam().clicked);
    ASSERT_EQ(view.refusals.size(), 1u);
    EXPECT_EQ(view.refusals[0].title, "Erreur");
    EXPECT_EQ(view.refusals[0].message, *GetParam().message);
    EXPECT_EQ(view.controls, before);
    EXPECT_EQ(behaviour.bench(), bench);
}

std::vector<RefusalCase> refusalCases() {
    std::vector<RefusalCase> cases;
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label40"}) {
        cases.push_back({name, true, &addressRefusal});
    }
    for (const char* name :
         {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "Label116", "Label117", "Label118",
          "Label119", "Label120", "Label121", "Label122", "Label123"}) {
        cases.push_back({name, false, &dataRefusal});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryBitLabel, Refusals, ::testing::ValuesIn(refusalCases()),
                         [](const auto& info) { return std::string(info.param.clicked); });

TEST_F(WindowBehaviourTest, DataClicksInWritePhaseStoreTheByte) {
    click("w");
    click("d7");
    EXPECT_EQ(cell("mem1data", 0).caption, "1 0 0 0  0 0 0 0");
    click("Label116"); // "D0" shares d0's handler
    EXPECT_EQ(cell("mem1data", 0).caption, "1 0 0 0  0 0 0 1");
    EXPECT_EQ(dataBus(), "10000001");
    // Away and back: the byte stayed in the cell.
    click("r");
    click("Label3");
    click("Label3");
    EXPECT_EQ(dataBus(), "10000001");
    EXPECT_EQ(behaviour.bench().cell(bench::Chip::Mem1, 0), 0x81);
}

TEST_F(WindowBehaviourTest, TwoSeparateClicksUndoEachOther) {
    click("w");
    const auto before = view.controls;
    click("d0");
    EXPECT_NE(view.controls, before);
    click("d0");
    EXPECT_EQ(view.controls, before);
}

// A burst of presses as the toolkit counts them (1, 2, 3...): on the bench
// each odd press is a click and each even one the second press of a double
// click, which is none; the hint button counts every press.
struct PressBurst {
    const char* clicked;
    int presses;
    const char* levelShown; // d0 after the burst; "" for the hint button
    bool hintsShown;
};

void PrintTo(const PressBurst& burst, std::ostream* out) {
    *out << burst.clicked << " pressed " << burst.presses << " times";
}

class PressBursts : public WindowBehaviourTest, public ::testing::WithParamInterface<PressBurst> {};

TEST_P(PressBursts, CountAsTheDesktopCountsThem) {
    click("w");
    for (int press = 1; press <= GetParam().presses; ++press) {
        click(GetParam().clicked, press);
    }
    if (*GetParam().levelShown != '\0') {
        EXPECT_EQ(view["d0"].caption, GetParam().levelShown);
    }
    EXPECT_EQ(behaviour.hintsShown(), GetParam().hintsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, PressBursts,
    ::testing::Values(PressBurst{"d0", 1, "1", true}, PressBurst{"d0", 2, "1", true},
                      PressBurst{"d0", 3, "0", true}, PressBurst{"d0", 4, "0", true},
                      PressBurst{"Label116", 3, "0", true}, PressBurst{"textBtn", 1, "", false},
                      PressBurst{"textBtn", 2, "", true}, PressBurst{"textBtn", 3, "", false}),
    [](const auto& info) {
        return std::string(info.param.clicked) + "_" + std::to_string(info.param.presses);
    });

// While a refusal the front end has not closed yet is showing, nothing takes
// a click: not the mouse, not a shortcut, not a screen reader's press, so no
// second dialog can open over the first.
TEST_F(WindowBehaviourTest, NothingTakesAClickWhileARefusalIsOpen) {
    view.refusalStaysOpen = true;
    click("w");
    click("Label3"); // the address may not change in write phase
    ASSERT_EQ(view.refusals.size(), 1u);
    ASSERT_TRUE(behaviour.refusalShowing());
    const auto shown = view.controls;

    click("Label4");
    click("d0");
    click("r");
    click("textBtn");
    click("validBtn");
    behaviour.press(row("Label5"));
    behaviour.press(row("d1"));
    for (int index = 0; index < static_cast<int>(window::shortcutTable().size()); ++index) {
        behaviour.shortcut(index);
    }
    behaviour.mouseDown(row("ProgressBar2"), quiz::MouseButton::Right, {true, false, false}, 0, 0);
    EXPECT_EQ(view.refusals.size(), 1u);
    EXPECT_EQ(view.controls, shown);
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 1);

    // The blink goes on behind the dialog.
    behaviour.Timer1Timer();
    EXPECT_NE(view["dec1"].transparent, shown[static_cast<std::size_t>(row("dec1"))].transparent);

    behaviour.refusalClosed();
    click("d0");
    EXPECT_EQ(view["d0"].caption, "1");
    click("Label3");
    EXPECT_EQ(view.refusals.size(), 2u);
}

TEST_F(WindowBehaviourTest, TheBlinkFlipsBothLevelsAndAlternatesItsIntervals) {
    for (const int interval : {350, 1000, 350}) {
        const bool transparent = view["dec1"].transparent;
        behaviour.Timer1Timer();
        EXPECT_EQ(view["dec1"].transparent, !transparent);
        EXPECT_EQ(view["dec2"].transparent, !transparent);
        EXPECT_EQ(view.timerInterval, interval);
        EXPECT_EQ(behaviour.timerInterval(), interval);
    }
}

// Paused, both levels show as in the blink's painted phase and stay so, the
// selected chip's in red, following A5; resumed, the painted phase ends after
// its short interval and the blink goes on. Paused from either phase, by
// either level and by the front end's wish for less motion.
TEST_F(WindowBehaviourTest, TheBlinkPausesPaintedAndResumes) {
    struct PauseCase {
        const char* by; // the level clicked; "" for pauseBlink
        int ticksBefore;
    };
    for (const PauseCase c :
         {PauseCase{"dec1", 0}, PauseCase{"dec2", 1}, PauseCase{"", 0}, PauseCase{"", 1}}) {
        SCOPED_TRACE(std::string(*c.by ? c.by : "pauseBlink") + " after " +
                     std::to_string(c.ticksBefore) + " tick(s)");
        RecordingView paused;
        window::WindowBehaviour rules{paused, ","};
        rules.FormCreate();
        const auto toggle = [&](bool pause) {
            if (*c.by) {
                rules.click(row(c.by));
            } else {
                rules.pauseBlink(pause);
            }
        };
        for (int tick = 0; tick < c.ticksBefore; ++tick) {
            rules.Timer1Timer();
        }
        toggle(true);
        EXPECT_TRUE(rules.blinkPaused());
        EXPECT_FALSE(paused.timerRunning);
        for (int tick = 0; tick < 3; ++tick) {
            rules.Timer1Timer(); // a tick already on its way
            EXPECT_FALSE(paused["dec1"].transparent);
            EXPECT_FALSE(paused["dec2"].transparent);
        }
        EXPECT_EQ(paused["dec1"].colour, Colour::Red);
        rules.click(row("Label40")); // A5: Mem2 is selected
        EXPECT_EQ(paused["dec1"].colour, Colour::BtnFace);
        EXPECT_EQ(paused["dec2"].colour, Colour::Red);
        EXPECT_FALSE(paused["dec2"].transparent);
        EXPECT_FALSE(paused.timerRunning);

        toggle(false);
        EXPECT_FALSE(rules.blinkPaused());
        EXPECT_TRUE(paused.timerRunning);
        EXPECT_EQ(paused.timerInterval, 350);
        for (const int interval : {1000, 350}) {
            const bool transparent = paused["dec1"].transparent;
            rules.Timer1Timer();
            EXPECT_EQ(paused["dec1"].transparent, !transparent);
            EXPECT_EQ(paused["dec2"].transparent, !transparent);
            EXPECT_EQ(paused.timerInterval, interval);
        }
    }
}

// The front end tells its wish each time it may have changed: a wish that
// holds already changes nothing.
TEST_F(WindowBehaviourTest, AWishThatHoldsAlreadyChangesNothing) {
    view.calls.clear();
    behaviour.pauseBlink(false);
    EXPECT_TRUE(view.calls.empty());
    behaviour.pauseBlink(true);
    const auto calls = view.calls;
    behaviour.pauseBlink(true);
    EXPECT_EQ(view.calls, calls);
}

TEST_F(WindowBehaviourTest, TheHintButtonSwitchesEveryBalloonButItsOwn) {
    const auto balloon = [this](std::string_view name) {
        return behaviour.balloon(row(name));
    };
    EXPECT_EQ(balloon("Label3"), "bit 0 du bus d'adresse");
    EXPECT_EQ(balloon("ad110Lbl"), "numéros de cases mémoire de Mem1");    // its column's
    EXPECT_EQ(balloon("Shape80"), "Bare de progression du questionnaire"); // the score track's
    EXPECT_EQ(balloon("data100Lbl"), "");  // neither its column nor the window has one
    EXPECT_EQ(balloon("questionLbl"), ""); // never one
    EXPECT_EQ(balloon("textBtn"), "cacher les bulles de texte explicatif");

    click("textBtn");
    EXPECT_FALSE(behaviour.hintsShown());
    EXPECT_TRUE(view["textBtn"].down);
    EXPECT_EQ(view["textBtn"].hint, "Montrer les bulles de texte explicatif");
    for (const char* name : {"Label3", "ad110Lbl", "Shape80", "ProgressBar2", "repEdt"}) {
        EXPECT_EQ(balloon(name), "") << name;
    }
    EXPECT_EQ(balloon("textBtn"), "Montrer les bulles de texte explicatif");

    click("textBtn");
    EXPECT_TRUE(behaviour.hintsShown());
    EXPECT_FALSE(view["textBtn"].down);
    EXPECT_EQ(balloon("textBtn"), "Cacher les bulles de texte explicatif");
    EXPECT_EQ(balloon("Label3"), "bit 0 du bus d'adresse");
}

TEST_F(WindowBehaviourTest, AScreenReaderReadsTheBenchAsItChanges) {
    EXPECT_EQ(view["a0"].name, "A0 : 0");
    EXPECT_EQ(view["dec1"].name, "CS de Mem1 : 0");
    EXPECT_EQ(view["Label3"].name, "A0");
    EXPECT_EQ(cell("mem1data", 0).name, "Mem1, case 00 : 0 0 0 0  0 0 0 0, sélectionnée");
    EXPECT_EQ(cell("mem1data", 0x0B).name, "Mem1, case 0B : 0 1 1 0  1 1 1 1");
    EXPECT_EQ(cell("mem1data", 0x0B).description, "contenu de la case, du bit 7 au bit 0");
    EXPECT_EQ(view["ad110Lbl"].description, "numéros de cases mémoire de Mem1");
    EXPECT_EQ(view["Label3"].description, "bit 0 du bus d'adresse");
    EXPECT_EQ(view["Shape73"].name, "Question 1 : sans réponse");
    // Every cell can be selected, one is.
    for (const char* column : {"mem1data", "mem2data"}) {
        for (int n = 0; n < 32; ++n) {
            EXPECT_TRUE(cell(column, n).selectable);
            EXPECT_EQ(cell(column, n).selected, column == std::string("mem1data") && n == 0);
        }
    }

    click("Label40");
    click("Label3");
    EXPECT_EQ(view["a5"].name, "A5 : 1");
    EXPECT_EQ(view["Shape16"].name, "Bus d'adresse : 1 0 0 0 0 1");
    EXPECT_EQ(view["Shape23"].name, "Bus d'adresse : 1 0 0 0 0 1");
    EXPECT_FALSE(cell("mem1data", 0).selected);
    EXPECT_TRUE(cell("mem2data", 1).selected);
    EXPECT_EQ(cell("mem1data", 0).name, "Mem1, case 00 : 0 0 0 0  0 0 0 0");
    const std::string cell1 = cell("mem2data", 1).caption;
    EXPECT_EQ(cell("mem2data", 1).name, "Mem2, case 01 : " + cell1 + ", sélectionnée");
    EXPECT_EQ(view["Shape17"].name, "Bus de données : " + cell1);

    click("textBtn");
    EXPECT_EQ(view["textBtn"].description, "Montrer les bulles de texte explicatif");
}

TEST_F(WindowBehaviourTest, ValiderRunsTheQuestionnaireOnTheQuestionArea) {
    view["repEdt"].text = "9"; // question 1 wants 5
    click("validBtn");
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 2);
    EXPECT_EQ(view["Shape73"].colour, Colour::Red);
    EXPECT_EQ(view["Shape73"].name, "Question 1 : mauvaise réponse");
    EXPECT_NE(view["questionLbl"].caption, window::startCaption(row("questionLbl")));
    EXPECT_EQ(view["questionLbl"].name, view["questionLbl"].caption);
    EXPECT_EQ(view["ProgressBar2"].hint, "0 bonne(s) réponse(s) sur 1");
    EXPECT_EQ(view["ProgressBar2"].description, "0 bonne(s) réponse(s) sur 1");
    EXPECT_EQ(behaviour.balloon(row("ProgressBar2")), "0 bonne(s) réponse(s) sur 1");

    view["repEdt"].text = "8"; // question 2: the data bus width
    click("validBtn");
    EXPECT_EQ(view["Shape74"].colour, Colour::Lime);
    EXPECT_EQ(view["ProgressBar2"].progress, 1);
}

// An answer longer than the box holds, however it got there, is judged on
// what the box would hold; the box gets back the upper-cased, clipped text.
struct LongAnswer {
    const char* name;
    std::string typed;
    std::string keptUpperCased; // what question 10 writes back into the box
    bool right;
};

std::vector<LongAnswer> longAnswers() {
    auto times = [](const std::string& unit, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += unit;
        }
        return text;
    };
    const int limit = window::answerMaxLength;
    return {
        {"RightAnswer", "3f", "3F", true},
        {"AsciiAtTheLimit", times("b", limit), times("B", limit), false},
        {"AsciiBeyond", "3f" + times("x", 40000), "3F" + times("X", limit - 2), false},
        {"TwoByteCharacters", times("é", 40000), times("é", limit), false},
        {"PairAcrossTheLimit", times("a", limit - 1) + "😀", times("A", limit - 1), false},
        {"PairWithinTheLimit", times("a", limit - 2) + "😀z", times("A", limit - 2) + "😀", false},
        {"AMegabyte", "3F" + times("\xff", 1 << 20), "3F" + times("\xff", limit - 2), false},
    };
}

class LongAnswers : public WindowBehaviourTest, public ::testing::WithParamInterface<LongAnswer> {};

TEST_P(LongAnswers, AreJudgedOnWhatTheBoxHolds) {
    for (int k = 1; k < 10; ++k) {
        click("validBtn");
    }
    ASSERT_EQ(behaviour.questionnaire().questionNum(), 10); // answered by "3F", upper-cased
    view["repEdt"].text = GetParam().typed;
    view.calls.clear();
    click("validBtn");
    ASSERT_FALSE(view.calls.empty());
    const std::string written = "edit " + std::to_string(row("repEdt")) + " ";
    EXPECT_EQ(view.calls.front(), written + GetParam().keptUpperCased);
    EXPECT_EQ(view["Shape82"].colour, GetParam().right ? Colour::Lime : Colour::Red);
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 11);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongAnswers, ::testing::ValuesIn(longAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowBehaviourTest, TheGestureOnTheBarOpensCorrectionOnlyAfterTheLastQuestion) {
    const int bar = row("ProgressBar2");
    const window::Modifiers shiftCtrl{true, true, false};
    behaviour.mouseDown(bar, quiz::MouseButton::Left, shiftCtrl, 330, 5);
    EXPECT_FALSE(behaviour.questionnaire().correctionMode());

    // Clicks on dots before the gesture do nothing.
    behaviour.mouseDown(row("Shape73"), quiz::MouseButton::Left, {}, 0, 0);
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 1);

    while (view["validBtn"].visible) {
        click("validBtn");
    }
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 43);
    behaviour.mouseDown(bar, quiz::MouseButton::Left, {}, 330, 5); // no Shift
    behaviour.mouseDown(bar, quiz::MouseButton::Left, shiftCtrl, 317, 5);
    behaviour.mouseDown(bar, quiz::MouseButton::Right, shiftCtrl, 330, 5);
    EXPECT_FALSE(behaviour.questionnaire().correctionMode());

    behaviour.mouseDown(bar, quiz::MouseButton::Left, shiftCtrl, 318, 5);
    EXPECT_TRUE(behaviour.questionnaire().correctionMode());
    EXPECT_EQ(view.windowCaption,
              "Korvalo - Association simple de mémoires *** correction finale ***");
    EXPECT_TRUE(view["validBtn"].visible);

    // The 27th dot, with any button, reopens question 27 with "A" in the box.
    const int dot27 = window::childrenOf(row("scorePanl"))[26]; // Shape97
    behaviour.mouseDown(dot27, quiz::MouseButton::Right, {}, 0, 0);
    EXPECT_EQ(behaviour.questionnaire().questionNum(), 27);
    EXPECT_EQ(view["repEdt"].text, "A");
    EXPECT_TRUE(view["repEdt"].visible);
}

TEST_F(WindowBehaviourTest, TheResultUsesTheSeparatorItWasGiven) {
    // Seven good answers out of 42 make 16,7 %.
    const char* firstSeven[] = {"5", "8", "32", "256", "8", "5", "256"};
    for (const char* answer : firstSeven) {
        view["repEdt"].text = answer;
        click("validBtn");
    }
    while (view["validBtn"].visible) {
        view["repEdt"].text = "";
        click("validBtn");
    }
    EXPECT_EQ(behaviour.questionnaire().score(), 7);
    EXPECT_NE(view["questionLbl"].caption.find("16,7"), std::string::npos)
        << view["questionLbl"].caption;
}

} // namespace

namespace {

// A row no front end could hand in is a programming error: stop, touch nothing.
TEST(WindowBehaviourDeathTest, ARowOutsideTheTableStopsTheProgram) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    RecordingView view;
    window::WindowBehaviour behaviour{view, "."};
    behaviour.FormCreate();
    const int rows = static_cast<int>(window::controlTable().size());
    for (const int row : {-1, rows}) {
        expectEachViolatesTheContract({
            VIOLATION(behaviour.click(row)),
            VIOLATION(behaviour.mouseDown(row, quiz::MouseButton::Left, {}, 0, 0)),
        });
    }
}

} // namespace
