#pragma once

#include "bench/memsystem.h"
#include "quiz/formatgeneral.h"
#include "quiz/gradebook.h"
#include "quiz/questionarea.h"
#include "quiz/questiontable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quiz {

enum class MouseButton { Left, Right, Middle, Other };

// Runs the 42 questions in order on the window's question area: judges the
// question on screen, keeps the score and the dots, presents what follows,
// and after the last question shows the result. Once the run is over a hidden
// gesture opens the correction mode, in which any question can be reopened
// from its dot and answered again.
//
// Holds references to the area and the bench, which must outlive it (the
// window owns all three).
class Questionnaire {
public:
    static constexpr std::string_view hintMiddle = " bonne(s) réponse(s) sur ";
    static constexpr std::string_view correctionCaption = " *** correction finale ***";
    // The gesture counts only at the right end of the 340-pixel bar.
    static constexpr int correctionMinX = 318;
    // Dots stand this many pixels apart in scorePanl, dot 0 at the left edge.
    static constexpr int dotPitch = 8;

    Questionnaire(QuestionArea& area, const bench::MemSystem& bench,
                  std::string decimalSeparator = ".");

    // The window's creation: question 1 is on screen and nothing is scored.
    // The area already shows question 1 from its layout, so it is not touched.
    void start();

    // One press of "valider" (fromButton true), or the move to a reopened
    // question (false, no scoring). Never fails: a wrong, empty or malformed
    // answer is simply bad.
    void validateStep(bool fromButton);

    // Counts the verdict for question questionNum() and colours its dot. In
    // correction mode the score moves only where the verdict changes.
    void actualizeScore(bool correct);

    // The gesture on the progress bar: a left click with Shift held at
    // x >= 318, once the run is over and only once. Returns whether it entered.
    bool enterCorrection(bool shiftHeld, MouseButton button, int x);

    // A click on a dot, given by its left position in scorePanl (px). Does
    // nothing outside correction mode; otherwise presents that dot's question.
    void goToDot(int dotLeft);

    int questionNum() const { return questionNum_; }
    int score() const { return score_; }
    bool correctionMode() const { return correctionMode_; }
    DotState dot(int index) const;
    // Set once question 42 has been judged; recomputed when it is judged again.
    std::optional<double> resultPct() const { return resultPct_; }

    void setDecimalSeparator(std::string sep) { decimalSeparator_ = std::move(sep); }

    // The course's gradebook, when a learning platform hosts the program
    // (nullptr: none, as on the desktop); it must outlive the questionnaire.
    // It hears of each answer the button judges, and of the score once the
    // result is shown. In correction mode it hears only of the answers whose
    // verdict changes, each followed by the corrected score.
    void reportTo(Gradebook* gradebook) { gradebook_ = gradebook; }
    // The platform's pass mark, as its text ("" for none): the score is then
    // passed or failed rather than completed.
    void setMasteryScore(std::string masteryScore) { masteryScore_ = std::move(masteryScore); }

    // What a run keeps of the questionnaire between two sessions.
    struct Snapshot {
        int questionNum = 1;
        int score = 0;
        bool correctionMode = false;
        std::array<DotState, questionCount> dots{};
        // The score the result was last computed on: none before question 42
        // is first judged. In correction mode it stays as it was while other
        // questions are corrected, until question 42 is judged again.
        std::optional<int> resultScore;

        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const;
    // Why no run reaches `snapshot` (a short reason), or nothing when some
    // run does.
    static std::optional<std::string_view> unreachable(const Snapshot& snapshot);
    // Puts the questionnaire into `snapshot` and shows on the area what the
    // run that reached it showed: the question, its box as the question
    // presents it, the dots, the bar and its hint, "valider" and the
    // caption. Reports nothing to the gradebook. A snapshot no run reaches
    // changes nothing and returns false.
    bool restore(const Snapshot& snapshot);

    // The result of `score` good answers out of 42, in tenths of a percent:
    // the integer product by 1000 over 42 in floating point, rounded.
    static int resultTenths(int score);

private:
    void showResult();
    // The result label's text for `pct`, in the user's locale.
    std::string resultText(double pct) const;

    QuestionArea& area_;
    const bench::MemSystem& bench_;
    std::string decimalSeparator_;
    // The question on screen; 43 once the run is over, and growing with every
    // further step.
    int questionNum_ = 1;
    int score_ = 0; // good answers, always the number of Good dots
    bool correctionMode_ = false;
    std::array<DotState, questionCount> dots_{}; // dot j belongs to question j + 1
    std::optional<double> resultPct_;
    Gradebook* gradebook_ = nullptr;
    std::string masteryScore_;
};

} // namespace quiz
