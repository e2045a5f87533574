/*
 * Tests the correction mode that a finished run can enter. A shift-left click at x from 318 up
 * turns the mode on once. After that, clicking a dot reopens its question without scoring it, and
 * judging that question again moves the score only when the verdict flips. FinishedRun answers all
 * 42 questions and then clears FakeArea's call log, so each test compares only the calls its own
 * steps make.
 */
#include "enginetest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using quiz::DotState;
using quiz::MouseButton;

// This is the label line that the first press of "valider" logs once the counter is past 42. Later
// presses leave the label as it is.
constexpr const char* afterEnd =
    "label=Essayez d'utiliser cet utilitaire de formation intelligemment svp ...";
// goToDot takes a dot's left x, so x / 8 picks the dot. For example, x from 208 to 215 is dot 26,
// which is question 27.
constexpr int dotPitch = 8; // px between dots in scorePanl

// A run that ended on 28 good answers out of 42: every third question wrong.
class FinishedRun : public EngineTest {
protected:
    // Questions 3, 6, …, 42 are wrong, which is 14 of 42. That leaves 28 good, and 28 / 42 is 66.7
    // %.
    static constexpr int finalScore = 28;
    // k is the 1-based question number, so dot index j is checked against goodAtFirst(j + 1).
    static bool goodAtFirst(int k) { return k % 3 != 0; }

    // answerUpTo stops once the counter passes 42, which leaves the counter at 43. Clearing the
    // log hides the run's own calls from the tests.
    FinishedRun() {
        answerUpTo(quiz::questionCount, goodAtFirst);
        area.calls.clear();
    }
    // x = 330 lies inside the entering range, 318 to 339.
    bool gesture() { return quiz.enterCorrection(true, MouseButton::Left, 330); }
};

// The end of the run hides the validate button and leaves the caption untouched.
TEST_F(FinishedRun, RunEndsOnTheResult) {
    EXPECT_EQ(quiz.score(), finalScore);
    EXPECT_EQ(area.label, "Votre résultat : 66.7 %");
    EXPECT_FALSE(area.validateVisible);
    EXPECT_EQ(area.caption, "Mémoires");
}

// enters is the expected return of enterCorrection, and also the expected correctionMode
// afterwards.
struct Gesture {
    bool shift;
    MouseButton button;
    int x;
    bool enters;
};

// gtest prints a parameter through this PrintTo in failure messages. The name array is indexed by
// the button's integer value.
void PrintTo(const Gesture& g, std::ostream* os) {
    const char* buttons[] = {"left", "right", "middle", "other"};
    *os << (g.shift ? "shift " : "") << buttons[static_cast<int>(g.button)] << " x=" << g.x;
}

class GestureTest : public FinishedRun, public ::testing::WithParamInterface<Gesture> {};

TEST_P(GestureTest, OnlyShiftLeftClickAtTheRightEnd) {
    const Gesture& g = GetParam();
    EXPECT_EQ(quiz.enterCorrection(g.shift, g.button, g.x), g.enters);
    EXPECT_EQ(quiz.correctionMode(), g.enters);
    if (g.enters) {
        // The result and the hidden box stay; only the caption and the button change.
        EXPECT_EQ(area.calls, (std::vector<std::string>{"caption+= *** correction finale ***",
                                                        "button shown"}));
        EXPECT_EQ(area.caption, "Mémoires *** correction finale ***");
    } else {
        EXPECT_TRUE(area.calls.empty());
    }
}

// The cases are the edges 318 and 339 (enter) and 317 (does not), plus no shift and each other
// button, none of which enter.
INSTANTIATE_TEST_SUITE_P(Conditions, GestureTest,
                         ::testing::Values(Gesture{true, MouseButton::Left, 318, true},
                                           Gesture{true, MouseButton::Left, 339, true},
                                           Gesture{true, MouseButton::Left, 317, false},
                                           Gesture{true, MouseButton::Left, 0, false},
                                           Gesture{false, MouseButton::Left, 330, false},
                                           Gesture{true, MouseButton::Right, 330, false},
                                           Gesture{true, MouseButton::Middle, 330, false},
                                           Gesture{true, MouseButton::Other, 330, false}));

