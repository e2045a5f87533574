#pragma once

#include "bench/memsystem.h"
#include "quiz/questionarea.h"
#include "quiz/questionnaire.h"
#include "window/controltable.h"
#include "window/viewcache.h"
#include "window/windowrows.h"
#include "window/windowview.h"

#include <string>
#include <string_view>
#include <utility>

namespace window {

// Keys held while a mouse button goes down.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// The window's rules, whatever draws it: which click calls what on the
// bench, the redraw of the bench view, the refusal of a forbidden click, the
// blink of the chip-select levels, the hint switch, what assistive
// technology reads, and the question area driven by the questionnaire. It
// owns the bench and the questionnaire; a front end builds its controls from
// controlTable(), hands its user's events in and carries out the view calls.
//
// The view must outlive it. No call reaches the view before FormCreate.
class WindowBehaviour : private quiz::QuestionArea {
public:
    static constexpr std::string_view caption = "Korvalo - Association simple de mémoires";
    static constexpr std::string_view refusalTitle = "Erreur";
    // The refusal's one button, for the front ends whose toolkit names none.
    static constexpr std::string_view refusalButton = "OK";
    static constexpr std::string_view hintsOnHint = "Cacher les bulles de texte explicatif";
    static constexpr std::string_view hintsOffHint = "Montrer les bulles de texte explicatif";
    // The chip-select levels flash: painted for the short interval, hidden
    // for the long one; the first tick comes after the long one.
    static constexpr int blinkLongMs = 1000;
    static constexpr int blinkShortMs = 350;

    // `decimalSeparator` is the user's locale's, for the final percentage.
    WindowBehaviour(WindowView& view, std::string decimalSeparator);

    // Handlers, named after their control and event.
    void FormCreate();
    void addressBitClick(int bit); // Label3Click .. Label7Click (A0..A4), Label40Click (A5)
    void dataBitClick(int bit);    // d0Click .. d7Click, shared with Label116 .. Label123
    void rClick();
    void wClick();
    void textBtnClick();
    void Timer1Timer();
    void decClick(); // dec1Click, dec2Click
    void validBtnClick(int senderRow);
    void ProgressBar2MouseDown(int senderRow, quiz::MouseButton button, Modifiers shift, int x,
                               int y);
    void correction(int senderRow);

    // The user's events, by control row. A click is a left press and release
    // over the control; `pressNumber` counts the presses in quick succession
    // as the toolkit does (1 for a single click, 2 for the second press of a
    // double click, 3 for the third of a triple click...). A mouse press is
    // any button going down over the control.
    void click(int row, int pressNumber = 1);
    void mouseDown(int row, quiz::MouseButton button, Modifiers modifiers, int x, int y);

    // The refusal dialog is modal: while it shows, no control takes a click,
    // a press or a shortcut from any source, a screen reader's press action
    // included. A front end whose dialog stays open after showRefusal
    // returns calls this once it is closed.
    void refusalClosed() { refusalShowing_ = false; }
    bool refusalShowing() const { return refusalShowing_; }

    // What assistive technology's press action does on a control: exactly
    // what a click does, refusal included. Offered by every control a mouse
    // user can click now: the bench's names, digits and R/W, the hint
    // button, "valider" while shown and the dots in correction mode.
    bool pressable(int row) const;
    void press(int row);
    // What the press does, as a screen reader says it; empty when none.
    std::string pressDescription(int row) const;

    // The shortcut at `index` in shortcutTable(): the same as a click on
    // its control.
    void shortcut(int index);

    // The blink can stop, for whoever it distracts or harms: paused, both
    // levels show steadily in the phase the blink paints them in (the
    // selected chip's level red), the timer is stopped and a tick already
    // on its way changes nothing; resumed, the painted phase ends after its
    // short interval and the blink goes on as before. A click on dec1 or
    // dec2, or their shortcut, flips it; a front end that reads the
    // system's wish for less motion sets it.
    void pauseBlink(bool paused);
    bool blinkPaused() const { return blinkPaused_; }

    // The balloon the control shows when the pointer rests on it now: its
    // own hint, else that of the nearest holder with one; empty for none.
    std::string balloon(int row) const;
    bool hintsShown() const { return hintsShown_; }
    // The blink timer's interval; while the blink is paused, the one it
    // resumes with.
    int timerInterval() const { return timerInterval_; }
    const std::string& windowCaption() const { return windowCaption_; }

    // The report sink of a host that keeps a record of the run (a learning
    // platform's gradebook); nullptr, the default, for none. It must outlive
    // the window.
    void reportTo(quiz::RunReport* report) { questionnaire_.reportTo(report); }

    // The run as it stands, for a host that keeps it between two sessions: a
    // short ASCII text (letters, digits, "." and "-", no blank, well under
    // 4,096 characters) with a version mark and a check (window/runstate.h).
    // Only a run in progress is kept: once the result is shown there is
    // nothing to resume, and the text is "".
    std::string runState() const;
    // Called once, right after FormCreate(): when `state` is a whole, valid
    // text of a run in progress, the window shows exactly what it showed
    // when that state was taken (question, answer box as that question
    // presents it, dots, bar and its hint, bench, hint switch) and true is
    // returned; anything else changes nothing and returns false. Reports
    // nothing to the gradebook.
    bool resume(std::string_view state);
    // Why the last resume() returned false, in a few words for a console
    // line; empty after one that succeeded.
    std::string_view resumeProblem() const { return resumeProblem_; }

    const bench::MemSystem& bench() const { return bench_; }
    const quiz::Questionnaire& questionnaire() const { return questionnaire_; }

private:
    void refuse(const bench::BenchRejection& refusal);
    void describeAll();
    void describe(int row);

    // quiz::QuestionArea, mirrored onto the question area's controls.
    std::string answerText() const override;
    void setAnswerText(const std::string& text) override;
    void setAnswerVisible(bool visible) override;
    void setValidateVisible(bool visible) override;
    void setQuestionText(const std::string& text) override;
    void setProgress(int position) override;
    void setProgressHint(const std::string& hint) override;
    void setDot(int index, quiz::DotState state) override;
    void appendToCaption(const std::string& suffix) override;

    WindowView& view_;
    const WindowRows rows_;
    ViewCache shown_;
    bench::MemSystem bench_;
    quiz::Questionnaire questionnaire_;
    bool hintsShown_ = true;
    bool refusalShowing_ = false;
    bool blinkPaused_ = false;
    int timerInterval_ = blinkLongMs;
    std::string windowCaption_{caption};
    bool created_ = false;           // FormCreate has run
    std::string_view resumeProblem_; // a literal
};

} // namespace window
