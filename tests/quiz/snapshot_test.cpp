// Which kept states the questionnaire takes back: every state its own steps
// reach, and none other.
#include "enginetest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using quiz::DotState;
using quiz::MouseButton;
using Snapshot = quiz::Questionnaire::Snapshot;

// Helpers over the fixture's own questionnaire; the test with two cases builds a fresh run per
// case instead.
class SnapshotTest : public EngineTest {
protected:
    // Asks the static check about the fixture's current snapshot: a value is the reason the state
    // is unreachable, and a failure names the step and the question where it appeared.
    void expectReachable(const char* where) {
        const auto problem = quiz::Questionnaire::unreachable(quiz.snapshot());
        EXPECT_FALSE(problem.has_value())
            << where << " at question " << quiz.questionNum() << ": " << problem.value_or("");
    }
    // Enters correction mode with the same gesture every test here uses; asserted, since the
    // reopening that follows needs that mode.
    void gesture() { ASSERT_TRUE(quiz.enterCorrection(true, MouseButton::Left, 330)); }
    // Dots sit dotPitch apart from zero, so question k is at (k - 1) * dotPitch: question 12 at 11
    // pitches.
    void reopen(int k) { quiz.goToDot((k - 1) * quiz::Questionnaire::dotPitch); }
};

// Every state a run passes through: each answer, the result, the gesture,
// dots reopened and answered the other way, the result again, the text
// after it and the presses after that.
TEST_F(SnapshotTest, EveryStateARunPassesThroughIsReachable) {
    expectReachable("start");
    // Answers questions 1 to 42 and checks after each press; questions 4, 8, ... 40 go wrong, so
    // 32 are good when the result is shown and the loop stops.
    while (quiz.questionNum() <= quiz::questionCount) {
        answerAndValidate(quiz.questionNum() % 4 != 0);
        expectReachable("run");
    }
    gesture();
    expectReachable("gesture");
    for (const int k : {1, 12, 40, 27}) {
        reopen(k);
        expectReachable("reopened");
        // Runs two presses past the result, into the text after it and the press after that, with
        // the verdicts flipped: good only on multiples of 4.
        while (quiz.questionNum() <= quiz::questionCount + 2) {
            answerAndValidate(quiz.questionNum() % 4 == 0);
            expectReachable("corrected");
        }
    }
}

