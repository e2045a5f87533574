/*
 * The Qt side of the quiz window. It builds one widget per control-table row on a scrollable
 * canvas, maps widgets to rows, and forwards clicks, mouse presses, shortcuts, timer ticks and
 * tooltip requests to behaviour_ by row number. behaviour_ holds the window and drives it back
 * through the setters below, showRefusal and announce. pressable, press, pressDescription and
 * keyBindings answer the accessibility layer's press action, so a screen reader's press reaches
 * the same rules as a click. The constructor's order matters: substitutions and the accessibility
 * factory come before any widget, the controls come before the tab order and the timer, and
 * FormCreate runs last.
 */
#include "ui/main3.h"

#include "ui/accessibility.h"
#include "ui/artwork.h"
#include "ui/controlfactory.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/panelwidget.h"
#include "ui/refusaldialog.h"
#include "ui/schematiccanvas.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"
#include "ui/text.h"

#include "window/shortcuts.h"

#include <QAccessible>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// Any other button, such as a side button, maps to Other.
quiz::MouseButton toQuizButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return quiz::MouseButton::Left;
    case Qt::RightButton:
        return quiz::MouseButton::Right;
    case Qt::MiddleButton:
        return quiz::MouseButton::Middle;
    default:
        return quiz::MouseButton::Other;
    }
}

// Only Shift, Control and Alt are passed on, in that order; Meta and keypad flags are dropped.
window::Modifiers toModifiers(Qt::KeyboardModifiers keys) {
    return {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier),
            keys.testFlag(Qt::AltModifier)};
}

} // namespace

TmainFrm::TmainFrm(QWidget* parent)
    : QMainWindow(parent), behaviour_(*this, QLocale().decimalPoint().toStdString()) {
    // Both installs precede the first widget: labels take their size hint in the substituted
    // faces, and the accessibility factory must exist before the controls.
    ui::installFontSubstitutions();
    ui::installAccessibleInterfaces();
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(ui::qstr(behaviour_.windowCaption()));
    setWindowIcon(ui::appIcon());
    setFont(ui::defaultFont());

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("clientArea"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(true);
    canvas_ = new ui::SchematicCanvas;
    // The canvas never shrinks below the layout's size, so a smaller window scrolls rather than
    // squeezing the schematic, while setWidgetResizable lets the canvas grow beyond it.
    canvas_->setMinimumSize(layoutSize);
    scrollArea_->setWidget(canvas_);
    setCentralWidget(scrollArea_);

    buildControls();
    buildShortcuts();

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(behaviour_.timerInterval());
    connect(timer_, &QTimer::timeout, this, &TmainFrm::Timer1Timer);
    timer_->start();

    // The restored place and size; the program shows the window maximised.
    move(197, 115);
    resize(layoutSize);
    // Both table names must exist, because the optional rows are dereferenced unchecked. Tab then
    // moves from the answer box to the button.
    auto* answerBox = widgetAt<QLineEdit>(*window::rowOf("repEdt"));
    setTabOrder(answerBox, widgetAt<QPushButton>(*window::rowOf("validBtn")));
    answerBox->setFocus();

    // Runs after every widget, the shortcuts and the timer exist, so any setter the rules call
    // here finds its widget.
    FormCreate();
}

TmainFrm::~TmainFrm() = default;

void TmainFrm::buildControls() {
    const auto table = window::controlTable();
    // controls_ is filled in table order, and a child looks up its holder by index, so a holder's
    // row must come before its children's rows.
    controls_.assign(table.size(), nullptr);
    QHash<QWidget*, QColor> panelColours;
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        QWidget* parent = canvas_;
        QColor inherited = ui::toQColor(window::Colour::BtnFace);
        if (const auto holder = window::rowOf(table[static_cast<std::size_t>(row)].parent)) {
            parent = controls_[static_cast<std::size_t>(*holder)];
            // A holder that is not a panel has no entry in panelColours, and QHash::value then
            // gives an invalid QColor.
            inherited = panelColours.value(parent);
        }
        QWidget* widget = ui::createControl(row, parent, inherited);
        // The filter lets eventFilter replace each control's tooltip with the rules' balloon.
        widget->installEventFilter(this);
        controls_[static_cast<std::size_t>(row)] = widget;
        // rows_ maps a widget back to its row; the handlers below treat a negative row as "not a
        // control".
        rows_.insert(widget, row);
        if (auto* panel = qobject_cast<ui::PanelWidget*>(widget)) {
            panelColours.insert(panel, panel->colour());
        }
        wireControl(row, widget);
    }
}

