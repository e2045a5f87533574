/*
 * Tests the Questionnaire engine through ordinary runs. The first steps are checked with the exact
 * log of FakeArea calls, and later ones through the answer box, upper-casing, the result and
 * presses past the end. start(), the result percentage under both separators and out-of-range
 * indices are also covered.
 */
#include "contractviolations.h"
#include "enginetest.h"

#include "deathtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using quiz::DotState;

TEST_F(EngineTest, NothingChangesBeforeTheFirstPress) {
    EXPECT_TRUE(area.calls.empty());
    EXPECT_EQ(area.hint, FakeArea::layoutHint);
    EXPECT_EQ(quiz.questionNum(), 1);
    EXPECT_EQ(quiz.score(), 0);
    EXPECT_FALSE(quiz.resultPct().has_value());
}

// A trailing space makes "5 " wrong. The order is verdict dot, next box, label, bar, then a hint
// whose total is the count judged so far, 1. Each case builds its own engine.
TEST_F(EngineTest, FirstAnswerScoredThenSecondQuestionShown) {
    struct Case {
        std::string typed;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases{
        {"5", {"dot 0=lime", "box shown", "box text=", label(2), "bar=1", hint(1, 1)}},
        {"5 ", {"dot 0=red", "box shown", "box text=", label(2), "bar=0", hint(0, 1)}},
    };
    for (const Case& c : cases) {
        bench::MemSystem bench;
        FakeArea area;
        quiz::Questionnaire quiz{area, bench};
        quiz.start();
        area.text = c.typed;
        quiz.validateStep(true);
        EXPECT_EQ(area.calls, c.calls) << '"' << c.typed << '"';
        EXPECT_EQ(quiz.questionNum(), 2);
        EXPECT_EQ(quiz.score(), c.typed == "5" ? 1 : 0);
    }
}

// What the answer box holds right after question `judged` is scored.
TEST_F(EngineTest, AnswerBoxAcrossTheRun) {
    // judged is the question just scored. visible and text describe the box as the next question
    // finds it.
    struct Seen {
        int judged;
        bool visible;
        std::string text;
    };
    const std::vector<Seen> seen{
        {1, true, ""},     {14, false, "255"}, {15, false, "255"}, {17, false, "255"},
        {18, true, ""},    {26, true, "A"},    {27, true, "A"},    {28, false, "A5"},
        {30, false, "A5"}, {31, true, ""},     {32, false, "0"},   {42, false, "0"},
    };
    auto next = seen.begin();
    while (quiz.questionNum() <= quiz::questionCount) {
        const int k = quiz.questionNum();
        area.calls.clear();
        // Question 27 typed "zz" makes dot 26 red, which leaves 41 of 42.
        if (k == 27) {
            area.text = "zz"; // whatever was typed, question 28 starts again from "A"
            quiz.validateStep(true);
        } else {
            answerAndValidate(true);
        }
        // The boxes of 15 to 17 are hidden and never rewritten, so "255" from question 14 stays.
        if (k >= 15 && k <= 17) {
            for (const std::string& call : area.calls) {
                EXPECT_FALSE(call.starts_with("box text")) << "step " << k << ": " << call;
            }
        }
        if (next != seen.end() && next->judged == k) {
            EXPECT_EQ(area.answerVisible, next->visible) << "after " << k;
            EXPECT_EQ(area.text, next->text) << "after " << k;
            ++next;
        }
    }
    // Every checkpoint must have been reached.
    EXPECT_EQ(next, seen.end());
    EXPECT_EQ(quiz.dot(26), DotState::Bad);
    EXPECT_EQ(quiz.score(), 41);
}

// Only questions 10 and 13 upper-case the box, before judging it.
TEST_F(EngineTest, UpperCasingOnlyOnQuestions10And13) {
    std::set<int> upperCased;
    while (quiz.questionNum() <= quiz::questionCount) {
        const int k = quiz.questionNum();
        area.calls.clear();
        area.text = "ab";
        quiz.validateStep(true);
        // A step that upper-cases logs "box text=AB" first. The dot that follows shows that the
        // verdict comes after.
        if (area.calls.front() == "box text=AB") {
            upperCased.insert(k);
            EXPECT_TRUE(area.calls.at(1).starts_with("dot ")) << "judged after upper-casing";
        }
    }
    EXPECT_EQ(upperCased, (std::set<int>{10, 13}));
}

// After the last question the button is hidden and the result reads 100 %.
TEST_F(EngineTest, EndOfRunAndPressesAfterIt) {
    answerUpTo(41, [](int) { return true; });
    area.calls.clear();
    answerAndValidate(true);
    const std::vector<std::string> last{"dot 41=lime",   "box hidden",
                                        "button hidden", "label=Votre résultat : 100 %",
                                        "bar=42",        hint(42, 42)};
    EXPECT_EQ(area.calls, last);
    EXPECT_EQ(quiz.questionNum(), 43);
    EXPECT_FALSE(quiz.correctionMode());

    // The button is gone by now; were the step to run again, it would only
    // show the closing remark once, then change no text at all.
    area.calls.clear();
    quiz.validateStep(true);
    EXPECT_EQ(area.calls,
              (std::vector<std::string>{
                  "label=Essayez d'utiliser cet utilitaire de formation intelligemment svp ...",
                  "bar=42", hint(42, 43)}));
    area.calls.clear();
    quiz.validateStep(true);
    // The hint total follows the counter (43, then 44) while the score stays 42.
    EXPECT_EQ(area.calls, (std::vector<std::string>{"bar=42", hint(42, 44)}));
    EXPECT_EQ(quiz.questionNum(), 45);
    EXPECT_EQ(quiz.score(), 42);
}

// start() logs nothing, and the counter and score return to 1 and 0.
TEST_F(EngineTest, StartResetsCounterAndScoreOnly) {
    answerUpTo(3, [](int) { return true; });
    area.calls.clear();
    quiz.start();
    EXPECT_EQ(quiz.questionNum(), 1);
    EXPECT_EQ(quiz.score(), 0);
    EXPECT_TRUE(area.calls.empty());
}

struct Percentage {
    int good;
    double value;
    std::string comma;
    std::string point;
};

void PrintTo(const Percentage& p, std::ostream* os) {
    *os << p.good << " good";
}

class ResultTest : public ::testing::TestWithParam<Percentage> {};

TEST_P(ResultTest, PercentageUnderBothSeparators) {
    const Percentage& p = GetParam();
    for (const std::string sep : {",", "."}) {
        bench::MemSystem bench;
        FakeArea area;
        quiz::Questionnaire quiz{area, bench};
        // Only "," is set, so the "." pass relies on the engine's default separator.
        if (sep == ",") {
            quiz.setDecimalSeparator(sep);
        }
        quiz.start();
        // 5 is prime to 42, so k * 5 % 42 runs over 0..41 once: exactly p.good
        // questions right, spread over the run.
        while (quiz.questionNum() <= quiz::questionCount) {
            const int k = quiz.questionNum();
            // For example, with p.good = 1 only k = 42 is right, since 210 % 42 = 0.
            answerkey::answer(k, k * 5 % 42 < p.good, bench, area.text);
            quiz.validateStep(true);
        }
        EXPECT_EQ(area.label, "Votre résultat : " + (sep == "," ? p.comma : p.point) + " %");
        EXPECT_EQ(quiz.score(), p.good);
        EXPECT_EQ(area.progress, p.good);
        EXPECT_EQ(area.hint, hintText(p.good, 42));
        ASSERT_TRUE(quiz.resultPct().has_value());
        // An exact comparison works because the value is already rounded to one decimal. For
        // example, 35 / 42 = 83.33, which becomes 83.3.
        EXPECT_EQ(*quiz.resultPct(), p.value);
    }
}

// 8 / 42 is 19.05, rounded to 19, which is written with no separator.
INSTANTIATE_TEST_SUITE_P(
    GoodAnswers, ResultTest,
    ::testing::Values(Percentage{0, 0.0, "0", "0"}, Percentage{1, 2.4, "2,4", "2.4"},
                      Percentage{8, 19.0, "19", "19"}, Percentage{13, 31.0, "31", "31"},
                      Percentage{21, 50.0, "50", "50"}, Percentage{29, 69.0, "69", "69"},
                      Percentage{34, 81.0, "81", "81"}, Percentage{35, 83.3, "83,3", "83.3"},
                      Percentage{41, 97.6, "97,6", "97.6"}, Percentage{42, 100.0, "100", "100"}));

TEST(QuestionnaireDeathTest, ImpossibleIndices) {
    SKIP_UNLESS_DEATH_TESTS_RUN();
    bench::MemSystem bench;
    FakeArea area;
    quiz::Questionnaire quiz{area, bench};
    // Dots run from 0 to 41, and 42 * 8 = 336 is the first x past the last dot.
    expectEachViolatesTheContract({
        VIOLATION(quiz.dot(42)),
        VIOLATION(quiz.dot(-1)),
        VIOLATION(quiz.goToDot(42 * 8)),
        VIOLATION(quiz.goToDot(-1)),
    });
}

} // namespace
