// The questionnaire's state as a run keeps it between two sessions, and its
// way back: only into a state that the questionnaire's own operations reach.
#include "quiz/questionnaire.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace quiz {

namespace {

// questionNum while the result is on screen.
constexpr int afterResult = questionCount + 1;

int goodDots(const std::array<DotState, questionCount>& dots) {
    return static_cast<int>(std::count(dots.begin(), dots.end(), DotState::Good));
}

} // namespace

Questionnaire::Snapshot Questionnaire::snapshot() const {
    Snapshot s{questionNum_, score_, correctionMode_, dots_, std::nullopt};
    // The result is kept as the percentage it showed; each score gives its
    // own percentage out of 42, so the score is found again exactly.
    for (int score = 0; resultPct_ && score <= questionCount; ++score) {
        if (resultTenths(score) / 10.0 == *resultPct_) {
            s.resultScore = score;
        }
    }
    return s;
}

std::optional<std::string_view> Questionnaire::unreachable(const Snapshot& s) {
    if (s.questionNum < 1) {
        // Every step leaves questionNum at 1 or more, a dot's included.
        return "question number below 1";
    }
    if (s.score != goodDots(s.dots)) {
        return "score differs from the good dots";
    }
    if (s.resultScore && (*s.resultScore < 0 || *s.resultScore > questionCount)) {
        return "result out of range";
    }
    const int answered = questionCount - static_cast<int>(std::count(s.dots.begin(), s.dots.end(),
                                                                     DotState::Unanswered));
    if (!s.correctionMode) {
        // Outside correction the questions go in order, each judged once,
        // and "valider" is gone once the result shows.
        if (s.questionNum > afterResult) {
            return "past the result outside correction";
        }
        for (int j = 0; j < questionCount; ++j) {
            const bool judged = s.dots[static_cast<std::size_t>(j)] != DotState::Unanswered;
            if (judged != (j < s.questionNum - 1)) {
                return "dots differ from the questions judged";
            }
        }
        if (s.resultScore.has_value() != (s.questionNum == afterResult)) {
            return "result without the end, or the end without it";
        }
        if (s.resultScore && *s.resultScore != s.score) {
            return "result differs from the score";
        }
        return std::nullopt;
    }
    // Correction opens only after the result, so every question has been
    // judged and the result computed at least once.
    if (answered != questionCount) {
        return "unanswered question in correction";
    }
    if (!s.resultScore) {
        return "correction without a result";
    }
    if (s.questionNum >= afterResult) {
        // The result or the text after it is on screen: no question has been
        // judged since question 42 was.
        if (*s.resultScore != s.score) {
            return "result differs from the score";
        }
        return std::nullopt;
    }
    // Since question 42 was last judged only questions 1 to 41 can have
    // changed: its own dot counts in the result as it stands now.
    const int last = s.dots[questionCount - 1] == DotState::Good ? 1 : 0;
    if (*s.resultScore < last || *s.resultScore > last + questionCount - 1) {
        return "result no correction reaches";
    }
    return std::nullopt;
}

bool Questionnaire::restore(const Snapshot& s) {
    if (unreachable(s)) {
        return false;
    }
    questionNum_ = s.questionNum;
    score_ = s.score;
    correctionMode_ = s.correctionMode;
    dots_ = s.dots;
    resultPct_.reset();
    if (s.resultScore) {
        resultPct_ = resultTenths(*s.resultScore) / 10.0;
    }

    const int k = questionNum_;
    if (k <= questionCount) {
        QuestionTable::presentQuestion(k, area_);
    } else {
        area_.setAnswerVisible(false);
    }
    // Gone with the result, outside correction; back for good in it.
    area_.setValidateVisible(correctionMode_ || k <= questionCount);
    if (k == afterResult) {
        area_.setQuestionText(resultText(*resultPct_));
    } else if (k > afterResult) {
        area_.setQuestionText(std::string(QuestionTable::afterEndText));
    }
    for (int j = 0; j < questionCount; ++j) {
        area_.setDot(j, dots_[static_cast<std::size_t>(j)]);
    }
    area_.setProgress(score_);
    // Before the first press the hint keeps its layout text. In correction
    // mode it counts out of 42, as it did after question 42 was judged.
    if (correctionMode_ || k > 1) {
        area_.setProgressHint(std::to_string(score_) + std::string(hintMiddle) +
                              std::to_string(correctionMode_ ? questionCount : k - 1));
    }
    if (correctionMode_) {
        area_.appendToCaption(std::string(correctionCaption));
    }
    return true;
}

} // namespace quiz
