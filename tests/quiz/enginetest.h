#pragma once

#include "answerkey.h"
#include "fakearea.h"

#include "quiz/questionnaire.h"
#include "quiz/questiontable.h"

#include <gtest/gtest.h>

#include <string>

inline std::string hintText(int score, int outOf) {
    return std::to_string(score) + " bonne(s) réponse(s) sur " + std::to_string(outOf);
}

// The engine on a real bench and a recording area, as the window sets it up:
// question 1 on screen from the layout, then start().
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        area.label = quiz::QuestionTable::row(1).text;
        quiz.start();
    }

    // The learner answers the question on screen, then presses "valider".
    void answerAndValidate(bool good) {
        const int k = quiz.questionNum();
        if (k >= 1 && k <= quiz::questionCount) {
            answerkey::answer(k, good, bench, area.text);
        }
        quiz.validateStep(true);
    }

    // Answers the questions from the one on screen up to `last`.
    template <typename GoodFor> void answerUpTo(int last, GoodFor goodFor) {
        while (quiz.questionNum() <= last) {
            answerAndValidate(goodFor(quiz.questionNum()));
        }
    }

    // The log lines of FakeArea.
    static std::string hint(int score, int outOf) { return "hint=" + hintText(score, outOf); }
    static std::string label(int k) {
        return "label=" + std::string(quiz::QuestionTable::row(k).text);
    }
    int goodDots() const {
        int n = 0;
        for (int j = 0; j < quiz::questionCount; ++j) {
            n += quiz.dot(j) == quiz::DotState::Good ? 1 : 0;
        }
        return n;
    }

    bench::MemSystem bench;
    FakeArea area;
    quiz::Questionnaire quiz{area, bench};
};
