// What only the toolkit's accessibility does for a screen reader: the press
// action of what a learner clicks, presses that act as clicks, the refusal
// read without its line break, the live region, and a tree with no unnamed
// wires in it. What each control reads is the rules' (tests/window), and
// tst_benchwindow checks that the interfaces read what the rules told.
#include "dialogwatcher.h"
#include "ui/main3.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"
#include "window/controltable.h"
#include "window/shortcuts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QAccessibleInterface* accessible(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface) {
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    }
    return iface;
}

QString nameOf(QWidget* widget) {
    return accessible(widget)->text(QAccessible::Name);
}

QStringList actionsOf(QWidget* widget) {
    QAccessibleActionInterface* actions = accessible(widget)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// Finishes the run with empty answers and makes the hidden gesture that
// opens the correction mode: Shift and a left click at the bar's right end.
void openCorrection(TmainFrm& window) {
    auto* validate = window.findChild<QPushButton*>(QStringLiteral("validBtn"));
    for (int question = 0; question < 42; ++question) {
        QTest::mouseClick(validate, Qt::LeftButton);
    }
    QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("ProgressBar2")), Qt::LeftButton,
                      Qt::ShiftModifier, QPoint(330, 5));
}

// What the window shows and reads: every control's name, the hint setting
// and the question on screen.
QStringList stateOf(TmainFrm& window) {
    QStringList state;
    for (const window::ControlRow& row : window::controlTable()) {
        auto* control = window.findChild<QWidget*>(str(row.name));
        state << str(row.name) + "=" + nameOf(control);
    }
    state << QStringLiteral("hints=%1").arg(window.showHint());
    state << QStringLiteral("question=%1").arg(window.questionnaire().questionNum());
    return state;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

    QWidget* control(const QString& name) const {
        auto* found = window_->findChild<QWidget*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // A window as it opens; the tests that click start from a new one.
    void openWindow() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

private slots:
    void initTestCase() { openWindow(); }
    void cleanupTestCase() { window_.reset(); }

    // Every control a mouse user can click offers one action, press, with
    // its shortcut as key binding; nothing else does. The dots only once
    // the correction mode is open.
    void clickableControlsOfferAPressAction() {
        openWindow();
        for (int row = 0; row < static_cast<int>(window::controlTable().size()); ++row) {
            const window::ControlRow& controlRow =
                window::controlTable()[static_cast<std::size_t>(row)];
            QWidget* widget = control(str(controlRow.name));
            QAccessibleActionInterface* actions = accessible(widget)->actionInterface();
            const bool clickable = controlRow.handler != window::Handler::None &&
                                   controlRow.handler != window::Handler::ProgressPress &&
                                   controlRow.handler != window::Handler::Dot;
            if (!clickable) {
                QVERIFY2(!actionsOf(widget).contains(QAccessibleActionInterface::pressAction()),
                         controlRow.name.data());
                continue;
            }
            QVERIFY2(actions, controlRow.name.data());
            QCOMPARE(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
            QVERIFY(!actions->localizedActionDescription(actions->pressAction()).isEmpty());
            if (const auto shortcut = window::shortcutFor(row)) {
                QCOMPARE(actions->keyBindingsForAction(actions->pressAction()),
                         QStringList{str(window::shortcutTable()[*shortcut].keyText)});
            }
        }
        QCOMPARE(actionsOf(control("Shape73")), QStringList());
        openCorrection(*window_);
        QCOMPARE(actionsOf(control("Shape73")),
                 QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(accessible(control("Shape80"))
                     ->actionInterface()
                     ->localizedActionDescription(QAccessibleActionInterface::pressAction()),
                 QStringLiteral("Revenir à la question 8"));
    }

    // A press does what a click does, refusals and their dialog included,
    // and leaves the focus where it was: a window clicked with the mouse and
    // one pressed through its accessible actions end up alike.
    void pressDoesWhatAClickDoes_data() {
        QTest::addColumn<QStringList>("setUp"); // mouse clicks first; "correction" opens it
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("refusals");
        QTest::newRow("A0") << QStringList{} << "Label3" << 0;
        QTest::newRow("A5") << QStringList{} << "Label40" << 0;
        QTest::newRow("W") << QStringList{} << "w" << 0;
        QTest::newRow("R after W") << QStringList{"w"} << "r" << 0;
        QTest::newRow("D3's name in write phase") << QStringList{"w"} << "Label119" << 0;
        QTest::newRow("D3's digit in write phase") << QStringList{"w"} << "d3" << 0;
        QTest::newRow("A1 in write phase, refused") << QStringList{"w"} << "Label4" << 1;
        QTest::newRow("D0 in read phase, refused") << QStringList{} << "Label116" << 1;
        QTest::newRow("hint button") << QStringList{} << "textBtn" << 0;
        QTest::newRow("hint button again") << QStringList{"textBtn"} << "textBtn" << 0;
        QTest::newRow("valider") << QStringList{} << "validBtn" << 0;
        QTest::newRow("a dot in correction mode") << QStringList{"correction"} << "Shape80" << 0;
    }

    void pressDoesWhatAClickDoes() {
        QFETCH(QStringList, setUp);
        QFETCH(QString, control);
        QFETCH(int, refusals);
        DialogWatcher watcher;
        auto prepare = [&setUp](TmainFrm& window) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            for (const QString& step : setUp) {
                if (step == QLatin1String("correction")) {
                    openCorrection(window);
                } else {
                    QTest::mouseClick(window.findChild<QWidget*>(step), Qt::LeftButton);
                }
            }
        };
        TmainFrm clicked;
        prepare(clicked);
        watcher.clear();
        QWidget* target = clicked.findChild<QWidget*>(control);
        if (qobject_cast<ui::ShapeWidget*>(target)) {
            QTest::mousePress(target, Qt::LeftButton);
        } else {
            QTest::mouseClick(target, Qt::LeftButton);
        }
        QCOMPARE(static_cast<int>(watcher.seen().size()), refusals);

        TmainFrm pressed;
        prepare(pressed);
        const QStringList before = stateOf(pressed);
        QWidget* focus = pressed.focusWidget();
        watcher.clear();
        accessible(pressed.findChild<QWidget*>(control))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // The press runs once the screen reader's call has returned.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(static_cast<int>(watcher.seen().size()), refusals);
        QCOMPARE(stateOf(pressed), stateOf(clicked));
        // A mouse click on "valider" focuses it; a press takes no focus.
        QCOMPARE(pressed.focusWidget(), focus);
        if (refusals == 0) {
            QVERIFY(stateOf(pressed) != before);
        }
    }

    // The refusal reads as two sentences, without the line break it shows.
    void theRefusalIsReadWithoutItsLineBreak() {
        openWindow();
        DialogWatcher watcher;
        click("w");
        click("Label4"); // A1 in write phase
        QCOMPARE(static_cast<int>(watcher.seen().size()), 1);
        const DialogWatcher::Seen& refusal = watcher.seen().front();
        QVERIFY(refusal.text.contains(QStringLiteral("\r\n")));
        QCOMPARE(refusal.reading,
                 QStringLiteral("Opération non autorisée. L'adresse ne doit pas changer au cours "
                                "d'une phase d'écriture !"));
    }

    // The question label is a live region, a notification that screen
    // readers speak when it shows anew (the real bus's test, atspi_press,
    // hears it: here, off any bus, Qt sends assistive technology nothing).
    void theQuestionLabelIsALiveRegion() {
        openWindow();
        auto* question = qobject_cast<ui::SchematicLabel*>(control("questionLbl"));
        QCOMPARE(accessible(question)->role(), QAccessible::Notification);
        QCOMPARE(accessible(control("a0"))->role(), QAccessible::StaticText);
        QTest::mouseClick(control("validBtn"), Qt::LeftButton);
        QCOMPARE(nameOf(question), question->caption());
    }

    // Wires and bars carry no name and are left out of the tree; whatever
    // is in it is found again from its parent.
    void unnamedShapesAreOutOfTheTree() {
        openWindow();
        int shapesShown = 0;
        for (const char* surface : {"canvas", "mem1top", "mem2top", "scorePanl"}) {
            QAccessibleInterface* parent = accessible(control(surface));
            for (int i = 0; i < parent->childCount(); ++i) {
                QAccessibleInterface* child = parent->child(i);
                QVERIFY(child);
                QCOMPARE(parent->indexOfChild(child), i);
                QCOMPARE(child->parent()->object(), parent->object());
                if (qobject_cast<ui::ShapeWidget*>(child->object())) {
                    QVERIFY(!child->text(QAccessible::Name).isEmpty());
                    ++shapesShown;
                }
            }
        }
        // The two address buses, the data bus, the inverter and the 42 dots.
        QCOMPARE(shapesShown, 46);
        auto* wire = control("Shape1");
        QCOMPARE(accessible(control("canvas"))->indexOfChild(accessible(wire)), -1);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