// The same fixture runs on across the loop. answerUpTo(0) answers nothing, and answerUpTo(5) then
// answers questions 1 to 5. This leaves questions 1, 6 and 42 in turn on screen, with no run yet
// finished.
TEST_F(EngineTest, GestureAndDotsIgnoredDuringTheRun) {
    for (const int stopAt : {1, 6, 42}) {
        answerUpTo(stopAt - 1, [](int) { return true; });
        ASSERT_EQ(quiz.questionNum(), stopAt);
        area.calls.clear();
        EXPECT_FALSE(quiz.enterCorrection(true, MouseButton::Left, 330));
        quiz.goToDot(0);
        quiz.goToDot(26 * dotPitch);
        EXPECT_TRUE(area.calls.empty()) << "at question " << stopAt;
        EXPECT_EQ(quiz.questionNum(), stopAt);
        EXPECT_FALSE(quiz.correctionMode());
    }
}

// A finished run without the gesture ignores dots. The counter stays at 43 and nothing is logged.
TEST_F(FinishedRun, DotsIgnoredBeforeTheGesture) {
    quiz.goToDot(0);
    quiz.goToDot(41 * dotPitch);
    EXPECT_TRUE(area.calls.empty());
    EXPECT_EQ(quiz.questionNum(), 43);
}

// Entering only once means the caption suffix is appended a single time.
TEST_F(FinishedRun, SecondGestureAddsNothing) {
    ASSERT_TRUE(gesture());
    area.calls.clear();
    EXPECT_FALSE(gesture());
    EXPECT_TRUE(area.calls.empty());
    EXPECT_EQ(area.caption, "Mémoires *** correction finale ***");
}

// Each reopened question logs its box mode (shown and emptied, shown with "A" for 27, or hidden),
// then its label. The bar and hint are then resent, still at 28 of 42.
TEST_F(FinishedRun, DotPresentsItsQuestionWithoutScoring) {
    ASSERT_TRUE(gesture());
    struct Case {
        int dotLeft;
        int question;
        std::vector<std::string> box;
    };
    const std::vector<Case> cases{
        {0, 1, {"box shown", "box text="}},
        {26 * dotPitch, 27, {"box shown", "box text=A"}},
        {26 * dotPitch + dotPitch - 1, 27, {"box shown", "box text=A"}},
        {14 * dotPitch, 15, {"box hidden"}},
        {41 * dotPitch, 42, {"box hidden"}},
    };
    for (const Case& c : cases) {
        // Resetting the text to "3f" each time shows that a shown box overwrites it while a hidden
        // one leaves it alone.
        area.text = "3f";
        area.calls.clear();
        quiz.goToDot(c.dotLeft);
        std::vector<std::string> expected = c.box;
        expected.insert(expected.end(), {label(c.question), "bar=28", hint(finalScore, 42)});
        EXPECT_EQ(area.calls, expected) << "dot at " << c.dotLeft;
        EXPECT_EQ(quiz.questionNum(), c.question);
    }
    EXPECT_EQ(quiz.score(), finalScore);
}

// Moving onto question 10 upper-cases the box even though nothing is scored.
TEST_F(FinishedRun, MovingToQuestion10StillUpperCases) {
    // With "ab" in the box, upper-casing to "AB" is logged before the box is shown. No verdict is
    // recorded, so the score stays at 28.
    ASSERT_TRUE(gesture());
    area.text = "ab";
    area.calls.clear();
    quiz.goToDot(10 * dotPitch); // the 11th dot: the step runs with question 10 as current
    EXPECT_EQ(area.calls.front(), "box text=AB");
    EXPECT_EQ(area.calls.at(1), "box shown");
    EXPECT_EQ(quiz.score(), finalScore);
}

// k is the 1-based question, good is the new answer, after is the expected dot, and delta is the
// score change from 28.
struct Rescore {
    int k;
    bool good;
    DotState after;
    int delta;
};

void PrintTo(const Rescore& r, std::ostream* os) {
    *os << "question " << r.k << (r.good ? " good" : " bad");
}

class RescoreTest : public FinishedRun, public ::testing::WithParamInterface<Rescore> {};

