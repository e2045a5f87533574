#include "quiz/questionnaire.h"

#include "contract/precondition.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace quiz {

namespace {

// questionNum after the last question is judged.
constexpr int afterResult = questionCount + 1;

} // namespace

Questionnaire::Questionnaire(QuestionArea& area, const bench::MemSystem& bench,
                             std::string decimalSeparator)
    : area_(area), bench_(bench), decimalSeparator_(std::move(decimalSeparator)) {}

void Questionnaire::start() {
    questionNum_ = 1;
    score_ = 0;
}

void Questionnaire::validateStep(bool fromButton) {
    const int k = questionNum_;
    const bool onQuestion = k >= 1 && k <= questionCount;
    const bool judging = onQuestion && fromButton;

    // The gradebook gets the answer as the learner typed it, before any
    // upper-casing.
    std::string typed;
    if (judging && gradebook_ != nullptr && !QuestionTable::row(k).accepted.empty()) {
        typed = area_.answerText();
    }
    // Upper-cased in the box itself, whether or not this step scores; the
    // next question clears the box, so the learner never sees it.
    if (onQuestion && QuestionTable::row(k).answerCase == AnswerCase::UpperCased) {
        area_.setAnswerText(QuestionTable::normalise(area_.answerText()));
    }
    bool reported = false;
    if (judging) {
        const DotState before = dots_[static_cast<std::size_t>(k - 1)];
        const bool correct = QuestionTable::judge(k, area_.answerText(), bench_);
        actualizeScore(correct);
        // A correction that leaves the verdict as it was tells the gradebook
        // nothing new.
        const bool changed = before != dots_[static_cast<std::size_t>(k - 1)];
        if (gradebook_ != nullptr && (!correctionMode_ || changed)) {
            gradebook_->recordAnswer(gradebook::answerRecord(k, typed, correct, bench_));
            reported = true;
        }
    }

    if (k >= 0 && k < questionCount) {
        // k = 0 only comes from the first dot in correction mode.
        QuestionTable::presentQuestion(k + 1, area_);
    } else if (k == questionCount) {
        showResult();
    } else if (k == afterResult) {
        area_.setQuestionText(std::string(QuestionTable::afterEndText));
    }

    area_.setProgress(score_);
    area_.setProgressHint(std::to_string(score_) + std::string(hintMiddle) +
                          std::to_string(correctionMode_ ? questionCount : k));
    questionNum_ = k + 1;

    // The score once the result is out, and again after each correction.
    if (reported && (k == questionCount || correctionMode_)) {
        gradebook_->recordScore(gradebook::scoreRecord(resultTenths(score_), masteryScore_));
    }
}

int Questionnaire::resultTenths(int score) {
    EXPECTS(score >= 0 && score <= questionCount);
    // Integer product, floating quotient, rounded to tenths of a percent. Out
    // of 42 no quotient lies exactly halfway, so the rounding rule is moot.
    return static_cast<int>(
        std::lround(static_cast<double>(score * 1000) / static_cast<double>(questionCount)));
}

void Questionnaire::showResult() {
    area_.setAnswerVisible(false);
    if (!correctionMode_) {
        area_.setValidateVisible(false);
    }
    const double pct = resultTenths(score_) / 10.0;
    resultPct_ = pct;
    area_.setQuestionText(resultText(pct));
}

std::string Questionnaire::resultText(double pct) const {
    return std::string(QuestionTable::resultPrefix) + formatGeneral(pct, decimalSeparator_) +
           std::string(QuestionTable::resultSuffix);
}

void Questionnaire::actualizeScore(bool correct) {
    const int j = questionNum_ - 1;
    EXPECTS(j >= 0 && j < questionCount);
    const DotState before = dots_[static_cast<std::size_t>(j)];
    if (!correctionMode_) {
        if (correct) {
            ++score_;
        }
    } else if (before == DotState::Good && !correct) {
        --score_;
    } else if (before == DotState::Bad && correct) {
        ++score_;
    }
    const DotState after = correct ? DotState::Good : DotState::Bad;
    dots_[static_cast<std::size_t>(j)] = after;
    area_.setDot(j, after);
}

bool Questionnaire::enterCorrection(bool shiftHeld, MouseButton button, int x) {
    if (questionNum_ <= questionCount || !shiftHeld || button != MouseButton::Left ||
        x < correctionMinX || correctionMode_) {
        return false;
    }
    correctionMode_ = true;
    area_.appendToCaption(std::string(correctionCaption));
    area_.setValidateVisible(true);
    return true;
}

void Questionnaire::goToDot(int dotLeft) {
    // Checked before the mode: a position off the track is a wiring error.
    EXPECTS(dotLeft >= 0 && dotLeft / dotPitch < questionCount);
    if (!correctionMode_) {
        return;
    }
    questionNum_ = dotLeft / dotPitch;
    validateStep(false);
}

DotState Questionnaire::dot(int index) const {
    EXPECTS(index >= 0 && index < questionCount);
    return dots_[static_cast<std::size_t>(index)];
}

} // namespace quiz
