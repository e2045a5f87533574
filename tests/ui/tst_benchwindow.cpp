// The Qt window as a front end. What each click does is the window's rules'
// (tests/window); here, that the window carries out every kind of view call
// on its widgets (but announcements, which only a real accessibility bus
// hears: atspi_press) and hands every kind of user event to the rules. A twin
// of the rules runs on a recording view beside the window and gets the same
// events, by the rules' own entry points; after each event every widget must
// show what the twin's view holds, and read so through Qt's accessibility.
// Then what only the toolkit does: the refusal dialog's form, the running
// blink and its painting, the balloons, which mouse gestures make a click,
// and the keys of the answer box.
#include "dialogwatcher.h"
#include "recordingview.h"

#include "ui/main3.h"
#include "ui/palette.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"
#include "window/readings.h"
#include "window/shortcuts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QColor red(255, 0, 0);

QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class BenchWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;
    std::unique_ptr<RecordingView> twinView_;
    std::unique_ptr<window::WindowBehaviour> twin_;
    std::vector<QWidget*> widgets_; // by row of the control table

    QWidget* widget(const QString& name) const {
        auto* found = window_->findChild<QWidget*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    ui::SchematicLabel* label(const QString& name) const {
        return qobject_cast<ui::SchematicLabel*>(widget(name));
    }
    static int row(const QString& name) { return window::rowOf(name.toStdString()).value(); }
    void click(const QString& name) { QTest::mouseClick(widget(name), Qt::LeftButton); }

    // Every kind of view call, checked on every widget it can reach: what the
    // window shows and what the twin's view was told differ nowhere.
    QStringList differencesFromTheTwin(const DialogWatcher& watcher) const {
        QStringList differences;
        const auto differ = [&differences](const QString& what, const QString& shown,
                                           const QString& told) {
            if (shown != told) {
                differences << what + ": shows \"" + shown + "\", told \"" + told + "\"";
            }
        };
        const auto yes = [](bool value) {
            return QString(value ? "yes" : "no");
        };
        const auto table = window::controlTable();
        for (int r = 0; r < static_cast<int>(table.size()); ++r) {
            const RecordingView::Control& told = twinView_->at(r);
            QWidget* shown = widgets_[static_cast<std::size_t>(r)];
            const QString name = str(table[static_cast<std::size_t>(r)].name);
            differ(name + " visible", yes(!shown->isHidden()), yes(told.visible));
            differ(name + " hint", shown->toolTip(), str(told.hint));
            differ(name + " name", shown->accessibleName(), str(told.name));
            differ(name + " description", shown->accessibleDescription(), str(told.description));
            // What a screen reader gets, through the toolkit's interfaces: a
            // label the rules left unnamed reads as its caption.
            const QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(shown);
            if (!reader) {
                qFatal("no accessible interface for %s", qPrintable(name));
            }
            const auto* label = qobject_cast<ui::SchematicLabel*>(shown);
            const std::string& toldName = told.name.empty() && label ? told.caption : told.name;
            differ(name + " read name", reader->text(QAccessible::Name), str(toldName));
            if (!told.description.empty()) {
                differ(name + " read description", reader->text(QAccessible::Description),
                       str(told.description));
            }
            const bool coloured = told.colour != window::Colour::Inherit;
            if (label) {
                differ(name + " caption", label->caption(), str(told.caption));
                differ(name + " transparent", yes(label->isTransparent()), yes(told.transparent));
                differ(name + " selectable", yes(label->isSelectable()), yes(told.selectable));
                differ(name + " selected", yes(label->isSelected()), yes(told.selected));
                differ(name + " read selectable", yes(reader->state().selectable),
                       yes(told.selectable));
                differ(name + " read selected", yes(reader->state().selected), yes(told.selected));
                if (coloured) {
                    differ(name + " colour", label->colour().name(),
                           ui::toQColor(told.colour).name());
                }
            } else if (auto* shape = qobject_cast<ui::ShapeWidget*>(shown); shape && coloured) {
                differ(name + " fill", shape->fill().name(), ui::toQColor(told.colour).name());
            } else if (auto* button = qobject_cast<QToolButton*>(shown)) {
                differ(name + " down", yes(button->isChecked()), yes(told.down));
                differ(name + " read pressed", yes(reader->state().checked), yes(told.down));
            } else if (auto* bar = qobject_cast<ui::SegmentedProgressBar*>(shown)) {
                differ(name + " progress", QString::number(bar->value()),
                       QString::number(told.progress));
            } else if (auto* box = qobject_cast<QLineEdit*>(shown)) {
                differ(name + " text", box->text(), str(told.text));
            }
        }
        differ("window caption", window_->windowTitle(), str(twin_->windowCaption()));
        // The tests run the blink on the twin's ticks, with the window's timer
        // stopped; a resumed blink starts it, a paused one must stop it (its
        // interval then is the one the blink resumes with, not yet set).
        auto* timer = window_->findChild<QTimer*>("Timer1");
        if (twin_->blinkPaused()) {
            differ("timer running while paused", yes(timer->isActive()), yes(false));
        } else {
            differ("timer interval", QString::number(timer->interval()),
                   QString::number(twin_->timerInterval()));
        }

        QStringList dialogs;
        for (const DialogWatcher::Seen& seen : watcher.seen()) {
            dialogs << seen.title + "|" + seen.text + "|" + seen.reading;
        }
        QStringList refusals;
        for (const RecordingView::Refusal& refusal : twinView_->refusals) {
            refusals << str(refusal.title) + "|" + str(refusal.message) + "|" +
                            str(refusal.reading);
        }
        differ("refusal dialogs", dialogs.join(" / "), refusals.join(" / "));

        // Announcements are not compared: off any accessibility bus, the
        // offscreen platform has no accessibility and Qt sends the events
        // nowhere. atspi_press hears them on the real bus.
        return differences;
    }

    // One user event, given as words, to the window as the toolkit delivers
    // it and to the twin as the window should hand it over:
    //   click NAME [N]                 a left click, N times
    //   dclick NAME                    a double click
    //   mouse NAME BUTTON KEYS X       a press, BUTTON left or right, KEYS
    //                                  none, shift or shift+ctrl, at X, 5
    //   press NAME                     a screen reader's press action
    //   key LETTER                     Alt+Shift and the letter, in the answer box
    //   type TEXT                      typed in the answer box
    //   tick                           the blink's timer fires
    void act(const QString& step) {
        const QStringList words = step.split(' ');
        const QString& what = words.at(0);
        if (what == "click") {
            for (int i = 0; i < words.value(2, "1").toInt(); ++i) {
                click(words.at(1));
                twin_->click(row(words.at(1)));
            }
        } else if (what == "dclick") {
            QWidget* target = widget(words.at(1));
            QTest::mousePress(target, Qt::LeftButton);
            QTest::mouseRelease(target, Qt::LeftButton);
            QTest::mouseDClick(target, Qt::LeftButton);
            QTest::mouseRelease(target, Qt::LeftButton);
            twin_->click(row(words.at(1)), 1);
            twin_->click(row(words.at(1)), 2);
        } else if (what == "mouse") {
            const bool right = words.at(2) == "right";
            const QString keys = words.at(3);
            const QPoint at(words.at(4).toInt(), 5);
            Qt::KeyboardModifiers modifiers;
            modifiers.setFlag(Qt::ShiftModifier, keys.contains("shift"));
            modifiers.setFlag(Qt::ControlModifier, keys.contains("ctrl"));
            const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
            QTest::mousePress(widget(words.at(1)), button, modifiers, at);
            QTest::mouseRelease(widget(words.at(1)), button, modifiers, at);
            twin_->mouseDown(
                row(words.at(1)), right ? quiz::MouseButton::Right : quiz::MouseButton::Left,
                {keys.contains("shift"), keys.contains("ctrl"), false}, at.x(), at.y());
        } else if (what == "press") {
            QAccessible::queryAccessibleInterface(widget(words.at(1)))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            // The press runs once the screen reader's call has returned.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            twin_->press(row(words.at(1)));
        } else if (what == "key") {
            const char letter = words.at(1).at(0).toLatin1();
            // The window's shortcuts act while it is the active one: give it
            // back the activation a refusal dialog took, as a desktop would.
            window_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window_.get()));
            QTest::keyClick(widget("repEdt"), static_cast<Qt::Key>(Qt::Key_A + (letter - 'a')),
                            Qt::AltModifier | Qt::ShiftModifier);
            const auto table = window::shortcutTable();
            for (std::size_t i = 0; i < table.size(); ++i) {
                if (table[i].chord.letter == letter) {
                    twin_->shortcut(static_cast<int>(i));
                }
            }
        } else if (what == "type") {
            QTest::keyClicks(widget("repEdt"), words.at(1));
            (*twinView_)["repEdt"].text += words.at(1).toStdString();
        } else if (what == "tick") {
            window_->Timer1Timer();
            twin_->Timer1Timer();
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }

