#include "window/windowbehaviour.h"

#include "window/benchdrawing.h"
#include "window/controlreading.h"
#include "window/readings.h"
#include "window/shortcuts.h"

#include "contract/precondition.h"
#include "text/utf8.h"

#include <cstddef>
#include <utility>

namespace window {

namespace {

// A row a front end hands in must be one of the table's.
const ControlRow& control(int row) {
    EXPECTS(row >= 0 && static_cast<std::size_t>(row) < controlTable().size());
    return controlTable()[static_cast<std::size_t>(row)];
}

Colour dotColour(quiz::DotState state) {
    switch (state) {
    case quiz::DotState::Good:
        return Colour::Lime;
    case quiz::DotState::Bad:
        return Colour::Red;
    case quiz::DotState::Unanswered:
        break;
    }
    return Colour::Cream;
}

// The answer as the box can hold it. A front end whose box let a longer text
// through (set by a script, or a box with no limit) is judged on the first
// answerMaxLength characters, as the desktop would have kept them: a paste of
// any size costs at most one copy of the limit from here on.
std::string clippedAnswer(std::string text) {
    if (text.size() <= static_cast<std::size_t>(answerMaxLength)) {
        return text; // every code unit takes at least one byte
    }
    return text::cutToUtf16(text, static_cast<std::size_t>(answerMaxLength));
}

} // namespace

WindowBehaviour::WindowBehaviour(WindowView& view, std::string decimalSeparator)
    : view_(view), shown_(view, [this](int row) { describe(row); }),
      questionnaire_(*this, bench_, std::move(decimalSeparator)) {}

void WindowBehaviour::FormCreate() {
    created_ = true;
    describeAll();
    bench_.adressActualize();
    drawBench(bench_, rows_, shown_);
    questionnaire_.start();
}

void WindowBehaviour::click(int row, int pressNumber) {
    const ControlRow& clicked = control(row);
    if (refusalShowing_) {
        return;
    }
    // The second press of a double click is no click, so a quick double
    // click toggles a bit once; a triple click's third press starts a new
    // click, as it does on the desktop. The hint button counts every press.
    if (pressNumber % 2 == 0 && clicked.handler != Handler::TextButton) {
        return;
    }
    switch (clicked.handler) {
    case Handler::AddressBit:
        addressBitClick(clicked.handlerArg);
        break;
    case Handler::DataBit:
        dataBitClick(clicked.handlerArg);
        break;
    case Handler::Read:
        rClick();
        break;
    case Handler::Write:
        wClick();
        break;
    case Handler::TextButton:
        textBtnClick();
        break;
    case Handler::Blink:
        decClick();
        break;
    case Handler::Validate:
        validBtnClick(row);
        break;
    case Handler::None:
    case Handler::Dot:
    case Handler::ProgressPress:
        break;
    }
}

void WindowBehaviour::mouseDown(int row, quiz::MouseButton button, Modifiers modifiers, int x,
                                int y) {
    const Handler handler = control(row).handler;
    if (refusalShowing_) {
        return;
    }
    switch (handler) {
    case Handler::Dot:
        correction(row);
        break;
    case Handler::ProgressPress:
        ProgressBar2MouseDown(row, button, modifiers, x, y);
        break;
    default:
        break;
    }
}

bool WindowBehaviour::pressable(int row) const {
    switch (control(row).handler) {
    case Handler::AddressBit:
    case Handler::DataBit:
    case Handler::Read:
    case Handler::Write:
    case Handler::TextButton:
    case Handler::Blink:
        return true;
    case Handler::Validate:
        return shown_[row].visible;
    case Handler::Dot:
        return questionnaire_.correctionMode();
    case Handler::None:
    case Handler::ProgressPress:
        break;
    }
    return false;
}

void WindowBehaviour::press(int row) {
    if (!pressable(row) || refusalShowing_) {
        return;
    }
    if (control(row).handler == Handler::Dot) {
        correction(row);
    } else {
        click(row);
    }
}

std::string WindowBehaviour::pressDescription(int row) const {
    if (!pressable(row)) {
        return {};
    }
    if (const auto index = shortcutFor(row)) {
        return std::string(shortcutTable()[static_cast<std::size_t>(*index)].action);
    }
    if (const auto dot = rows_.dotIndex(row)) {
        return dotAction(*dot);
    }
    return std::string(validateAction);
}

// A shortcut is a click on the first control whose click it does.
void WindowBehaviour::shortcut(int index) {
    EXPECTS(index >= 0 && static_cast<std::size_t>(index) < shortcutTable().size());
    const Shortcut& pressed = shortcutTable()[static_cast<std::size_t>(index)];
    const auto table = controlTable();
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        const ControlRow& clicked = table[static_cast<std::size_t>(row)];
        if (clicked.handler == pressed.handler && clicked.handlerArg == pressed.handlerArg) {
            click(row);
            return;
        }
    }
}

void WindowBehaviour::addressBitClick(int bit) {
    if (const auto refusal = bench_.toggleAddressBit(bit)) {
        refuse(*refusal);
        return;
    }
    drawBench(bench_, rows_, shown_);
}