// The bench's shortcuts act on the whole window whatever has the focus, and
// leave the focus where it is: the answer box takes no Alt+Shift key.
void TmainFrm::buildShortcuts() {
    const auto table = window::shortcutTable();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const window::KeyChord& chord = table[static_cast<std::size_t>(i)].chord;
        Qt::KeyboardModifiers modifiers;
        modifiers.setFlag(Qt::AltModifier, chord.alt);
        modifiers.setFlag(Qt::ShiftModifier, chord.shift);
        modifiers.setFlag(Qt::ControlModifier, chord.control);
        // Qt's letter keys are contiguous, so for example 'c' gives Key_A + 2, which is Key_C; the
        // chord's letter must be lower case a..z.
        const auto key = static_cast<Qt::Key>(Qt::Key_A + (chord.letter - 'a'));
        auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(modifiers, key)), this);
        // With WindowShortcut the key fires wherever the focus is in the window, and with
        // auto-repeat off, holding the keys down fires it once.
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        // The rules receive the shortcut's index in shortcutTable, not its key.
        connect(shortcut, &QShortcut::activated, this, [this, i] { behaviour_.shortcut(i); });
    }
}

bool TmainFrm::pressable(const QWidget* control) const {
    const int row = rowOf(control);
    return row >= 0 && behaviour_.pressable(row);
}

void TmainFrm::press(QWidget* control) {
    const int row = rowOf(control);
    if (row >= 0) {
        behaviour_.press(row);
    }
}

QString TmainFrm::pressDescription(const QWidget* control) const {
    const int row = rowOf(control);
    return row >= 0 ? ui::qstr(behaviour_.pressDescription(row)) : QString();
}

QStringList TmainFrm::keyBindings(const QWidget* control) const {
    const int row = rowOf(control);
    if (row < 0) {
        return {};
    }
    // A control has at most one binding: the keyText of its shortcut, if the table gives it one.
    if (const auto index = window::shortcutFor(row)) {
        return {ui::qstr(window::shortcutTable()[static_cast<std::size_t>(*index)].keyText)};
    }
    return {};
}

template <typename Widget> Widget* TmainFrm::widgetAt(int row) const {
    // The caller must name the widget's real type; otherwise qobject_cast yields null, which the
    // assert catches in debug builds.
    auto* widget = qobject_cast<Widget*>(controls_.at(static_cast<std::size_t>(row)));
    Q_ASSERT(widget != nullptr);
    return widget;
}

// Every click and press goes to the window's rules, which know what each
// control's handler is.
void TmainFrm::wireControl(int row, QWidget* widget) {
    // Labels are tested first and pass their press number along. QAbstractButton covers both the
    // push button and the tool button; edits and panels get no connection.
    if (auto* label = qobject_cast<ui::SchematicLabel*>(widget)) {
        connect(label, &ui::SchematicLabel::clicked, this,
                [this, row](int pressNumber) { behaviour_.click(row, pressNumber); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this, [this, row] { behaviour_.click(row); });
    } else if (auto* shape = qobject_cast<ui::ShapeWidget*>(widget)) {
        connect(shape, &ui::ShapeWidget::pressed, this,
                [this, row](Qt::MouseButton button, Qt::KeyboardModifiers keys) {
                    // Shape presses report the position 0, 0, whereas the progress bar passes the
                    // point where it was pressed.
                    behaviour_.mouseDown(row, toQuizButton(button), toModifiers(keys), 0, 0);
                });
    } else if (auto* bar = qobject_cast<ui::SegmentedProgressBar*>(widget)) {
        connect(bar, &ui::SegmentedProgressBar::pressed, this,
                [this, bar](Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint at) {
                    ProgressBar2MouseDown(bar, button, keys, at.x(), at.y());
                });
    }
}

void TmainFrm::ProgressBar2MouseDown(QObject* sender, Qt::MouseButton button,
                                     Qt::KeyboardModifiers shift, int x, int y) {
    // The row is looked up from the sender, which is the bar captured when it was wired.
    behaviour_.ProgressBar2MouseDown(rowOf(sender), toQuizButton(button), toModifiers(shift), x, y);
}

bool TmainFrm::eventFilter(QObject* watched, QEvent* event) {
    // Balloons show what the rules say the control shows now: its hint or
    // its holder's, or none while hints are off.
    if (event->type() == QEvent::ToolTip && rows_.contains(watched)) {
        const QString balloon = ui::qstr(behaviour_.balloon(rowOf(watched)));
        if (balloon.isEmpty()) {
            // An empty balloon hides any tooltip already showing, such as while hints are off.
            QToolTip::hideText();
        } else {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), balloon, static_cast<QWidget*>(watched));
        }
        // The event is consumed, so Qt never shows a control's stored tooltip on its own.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TmainFrm::setCaption(int row, const std::string& caption) {
    widgetAt<ui::SchematicLabel>(row)->setCaption(ui::qstr(caption));
}

