// What a screen reader is told: the refusal without its line break, the
// pins named as pins, a name and a description for whatever is read or
// clicked, each new question announced.
#include "benchwindow.h"
#include "window/readings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct RefusalCase {
    const char* message;
    const char* reading;
};

} // namespace

TEST(RefusalReading, OneSentenceALineNoLineBreak) {
    const RefusalCase cases[] = {
        {"Opération non autorisée :\r\nL`adresse ne doit pas changer au cours d`une phase "
         "d`écriture !",
         "Opération non autorisée. L'adresse ne doit pas changer au cours d'une phase "
         "d'écriture !"},
        {"Opération non autorisée :\r\nLe bus de données ne peut être modifié en phase de "
         "lecture !",
         "Opération non autorisée. Le bus de données ne peut être modifié en phase de lecture !"},
        {"Une ligne", "Une ligne."},
        {"Première\nseconde ?", "Première. seconde ?"},
        {"  Espaces :  \r\n\r\n  puis fin.  ", "Espaces. puis fin."},
        {"", ""},
    };
    for (const RefusalCase& c : cases) {
        EXPECT_EQ(window::refusalReading(c.message), c.reading) << c.message;
    }
}

// The rules hand the reading to the view with the dialog's own text.
TEST(RefusalReading, GoesWithTheRefusal) {
    BenchWindow bench;
    bench.click("w");
    bench.click("Label4"); // A1 in write phase
    ASSERT_EQ(bench.view.refusals.size(), 1u);
    EXPECT_EQ(bench.view.refusals[0].reading,
              "Opération non autorisée. L'adresse ne doit pas changer au "
              "cours d'une phase d'écriture !");
}

// A screen reader user looks a control up by its name. What can be pressed
// must be found under a name of its own: a pin drawn with the same caption
// as the address bit a learner clicks ("A0" on Mem1's side), read as that
// caption, would be a second "A0" that does nothing.
TEST(Readings, WhatCanBePressedHasANameOfItsOwn) {
    BenchWindow bench;
    std::map<std::string, std::vector<std::string_view>> byName;
    const auto table = window::controlTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        byName[bench.view.at(row).name].push_back(table[static_cast<std::size_t>(row)].name);
    }
    int pressable = 0;
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        if (!bench.rules.pressable(row)) {
            continue;
        }
        ++pressable;
        const std::string& name = bench.view.at(row).name;
        EXPECT_FALSE(name.empty()) << table[static_cast<std::size_t>(row)].name;
        EXPECT_EQ(byName[name].size(), 1u)
            << '"' << name << "\" is also the name of " << byName[name].back();
    }
    EXPECT_GT(pressable, 0);
}

// Whatever a learner reads or clicks is named, and described by the balloon
// it shows: its own, else its holder's; one that shows none is described on
// its own. Wires and bars are drawing only: nobody reads or clicks them.
TEST(Readings, EveryControlReadOrClickedHasANameAndADescription) {
    for (const bool hintsShown : {true, false}) {
        BenchWindow bench;
        if (!hintsShown) {
            bench.click("textBtn");
        }
        const auto table = window::controlTable();
        for (int row = 0; row < static_cast<int>(table.size()); ++row) {
            const window::ControlRow& control = table[static_cast<std::size_t>(row)];
            if (control.kind == window::ControlKind::Shape && control.hint.empty() &&
                control.handler == window::Handler::None) {
                continue;
            }
            const RecordingView::Control& told = bench.view.at(row);
            EXPECT_FALSE(told.name.empty()) << control.name;
            const std::string holderHint =
                control.parent.empty() ? "" : bench.view[control.parent].hint;
            if (!told.hint.empty()) {
                EXPECT_EQ(told.description, told.hint) << control.name;
            } else if (!holderHint.empty()) {
                EXPECT_EQ(told.description, holderHint) << control.name;
            } else {
                EXPECT_FALSE(told.description.empty()) << control.name;
            }
        }
    }
}

TEST(Announce, EachNewQuestionOnTheLiveRegion) {
    BenchWindow bench;
    EXPECT_TRUE(bench.view.announced.empty()); // question 1 is there from the start
    const int live = BenchWindow::row(window::liveRegion);
    for (int question = 2; question <= 4; ++question) {
        bench.click("validBtn");
        ASSERT_EQ(bench.view.announced.size(), static_cast<std::size_t>(question - 1));
        EXPECT_EQ(bench.view.announced.back().first, live);
        EXPECT_EQ(bench.view.announced.back().second, bench.view.at(live).name);
    }
    EXPECT_TRUE(window::isLiveRegion("questionLbl"));
    EXPECT_FALSE(window::isLiveRegion("a0"));
}
