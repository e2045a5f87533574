// What a screen reader is told: the refusal without its line break, the
// pins named as pins, each new question announced.
#include "benchwindow.h"
#include "window/readings.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Readings, PinLabelsSayTheyArePins) {
    BenchWindow bench;
    const std::pair<const char*, const char*> pins[] = {
        {"Label42", "Broche de Mem1 : A0"},
        {"Label43", "Broche de Mem1 : A4"},
        {"Label110", "Broche de Mem2 : A0"},
        {"Label111", "Broche de Mem2 : A4"},
        {"Label108", "Ligne vers le Chip Select de Mem1 : A5"},
        {"Label109", "Ligne vers l'inverseur : A5"},
    };
    for (const auto& [control, name] : pins) {
        EXPECT_EQ(bench.view.at(BenchWindow::row(control)).name, name);
    }
    // The clickable names stay bare.
    EXPECT_EQ(bench.view.at(BenchWindow::row("Label3")).name, "A0");
    EXPECT_EQ(bench.view.at(BenchWindow::row("Label40")).name, "A5");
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