void WindowBehaviour::dataBitClick(int bit) {
    if (const auto refusal = bench_.toggleDataBit(bit)) {
        refuse(*refusal);
        return;
    }
    drawBench(bench_, rows_, shown_);
}

void WindowBehaviour::rClick() {
    bench_.selectRead();
    drawBench(bench_, rows_, shown_);
}

void WindowBehaviour::wClick() {
    bench_.selectWrite();
    drawBench(bench_, rows_, shown_);
}

void WindowBehaviour::textBtnClick() {
    hintsShown_ = !hintsShown_;
    // The button stays down while the hints are off.
    shown_.down(rows_.textBtn, !hintsShown_);
    shown_.hint(rows_.textBtn, std::string(hintsShown_ ? hintsOnHint : hintsOffHint));
}

void WindowBehaviour::Timer1Timer() {
    if (blinkPaused_) {
        return;
    }
    shown_.transparent(rows_.dec1, !shown_[rows_.dec1].transparent);
    shown_.transparent(rows_.dec2, !shown_[rows_.dec2].transparent);
    timerInterval_ = timerInterval_ == blinkLongMs ? blinkShortMs : blinkLongMs;
    view_.setTimerInterval(timerInterval_);
}

void WindowBehaviour::decClick() {
    pauseBlink(!blinkPaused_);
}

void WindowBehaviour::pauseBlink(bool paused) {
    if (paused == blinkPaused_) {
        return;
    }
    blinkPaused_ = paused;
    if (paused) {
        shown_.transparent(rows_.dec1, false);
        shown_.transparent(rows_.dec2, false);
        view_.stopTimer();
    }
    // Painted now, whether it was or not: the short interval ends the phase.
    timerInterval_ = blinkShortMs;
    if (!paused) {
        view_.setTimerInterval(timerInterval_);
    }
}

void WindowBehaviour::validBtnClick(int senderRow) {
    questionnaire_.validateStep(senderRow == rows_.validBtn);
}

void WindowBehaviour::ProgressBar2MouseDown(int, quiz::MouseButton button, Modifiers shift, int x,
                                            int) {
    questionnaire_.enterCorrection(shift.shift, button, x);
}

void WindowBehaviour::correction(int senderRow) {
    questionnaire_.goToDot(control(senderRow).left);
}

std::string WindowBehaviour::balloon(int row) const {
    // With hints off no balloon shows, except the hint button's own.
    if (!hintsShown_ && row != rows_.textBtn) {
        return {};
    }
    for (std::optional<int> at = row; at; at = rowOf(control(*at).parent)) {
        const std::string& hint = shown_[*at].hint;
        if (!hint.empty()) {
            return hint;
        }
    }
    return {};
}

void WindowBehaviour::refuse(const bench::BenchRejection& refusal) {
    refusalShowing_ = true;
    const bool closed = view_.showRefusal(std::string(refusalTitle), refusal.message,
                                          refusalReading(refusal.message));
    if (closed) {
        refusalShowing_ = false;
    }
}

void WindowBehaviour::describeAll() {
    for (int row = 0; row < static_cast<int>(controlTable().size()); ++row) {
        describe(row);
    }
    // Every cell can be the selected one: the view learns it of each.
    for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
        for (const int cell : rows_.cells(chip)) {
            view_.setSelected(cell, shown_[cell].selected);
        }
    }
}

void WindowBehaviour::describe(int row) {
    const ControlReading reading = readingOf(row, shown_, rows_, bench_, questionnaire_);
    shown_.name(row, reading.name);
    shown_.description(row, reading.description);
}

std::string WindowBehaviour::answerText() const {
    return clippedAnswer(view_.editText(rows_.repEdt));
}

void WindowBehaviour::setAnswerText(const std::string& text) {
    view_.setEditText(rows_.repEdt, text);
}

void WindowBehaviour::setAnswerVisible(bool visible) {
    shown_.visible(rows_.repEdt, visible);
}

void WindowBehaviour::setValidateVisible(bool visible) {
    shown_.visible(rows_.validBtn, visible);
}

void WindowBehaviour::setQuestionText(const std::string& text) {
    shown_.caption(rows_.questionLbl, text);
    // Whoever answers without looking hears what comes next.
    view_.announce(rows_.questionLbl, text);
}

void WindowBehaviour::setProgress(int position) {
    shown_.progress(rows_.progressBar, position);
}

void WindowBehaviour::setProgressHint(const std::string& hint) {
    shown_.hint(rows_.progressBar, hint);
}

void WindowBehaviour::setDot(int index, quiz::DotState state) {
    const int dot = rows_.dots[static_cast<std::size_t>(index)];
    shown_.colour(dot, dotColour(state));
    shown_.name(dot, dotReading(index, state));
}

void WindowBehaviour::appendToCaption(const std::string& suffix) {
    windowCaption_ += suffix;
    view_.setWindowCaption(windowCaption_);
}

} // namespace window