// The result kept while other questions are corrected: as low and as high
// as corrections take it from the score.
TEST_F(SnapshotTest, ResultKeptThroughCorrectionsWithinWhatTheyReach) {
    struct Case {
        const char* name;
        bool lastGood; // question 42, and the others the other way
        int result;    // the score the result showed
        int beyond;    // one step further than corrections reach
    } cases[] = {
        {"all corrected to good", true, 1, 0},
        {"all corrected to bad", false, 41, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Its own bench, area and questionnaire, so each case starts from a fresh run rather than
        // from the fixture's.
        bench::MemSystem bench;
        FakeArea area;
        quiz::Questionnaire run{area, bench};
        run.start();
        const auto answerEach = [&](int from, int to, bool good) {
            for (int k = from; k <= to; ++k) {
                answerkey::answer(k, good, bench, area.text);
                run.validateStep(true);
            }
        };
        // First pass: with lastGood true, 41 wrong and 42 good, so the result shows 1; with false,
        // 41 good and 42 wrong, so the result shows 41.
        answerEach(1, 41, !c.lastGood);
        answerEach(42, 42, c.lastGood);
        ASSERT_TRUE(run.enterCorrection(true, MouseButton::Left, 330));
        // Dot 0 reopens question 1; 41 validated answers then bring question 42 on screen.
        run.goToDot(0);
        // Now all 42 verdicts agree: the score is 42 or 0, while the kept result still says 1 or
        // 41.
        answerEach(1, 41, c.lastGood);

        Snapshot s = run.snapshot();
        EXPECT_EQ(s.questionNum, 42);
        EXPECT_EQ(s.resultScore, c.result);
        EXPECT_FALSE(quiz::Questionnaire::unreachable(s).has_value());
        // Question 42 never changed, so with it good the result could not have been below 1, nor
        // 42 with it wrong.
        s.resultScore = c.beyond;
        EXPECT_TRUE(quiz::Questionnaire::unreachable(s).has_value());
    }
}

// States no step reaches, each one change away from one a run reaches.
TEST_F(SnapshotTest, RestoresNoStateARunCannotReach) {
    answerUpTo(quiz::questionCount, [](int k) { return k % 3 != 0; });
    const Snapshot ended = quiz.snapshot(); // 28 good, result shown
    ASSERT_FALSE(quiz::Questionnaire::unreachable(ended).has_value());
    // A correcting copy at question 5; the asserts show both bases pass, so each case's failure
    // comes from its one change.
    Snapshot correcting = ended;
    correcting.correctionMode = true;
    correcting.questionNum = 5;
    ASSERT_FALSE(quiz::Questionnaire::unreachable(correcting).has_value());

    const struct Case {
        const char* name;
        Snapshot base;
        std::function<void(Snapshot&)> change;
    } cases[] = {
        {"question 0", correcting,
         [](Snapshot& s) {
             s.questionNum = 0;
         }},
        {"question below 0", correcting,
         [](Snapshot& s) {
             s.questionNum = -3;
         }},
        {"score above the good dots", ended,
         [](Snapshot& s) {
             ++s.score;
         }},
        {"score below the good dots", correcting,
         [](Snapshot& s) {
             --s.score;
         }},
        {"a good dot more than the score", ended,
         [](Snapshot& s) {
             // Index 2 is question 3, answered wrong; marking it good leaves the score at 28.
             s.dots[2] = DotState::Good;
         }},
        {"normal mode past the result", ended,
         [](Snapshot& s) {
             s.questionNum = 44;
         }},
        {"normal mode, the end without the result", ended,
         [](Snapshot& s) {
             s.resultScore.reset();
         }},
        {"normal mode, result differs from the score", ended,
         [](Snapshot& s) {
             s.resultScore = 27;
         }},
        {"normal mode, result out of range", ended,
         [](Snapshot& s) {
             // Above the 42 questions a score can count.
             s.resultScore = 43;
         }},
        {"normal mode, a question on screen already judged", ended,
         [](Snapshot& s) {
             // Question 42 back on screen although its dot is already judged.
             s.questionNum = 42;
             s.resultScore.reset();
         }},
        {"normal mode, a question judged after the one on screen", Snapshot{},
         [](Snapshot& s) {
             s.dots[5] = DotState::Bad;
         }},
        {"normal mode, a question skipped", Snapshot{},
         [](Snapshot& s) {
             // Question 3 on screen with question 2 judged and question 1 not.
             s.questionNum = 3;
             s.dots[1] = DotState::Bad;
         }},
        {"normal mode, result before the end", Snapshot{},
         [](Snapshot& s) {
             s.resultScore = 0;
         }},
        {"correction with a question never judged", correcting,
         [](Snapshot& s) {
             s.dots[2] = DotState::Unanswered; // was bad: the score stands
         }},
        {"correction without a result", correcting,
         [](Snapshot& s) {
             s.resultScore.reset();
         }},
        {"correction, result negative", correcting,
         [](Snapshot& s) {
             s.resultScore = -1;
         }},
        {"correction, result shown differs from the score", correcting,
         [](Snapshot& s) {
             // On the result itself the shown score must equal the current 28.
             s.questionNum = 43;
             s.resultScore = 29;
         }},
        {"correction, text after the result with another score", correcting,
         [](Snapshot& s) {
             // Past the result, at question 50, the kept result must still match the score of 28.
             s.questionNum = 50;
             s.resultScore = 27;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshot s = c.base;
        c.change(s);
        EXPECT_TRUE(quiz::Questionnaire::unreachable(s).has_value());

        // Nothing changes, on screen or inside.
        bench::MemSystem bench;
        FakeArea fresh;
        quiz::Questionnaire restored{fresh, bench};
        restored.start();
        const Snapshot before = restored.snapshot();
        // A refused restore returns false, makes no call on the area and leaves the started run's
        // snapshot as it was.
        EXPECT_FALSE(restored.restore(s));
        EXPECT_TRUE(fresh.calls.empty());
        EXPECT_EQ(restored.snapshot(), before);
    }
}

} // namespace
