#include "window/windowbehaviour.h"

#include "window/readings.h"
#include "window/shortcuts.h"

#include "contract/precondition.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace window {

namespace {

// Every row the rules speak of is in the table; a missing one is a broken
// table, caught at the first start.
int row(std::string_view name) {
    return rowOf(name).value();
}

// A row a front end hands in must be one of the table's.
const ControlRow& control(int row) {
    EXPECTS(row >= 0 && static_cast<std::size_t>(row) < controlTable().size());
    return controlTable()[static_cast<std::size_t>(row)];
}

std::string levelText(bench::Level level) {
    return level ? "1" : "0";
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

template <std::size_t N> void collectChildren(std::string_view panel, std::array<int, N>& into) {
    const auto children = childrenOf(row(panel));
    for (std::size_t i = 0; i < N; ++i) {
        into[i] = children[i];
    }
}

// Stores `value` as what the view shows; true when it changed, and the view
// must be told.
template <typename T> bool changes(T& shown, const T& value) {
    if (shown == value) {
        return false;
    }
    shown = value;
    return true;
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

} // namespace

WindowBehaviour::WindowBehaviour(WindowView& view, std::string decimalSeparator)
    : view_(view), questionnaire_(*this, bench_, std::move(decimalSeparator)) {
    const auto table = controlTable();
    shown_.resize(table.size());
    for (int r = 0; r < static_cast<int>(table.size()); ++r) {
        Shown& atStart = shown(r);
        atStart.caption = startCaption(r);
        atStart.colour = control(r).colour;
        atStart.transparent = (control(r).flags & Transparent) != 0;
        atStart.hint = std::string(control(r).hint);
    }
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        addressLevels_[static_cast<std::size_t>(bit)] = row(numbered("a", bit));
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        dataLevels_[static_cast<std::size_t>(bit)] = row(numbered("d", bit));
    }
    // Cells and dots are their panel's children in order.
    collectChildren("mem1data", mem1Cells_);
    collectChildren("mem2data", mem2Cells_);
    collectChildren("scorePanl", dots_);
    addressBus_ = {row("Shape16"), row("Shape23")};
    dataBus_ = row("Shape17");
    rwLevel_ = row("rw");
    readLabel_ = row("r");
    writeLabel_ = row("w");
    dec1_ = row("dec1");
    dec2_ = row("dec2");
    questionLbl_ = row("questionLbl");
    repEdt_ = row("repEdt");
    validBtn_ = row("validBtn");
    progressBar_ = row("ProgressBar2");
    textBtn_ = row("textBtn");
}

void WindowBehaviour::FormCreate() {
    describeAll();
    bench_.adressActualize();
    redrawBench();
    questionnaire_.start();
}

void WindowBehaviour::click(int row, int pressNumber) {
    const ControlRow& clicked = control(row);
    // The second press of a double click is no click, so a quick double
    // click toggles a bit once; the hint button counts every press.
    if (pressNumber > 1 && clicked.handler != Handler::TextButton) {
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
    switch (control(row).handler) {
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
        return true;
    case Handler::Validate:
        return shown_[static_cast<std::size_t>(row)].visible;
    case Handler::Dot:
        return questionnaire_.correctionMode();
    case Handler::None:
    case Handler::ProgressPress:
        break;
    }
    return false;
}

void WindowBehaviour::press(int row) {
    if (!pressable(row)) {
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
    if (control(row).handler == Handler::Dot) {
        const auto found = std::find(dots_.begin(), dots_.end(), row);
        return dotAction(static_cast<int>(found - dots_.begin()));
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
    redrawBench();
}

void WindowBehaviour::dataBitClick(int bit) {
    if (const auto refusal = bench_.toggleDataBit(bit)) {
        refuse(*refusal);
        return;
    }
    redrawBench();
}

void WindowBehaviour::rClick() {
    bench_.selectRead();
    redrawBench();
}

void WindowBehaviour::wClick() {
    bench_.selectWrite();
    redrawBench();
}

void WindowBehaviour::textBtnClick() {
    hintsShown_ = !hintsShown_;
    // The button stays down while the hints are off.
    if (changes(shown(textBtn_).down, !hintsShown_)) {
        view_.setDown(textBtn_, !hintsShown_);
    }
    showHint(textBtn_, std::string(hintsShown_ ? hintsOnHint : hintsOffHint));
}

void WindowBehaviour::Timer1Timer() {
    showTransparent(dec1_, !shown(dec1_).transparent);
    showTransparent(dec2_, !shown(dec2_).transparent);
    timerInterval_ = timerInterval_ == blinkLongMs ? blinkShortMs : blinkLongMs;
    view_.setTimerInterval(timerInterval_);
}

void WindowBehaviour::validBtnClick(int senderRow) {
    questionnaire_.validateStep(senderRow == validBtn_);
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
    if (!hintsShown_ && row != textBtn_) {
        return {};
    }
    for (std::optional<int> at = row; at; at = rowOf(control(*at).parent)) {
        const std::string& hint = shown_[static_cast<std::size_t>(*at)].hint;
        if (!hint.empty()) {
            return hint;
        }
    }
    return {};
}

void WindowBehaviour::redrawBench() {
    for (int bit = 0; bit < bench::addressBitCount; ++bit) {
        showCaption(addressLevels_[static_cast<std::size_t>(bit)],
                    levelText(bench_.addressBit(bit)));
    }
    showCaption(rwLevel_, levelText(bench_.rw()));
    showColour(readLabel_, bench_.rw() == 1 ? Colour::Red : Colour::BtnFace);
    showColour(writeLabel_, bench_.rw() == 0 ? Colour::Red : Colour::BtnFace);

    showCaption(dec1_, levelText(bench_.cs1()));
    showCaption(dec2_, levelText(bench_.cs2()));
    showColour(dec1_, bench_.cs1() == 0 ? Colour::Red : Colour::BtnFace);
    showColour(dec2_, bench_.cs2() == 0 ? Colour::Red : Colour::BtnFace);

    // Every cell navy, then the selected one red.
    for (auto [chip, cells] :
         {std::pair{bench::Chip::Mem1, &mem1Cells_}, std::pair{bench::Chip::Mem2, &mem2Cells_}}) {
        for (int i = 0; i < bench::cellsPerChip; ++i) {
            const int cell = (*cells)[static_cast<std::size_t>(i)];
            const bool selected = chip == bench_.curMem() && i == bench_.curAddress();
            showColour(cell, selected ? Colour::Red : Colour::Navy);
            showSelected(cell, selected);
            showCaption(cell, bench::cellText(bench_.cell(chip, i)));
        }
    }
    for (int bit = 0; bit < bench::dataBitCount; ++bit) {
        showCaption(dataLevels_[static_cast<std::size_t>(bit)], levelText(bench_.dataBit(bit)));
    }
    // The buses have no caption to read: their names carry their levels.
    for (const int bus : addressBus_) {
        showName(bus, addressBusReading(bench_));
    }
    showName(dataBus_, dataBusReading(bench_));
}

void WindowBehaviour::refuse(const bench::BenchRejection& refusal) {
    view_.showRefusal(std::string(refusalTitle), refusal.message, refusalReading(refusal.message));
}

void WindowBehaviour::describeAll() {
    for (int r = 0; r < static_cast<int>(shown_.size()); ++r) {
        describe(r);
    }
    // Every cell can be the selected one: the view learns it of each.
    for (const auto* cells : {&mem1Cells_, &mem2Cells_}) {
        for (const int cell : *cells) {
            view_.setSelected(cell, shown_[static_cast<std::size_t>(cell)].selected);
        }
    }
}

// A control is named by its caption, after its prefix when it has one, or by
// its role where it has no caption; it is described by the hint it shows, its
// own or its holder's, or by a short account of its role where it shows none.
void WindowBehaviour::describe(int r) {
    const ControlRow& described = control(r);
    const Shown& now = shown_[static_cast<std::size_t>(r)];
    const Reading* reading = findReading(described.name);
    const std::optional<int> holder = rowOf(described.parent);

    std::string name;
    std::string description = reading ? std::string(reading->description) : std::string();
    if (reading && !reading->name.empty()) {
        name = reading->name;
    } else if (described.kind == ControlKind::Label) {
        if (described.parent == "mem1data" || described.parent == "mem2data") {
            const auto chip =
                described.parent == "mem1data" ? bench::Chip::Mem1 : bench::Chip::Mem2;
            const auto& cells = chip == bench::Chip::Mem1 ? mem1Cells_ : mem2Cells_;
            int index = 0;
            while (cells[static_cast<std::size_t>(index)] != r) {
                ++index;
            }
            name = cellReading(chip, index, now.caption, now.selected);
            description = cellDescription;
        } else if (reading && !reading->prefix.empty()) {
            name = std::string(reading->prefix) + " : " + now.caption;
        } else {
            name = now.caption;
        }
    } else if (described.kind == ControlKind::Shape && described.handler == Handler::Dot) {
        const auto found = std::find(dots_.begin(), dots_.end(), r);
        const int index = static_cast<int>(found - dots_.begin());
        name = dotReading(index, questionnaire_.dot(index));
    } else if (described.kind == ControlKind::Panel || described.kind == ControlKind::Button) {
        name = now.caption;
    }
    if (r == addressBus_[0] || r == addressBus_[1]) {
        name = addressBusReading(bench_);
    } else if (r == dataBus_) {
        name = dataBusReading(bench_);
    }

    if (!now.hint.empty()) {
        description = now.hint;
    } else if (description.empty() && holder) {
        description = shown_[static_cast<std::size_t>(*holder)].hint;
    }
    showName(r, name);
    showDescription(r, description);
}

WindowBehaviour::Shown& WindowBehaviour::shown(int r) {
    return shown_[static_cast<std::size_t>(r)];
}

void WindowBehaviour::showCaption(int r, const std::string& text) {
    if (changes(shown(r).caption, text)) {
        view_.setCaption(r, text);
        describe(r);
    }
}

void WindowBehaviour::showColour(int r, Colour colour) {
    if (changes(shown(r).colour, colour)) {
        view_.setColour(r, colour);
    }
}

void WindowBehaviour::showTransparent(int r, bool transparent) {
    if (changes(shown(r).transparent, transparent)) {
        view_.setTransparent(r, transparent);
    }
}

void WindowBehaviour::showVisible(int r, bool visible) {
    if (changes(shown(r).visible, visible)) {
        view_.setVisible(r, visible);
    }
}

void WindowBehaviour::showHint(int r, const std::string& hint) {
    if (changes(shown(r).hint, hint)) {
        view_.setHint(r, hint);
        describe(r);
    }
}

void WindowBehaviour::showName(int r, const std::string& name) {
    if (changes(shown(r).name, name)) {
        view_.setAccessibleName(r, name);
    }
}

void WindowBehaviour::showDescription(int r, const std::string& description) {
    if (changes(shown(r).description, description)) {
        view_.setAccessibleDescription(r, description);
    }
}

void WindowBehaviour::showSelected(int r, bool selected) {
    if (changes(shown(r).selected, selected)) {
        view_.setSelected(r, selected);
        describe(r);
    }
}

std::string WindowBehaviour::answerText() const {
    return view_.editText(repEdt_);
}

void WindowBehaviour::setAnswerText(const std::string& text) {
    view_.setEditText(repEdt_, text);
}

void WindowBehaviour::setAnswerVisible(bool visible) {
    showVisible(repEdt_, visible);
}

void WindowBehaviour::setValidateVisible(bool visible) {
    showVisible(validBtn_, visible);
}

void WindowBehaviour::setQuestionText(const std::string& text) {
    showCaption(questionLbl_, text);
    // Whoever answers without looking hears what comes next.
    view_.announce(questionLbl_, text);
}

void WindowBehaviour::setProgress(int position) {
    if (changes(shown(progressBar_).progress, position)) {
        view_.setProgress(progressBar_, position);
    }
}

void WindowBehaviour::setProgressHint(const std::string& hint) {
    showHint(progressBar_, hint);
}

void WindowBehaviour::setDot(int index, quiz::DotState state) {
    const int dot = dots_[static_cast<std::size_t>(index)];
    showColour(dot, dotColour(state));
    showName(dot, dotReading(index, state));
}

void WindowBehaviour::appendToCaption(const std::string& suffix) {
    windowCaption_ += suffix;
    view_.setWindowCaption(windowCaption_);
}

} // namespace window