// Only dot k - 1 may change. The counter moves on to k + 1, and the hint keeps 42 as its total.
TEST_P(RescoreTest, ScoreMovesOnlyWhenTheVerdictChanges) {
    const Rescore& r = GetParam();
    ASSERT_TRUE(gesture());
    quiz.goToDot((r.k - 1) * dotPitch);
    answerAndValidate(r.good);
    EXPECT_EQ(quiz.dot(r.k - 1), r.after);
    EXPECT_EQ(area.dots[static_cast<std::size_t>(r.k - 1)], r.after);
    EXPECT_EQ(quiz.score(), finalScore + r.delta);
    EXPECT_EQ(area.progress, finalScore + r.delta);
    EXPECT_EQ(area.hint, hintText(finalScore + r.delta, 42));
    EXPECT_EQ(quiz.questionNum(), r.k + 1);
    for (int j = 0; j < quiz::questionCount; ++j) {
        if (j != r.k - 1) {
            EXPECT_EQ(quiz.dot(j), goodAtFirst(j + 1) ? DotState::Good : DotState::Bad);
        }
    }
}

// Questions 3 and 33 were wrong, so 28 + 1 = 29. Questions 1 and 28 were good, so 28 - 1 = 27.
// Questions 2 and 6 keep their verdict, so the score stays 28.
INSTANTIATE_TEST_SUITE_P(Verdicts, RescoreTest,
                         ::testing::Values(Rescore{3, true, DotState::Good, +1},  // red to good
                                           Rescore{33, true, DotState::Good, +1}, // hidden box
                                           Rescore{1, false, DotState::Bad, -1},  // lime to bad
                                           Rescore{28, false, DotState::Bad, -1}, // "A" box
                                           Rescore{2, true, DotState::Good, 0},   // lime again
                                           Rescore{6, false, DotState::Bad, 0})); // red again

// A press at counter 43 before any dot logs the closing remark with 28 of 42. In an uncorrected
// run the same press logs 42 of 43.
TEST_F(FinishedRun, ValiderBeforeAnyDot) {
    ASSERT_TRUE(gesture());
    area.calls.clear();
    area.text = "5";
    quiz.validateStep(true);
    EXPECT_EQ(area.calls, (std::vector<std::string>{afterEnd, "bar=28", hint(finalScore, 42)}));
    // Further presses leave the label, the bar and the hint as they are.
    area.calls.clear();
    quiz.validateStep(true);
    EXPECT_EQ(area.calls, (std::vector<std::string>{"bar=28", hint(finalScore, 42)}));
    EXPECT_EQ(area.hint, hintText(finalScore, 42));
    EXPECT_EQ(quiz.score(), finalScore);
    for (int j = 0; j < quiz::questionCount; ++j) {
        EXPECT_EQ(quiz.dot(j), goodAtFirst(j + 1) ? DotState::Good : DotState::Bad);
    }
    // The dots still reopen their questions.
    quiz.goToDot(0);
    EXPECT_EQ(area.label, quiz::QuestionTable::row(1).text);
    EXPECT_EQ(quiz.questionNum(), 1);
}

TEST_F(FinishedRun, JudgingQuestion42AgainShowsTheCorrectedResult) {
    ASSERT_TRUE(gesture());
    quiz.goToDot(2 * dotPitch); // question 3, wrong in the run
    answerAndValidate(true);
    quiz.goToDot(41 * dotPitch); // question 42, wrong in the run
    area.calls.clear();
    answerAndValidate(true);
    // 30 out of 42: 71.4 %; the button stays for further corrections.
    EXPECT_EQ(area.calls,
              (std::vector<std::string>{"dot 41=lime", "box hidden",
                                        "label=Votre résultat : 71.4 %", "bar=30", hint(30, 42)}));
    EXPECT_TRUE(area.validateVisible);
    EXPECT_DOUBLE_EQ(*quiz.resultPct(), 71.4);
    EXPECT_EQ(quiz.questionNum(), 43);

    // The counter is back at 43, so the next press shows the closing remark with the corrected 30.
    area.calls.clear();
    quiz.validateStep(true);
    EXPECT_EQ(area.calls, (std::vector<std::string>{afterEnd, "bar=30", hint(30, 42)}));
}

} // namespace
