/*
 * Drives a Questionnaire on a fresh bench and FakeArea through seeded random operations. It
 * asserts the engine's invariants after every single operation, so a failure points at the
 * operation that broke them.
 */
#include "answerkey.h"
#include "fakearea.h"

#include "quiz/questionnaire.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using quiz::DotState;
using quiz::MouseButton;

// Random sessions of presses, dot clicks and gestures: whatever the order, the
// score is the number of lime dots, the window's dots mirror the engine's, each
// scored answer colours its own dot with the verdict the key expects, and the
// question counter only moves back through a dot.
TEST(QuestionnaireProperty, RandomSessionsKeepScoreAndDotsInStep) {
    // Fixed seeds make every failing sequence reproducible, and SCOPED_TRACE names the seed.
    for (const unsigned seed : {1u, 2u, 3u, 7u, 42u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto chance = [&](int percent) {
            return std::uniform_int_distribution<int>(0, 99)(rng) < percent;
        };
        bench::MemSystem bench;
        FakeArea area;
        quiz::Questionnaire quiz{area, bench};
        quiz.start();

        // kind 0 to 6 is a press (70 %), 7 to 8 a dot click (20 %), and 9 a gesture (10 %). About
        // 420 presses finish the run, so gestures can also meet a finished run.
        for (int op = 0; op < 600; ++op) {
            const int before = quiz.questionNum();
            const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
            if (kind < 7) {
                const bool good = chance(60);
                // Past 42 a press answers nothing and only advances the counter.
                const bool onQuestion = before >= 1 && before <= quiz::questionCount;
                if (onQuestion) {
                    answerkey::answer(before, good, bench, area.text);
                }
                quiz.validateStep(true);
                ASSERT_EQ(quiz.questionNum(), before + 1);
                if (onQuestion) {
                    ASSERT_EQ(quiz.dot(before - 1), good ? DotState::Good : DotState::Bad)
                        << "question " << before;
                }
            } else if (kind < 9) {
                // The range 0 to 335 stays inside the last dot, since 42 * 8 is the first x past
                // it.
                const int dotLeft = std::uniform_int_distribution<int>(0, 42 * 8 - 1)(rng);
                quiz.goToDot(dotLeft);
                ASSERT_EQ(quiz.questionNum(), quiz.correctionMode() ? dotLeft / 8 + 1 : before);
            } else {
                const bool wasCorrecting = quiz.correctionMode();
                const bool shift = chance(70);
                const MouseButton button = chance(70) ? MouseButton::Left : MouseButton::Right;
                // The range 280 to 339 spans both sides of the 318 threshold.
                const int x = std::uniform_int_distribution<int>(280, 339)(rng);
                const bool entered = quiz.enterCorrection(shift, button, x);
                // before > 42 means the run has ended.
                ASSERT_EQ(entered, !wasCorrecting && before > 42 && shift &&
                                       button == MouseButton::Left && x >= 318);
                ASSERT_EQ(quiz.questionNum(), before);
            }

            int lime = 0;
            for (int j = 0; j < quiz::questionCount; ++j) {
                lime += quiz.dot(j) == DotState::Good ? 1 : 0;
                ASSERT_EQ(area.dots[static_cast<std::size_t>(j)], quiz.dot(j));
            }
            ASSERT_EQ(quiz.score(), lime);
            ASSERT_GE(quiz.score(), 0);
            ASSERT_LE(quiz.score(), quiz::questionCount);
        }
    }
}

} // namespace