private slots:
    void init() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        twinView_ = std::make_unique<RecordingView>();
        twin_ = std::make_unique<window::WindowBehaviour>(*twinView_,
                                                          QLocale().decimalPoint().toStdString());
        twin_->FormCreate();
        widgets_.clear();
        for (const window::ControlRow& controlRow : window::controlTable()) {
            widgets_.push_back(widget(str(controlRow.name)));
        }
    }
    void cleanup() {
        twin_.reset();
        twinView_.reset();
        window_.reset();
    }

    void showsWhatTheRulesTellItAfterEachEvent_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("at start") << QStringList{};
        QTest::newRow("clicks on the bench")
            << QStringList{"click Label40", "click Label3", "click w",     "click Label116",
                           "click d7",      "click r",      "click Label7"};
        QTest::newRow("refused clicks")
            << QStringList{"click w", "click Label3", "click r", "click d3"};
        QTest::newRow("double clicks")
            << QStringList{"click w", "dclick d0", "dclick Label117", "dclick textBtn"};
        QTest::newRow("the hint button") << QStringList{"click textBtn", "click textBtn"};
        QTest::newRow("the blink") << QStringList{"tick", "tick", "click Label40", "tick"};
        // Paused by either level, its key or a screen reader's press, it
        // holds through ticks and A5; each row ends as it resumes, since the
        // window's timer then runs.
        QTest::newRow("the blink paused by a click")
            << QStringList{"tick", "click dec1", "tick", "click Label40", "tick", "click dec2"};
        QTest::newRow("the blink paused by its key")
            << QStringList{"key p", "tick", "click Label40", "press dec2"};
        QTest::newRow("the blink paused by a press") << QStringList{"press dec1", "tick", "key p"};
        // Question 1 right, 2 wrong, the box hidden from 15, emptied at 19,
        // holding "A" at 27, where "5" makes "A5".
        QTest::newRow("answers") << QStringList{
            "type 5",           "click validBtn",   "type 9", "click validBtn", "click validBtn 12",
            "click validBtn 4", "click validBtn 8", "type 5", "click validBtn"};
        // The hidden gesture on the bar: the button, the keys and the point
        // each matter to the rules; then a dot, with any button.
        QTest::newRow("the bar and the dots")
            << QStringList{"click validBtn 42",
                           "mouse ProgressBar2 right shift 330",
                           "mouse ProgressBar2 left none 330",
                           "mouse ProgressBar2 left shift 317",
                           "mouse ProgressBar2 left shift+ctrl 318",
                           "mouse Shape97 right none 3",
                           "type 5",
                           "click validBtn"};
        QTest::newRow("a screen reader's presses")
            << QStringList{"press Label3", "press w",       "press Label116", "press d0",
                           "press Label4", "press textBtn", "press validBtn"};
        QTest::newRow("shortcuts")
            << QStringList{"key m", "key x", "key w", "key l", "key s", "key n", "key r", "key e"};
    }

    void showsWhatTheRulesTellItAfterEachEvent() {
        QFETCH(QStringList, steps);
        // The blink runs on the twin's ticks only.
        window_->findChild<QTimer*>("Timer1")->stop();
        DialogWatcher watcher;
        QStringList differences = differencesFromTheTwin(watcher);
        QVERIFY2(differences.isEmpty(), qPrintable("at start:\n" + differences.join('\n')));
        for (const QString& step : steps) {
            act(step);
            if (QTest::currentTestFailed()) {
                return;
            }
            differences = differencesFromTheTwin(watcher);
            QVERIFY2(differences.isEmpty(), qPrintable(step + ":\n" + differences.join('\n')));
        }
    }

    void startsWithTheFocusInTheAnswerBox() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), widget("repEdt"));
    }

    // Its words are compared above; here, the dialog's form.
    void theRefusalIsAModalErrorBoxCentredOnTheScreen() {
        click("w");
        DialogWatcher watcher(DialogWatcher::CloseWith::Escape);
        click("Label3");
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        const auto& dialog = watcher.seen().front();
        QCOMPARE(dialog.icon, QMessageBox::Critical);
        QCOMPARE(dialog.buttons, QStringList{"OK"});
        QVERIFY(dialog.modal);
        QVERIFY(dialog.okIsDefault);
        QVERIFY(dialog.okIsEscape);
        // Centred on the screen, not on the window, give or take the frame.
        QVERIFY(!dialog.screenArea.isEmpty());
        const QPoint offset = dialog.frame.center() - dialog.screenArea.center();
        QVERIFY2(
            qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
            qPrintable(QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    void enterAlsoClosesTheRefusal() {
        click("w");
        DialogWatcher watcher(DialogWatcher::CloseWith::Enter);
        click("Label3");
        click("Label3");
        QCOMPARE(watcher.seen().size(), std::size_t(2));
    }

    // The dialog runs an event loop of its own: the timer goes on in it.
    void theBlinkGoesOnWhileTheDialogIsOpen() {
        click("w");
        auto* dec1 = label("dec1");
        const bool before = dec1->isTransparent();
        bool flippedDuringDialog = false;
        // Closes the dialog once the level has flipped behind it, or after
        // ten seconds without.
        QTimer probe;
        QElapsedTimer open;
        connect(&probe, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            if (!open.isValid()) {
                open.start();
            }
            flippedDuringDialog = flippedDuringDialog || dec1->isTransparent() != before;
            if (flippedDuringDialog || open.hasExpired(10000)) {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        probe.start(20);
        click("Label3");
        QVERIFY(flippedDuringDialog);
    }

    // The running timer's first tick, its long interval over, flashes the level.
    void theFirstFlashComesFromTheRunningTimer() {
        auto* timer = window_->findChild<QTimer*>("Timer1");
        auto* dec1 = label("dec1");
        QVERIFY(dec1->isTransparent());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), twin_->timerInterval());
        QTRY_VERIFY_WITH_TIMEOUT(!dec1->isTransparent(), 5000);
        QVERIFY(timer->isActive());
    }

    // A click on a chip-select level or the key stops the running timer with
    // both levels painted, and starts it again: the painted phase ends after
    // its short interval. The focus stays in the answer box.
    void theBlinkStopsAndStartsAgain() {
        auto* timer = window_->findChild<QTimer*>("Timer1");
        auto* dec1 = label("dec1");
        auto* dec2 = label("dec2");
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const auto key = [this] {
            QTest::keyClick(widget("repEdt"), Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
        };
        const std::pair<std::function<void()>, std::function<void()>> ways[] = {
            {[this] { click("dec1"); }, key},
            {key,
             [this] {
                 click("dec2");
             }},
        };
        for (const auto& [pause, resume] : ways) {
            pause();
            QVERIFY(!timer->isActive());
            QVERIFY(!dec1->isTransparent());
            QVERIFY(!dec2->isTransparent());
            QCOMPARE(dec1->colour(), red);
            resume();
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), window::WindowBehaviour::blinkShortMs);
            QTRY_VERIFY_WITH_TIMEOUT(dec1->isTransparent(), 5000);
            QVERIFY(dec2->isTransparent());
        }
        QCOMPARE(QApplication::focusWidget(), widget("repEdt"));
    }

    // A level shown is painted in its colour; a transparent one shows what
    // lies under it, the window's face.
    void theFlashIsPainted() {
        window_->findChild<QTimer*>("Timer1")->stop();
        auto* canvas = widget("canvas");
        const auto corner = [canvas](QWidget* level) {
            // The top-left pixel holds no glyph: it shows the label's box or the window.
            return canvas->grab(level->geometry()).toImage().pixelColor(0, 0);
        };
        const QColor face = ui::toQColor(window::Colour::BtnFace);
        auto* dec1 = label("dec1");
        QVERIFY(dec1->isTransparent());
        QCOMPARE(corner(dec1), face);
        window_->Timer1Timer();
        QVERIFY(!dec1->isTransparent());
        QCOMPARE(dec1->colour(), red);
        QCOMPARE(corner(dec1), red);
    }

    // The balloon the pointer raises is the one the rules name now, in
    // both hint settings; an empty one raises none.
    void theBalloonIsTheOneTheRulesName() {
        const auto balloon = [](QWidget* widget) {
            // A hidden balloon lingers a moment; wait until it is gone so the
            // text read below is the new one or none.
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) {
                return QStringLiteral("<balloon stuck>");
            }
            QHelpEvent help(QEvent::ToolTip, widget->rect().center(),
                            widget->mapToGlobal(widget->rect().center()));
            QApplication::sendEvent(widget, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        for (int hintsOn = 1; hintsOn >= 0; --hintsOn) {
            for (const char* name :
                 {"Label3", "ad110Lbl", "data103Lbl", "Shape80", "ProgressBar2", "textBtn"}) {
                QCOMPARE(balloon(widget(name)), str(twin_->balloon(row(name))));
            }
            act("click textBtn");
        }
        QVERIFY(twin_->hintsShown());
        QToolTip::hideText();
    }

    // A click is a left press and release over the label.
    void onlyALeftPressAndReleaseOverTheLabelCounts() {
        auto* a0Name = label("Label3");
        QTest::mouseClick(a0Name, Qt::RightButton);
        QCOMPARE(window_->bench().addressBit(0), 0);
        QTest::mousePress(a0Name, Qt::LeftButton);
        QTest::mouseRelease(a0Name, Qt::LeftButton, {}, QPoint(a0Name->width() + 5, 5));
        QCOMPARE(window_->bench().addressBit(0), 0);
        click("Label3");
        QCOMPARE(window_->bench().addressBit(0), 1);
    }

    void enterInTheAnswerBoxPressesNothing() {
        auto* answer = qobject_cast<QLineEdit*>(widget("repEdt"));
        auto* button = qobject_cast<QPushButton*>(widget("validBtn"));
        QTest::keyClicks(answer, "5");
        QTest::keyClick(answer, Qt::Key_Return);
        QTest::keyClick(answer, Qt::Key_Enter);
        QCOMPARE(window_->questionnaire().questionNum(), 1);
        // With the focus on "valider", Enter and Space press it.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(window_->questionnaire().questionNum(), 2);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(window_->questionnaire().questionNum(), 3);
    }
};

QTEST_MAIN(BenchWindowTest)
#include "tst_benchwindow.moc"
