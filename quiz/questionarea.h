#pragma once

#include <string>

namespace quiz {

// The colour of a score dot: cream, lime or red on screen.
enum class DotState { Unanswered, Good, Bad };

// The question area of the main window as the questionnaire sees it. The
// window implements it over its real controls; tests use a recording fake.
// Calls come in the order the window must apply them (the box before the
// label, the bar before its hint), so an implementation simply mirrors each
// call onto its control.
class QuestionArea {
public:
    virtual ~QuestionArea() = default;
    // The text of repEdt, as UTF-8 bytes; may be anything the user typed.
    virtual std::string answerText() const = 0;
    virtual void setAnswerText(const std::string& text) = 0;
    virtual void setAnswerVisible(bool visible) = 0;           // repEdt
    virtual void setValidateVisible(bool visible) = 0;         // validBtn
    virtual void setQuestionText(const std::string& text) = 0; // questionLbl
    virtual void setProgress(int position) = 0;                // ProgressBar2, 0..42
    virtual void setProgressHint(const std::string& hint) = 0; // ProgressBar2's hint
    virtual void setDot(int index, DotState state) = 0;        // dot 0..41 of scorePanl
    // Appends to the main window's caption, right after its last character.
    virtual void appendToCaption(const std::string& suffix) = 0;
};

} // namespace quiz