void TmainFrm::setColour(int row, window::Colour colour) {
    QWidget* widget = controls_.at(static_cast<std::size_t>(row));
    // Labels change their background and shapes their fill; any other kind ignores the colour.
    if (auto* label = qobject_cast<ui::SchematicLabel*>(widget)) {
        label->setColour(ui::toQColor(colour));
    } else if (auto* shape = qobject_cast<ui::ShapeWidget*>(widget)) {
        shape->setFill(ui::toQColor(colour));
    }
}

void TmainFrm::setTransparent(int row, bool transparent) {
    widgetAt<ui::SchematicLabel>(row)->setTransparent(transparent);
}

void TmainFrm::setVisible(int row, bool visible) {
    controls_.at(static_cast<std::size_t>(row))->setVisible(visible);
}

void TmainFrm::setDown(int row, bool down) {
    // setChecked emits toggled but not clicked, so the rules setting the button down does not come
    // back to them as a click.
    widgetAt<QToolButton>(row)->setChecked(down);
}

void TmainFrm::setHint(int row, const std::string& hint) {
    controls_.at(static_cast<std::size_t>(row))->setToolTip(ui::qstr(hint));
}

void TmainFrm::setProgress(int row, int position) {
    widgetAt<ui::SegmentedProgressBar>(row)->setValue(position);
}

void TmainFrm::setAccessibleName(int row, const std::string& name) {
    controls_.at(static_cast<std::size_t>(row))->setAccessibleName(ui::qstr(name));
}

void TmainFrm::setAccessibleDescription(int row, const std::string& description) {
    controls_.at(static_cast<std::size_t>(row))->setAccessibleDescription(ui::qstr(description));
}

void TmainFrm::setSelected(int row, bool selected) {
    widgetAt<ui::SchematicLabel>(row)->setSelected(selected);
}

std::string TmainFrm::editText(int row) const {
    return widgetAt<QLineEdit>(row)->text().toStdString();
}

void TmainFrm::setEditText(int row, const std::string& text) {
    widgetAt<QLineEdit>(row)->setText(ui::qstr(text));
}

void TmainFrm::setWindowCaption(const std::string& caption) {
    setWindowTitle(ui::qstr(caption));
}

// Waits in the dialog's own event loop until it is closed.
bool TmainFrm::showRefusal(const std::string& title, const std::string& message,
                           const std::string& reading) {
    ui::RefusalDialog dialog(ui::qstr(title), ui::qstr(message), ui::qstr(reading), this);
    // exec runs a nested event loop, so timer ticks and other events keep reaching the rules while
    // the dialog is open.
    dialog.exec();
    // Returns true whichever way the dialog was closed.
    return true;
}

// Screen readers speak a notification when it shows: the live region shows
// anew with its new name.
void TmainFrm::announce(int row, const std::string&) {
    // The string is ignored: the event carries only the widget, so a screen reader speaks whatever
    // accessible name the row has at that moment.
    QAccessibleEvent shown(controls_.at(static_cast<std::size_t>(row)), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void TmainFrm::setTimerInterval(int milliseconds) {
    // QTimer::start with an interval sets the interval, restarts the countdown and also starts a
    // stopped timer.
    timer_->start(milliseconds);
}

void TmainFrm::stopTimer() {
    // Ticks stay stopped until setTimerInterval starts the timer again.
    timer_->stop();
}
