// What a screen reader gets from the window through Qt's accessibility
// interfaces: a name and a description for every control a learner reads or
// clicks, the buses and cells read as their bits, the selected cell told
// apart, and all of it following the bench as the learner clicks.
#include "dialogwatcher.h"
#include "ui/main3.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"
#include "window/controltable.h"
#include "window/readings.h"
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

// Wires and bars are drawing only: nobody reads or clicks them.
bool isReadOrClicked(const window::ControlRow& controlRow) {
    return controlRow.kind != window::ControlKind::Shape || !controlRow.hint.empty() ||
           controlRow.handler != window::Handler::None;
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

QString descriptionOf(QWidget* widget) {
    return accessible(widget)->text(QAccessible::Description);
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

    ui::SchematicLabel* cell(const char* column, int n) const {
        return control(column)->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly).at(n);
    }

    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // The cells a screen reader is told are selected, as "mem1data 0"; a
    // cell that says it cannot be selected at all shows as "... unselectable".
    QStringList selectedCells() const {
        QStringList selected;
        for (const char* column : {"mem1data", "mem2data"}) {
            for (int n = 0; n < 32; ++n) {
                const QAccessible::State state = accessible(cell(column, n))->state();
                if (state.selected || !state.selectable) {
                    selected << QStringLiteral("%1 %2%3").arg(column).arg(n).arg(
                        state.selectable ? "" : " unselectable");
                }
            }
        }
        return selected;
    }

    // A window as it opens; the tests that click start from a new one.
    void openWindow() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

private slots:
    void initTestCase() { openWindow(); }
    void cleanupTestCase() { window_.reset(); }

    void everyControlReadOrClickedHasANameAndADescription_data() {
        QTest::addColumn<int>("row");
        const auto table = window::controlTable();
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            if (isReadOrClicked(table[static_cast<std::size_t>(i)])) {
                QTest::newRow(str(table[static_cast<std::size_t>(i)].name).toUtf8().constData())
                    << i;
            }
        }
    }

    void everyControlReadOrClickedHasANameAndADescription() {
        QFETCH(int, row);
        const window::ControlRow& controlRow =
            window::controlTable()[static_cast<std::size_t>(row)];
        QWidget* widget = control(str(controlRow.name));
        QVERIFY(!nameOf(widget).trimmed().isEmpty());
        // The description is the hint the control shows: its own, else its
        // holder's; only a control that shows none gets one of its own.
        const QString holderHint =
            controlRow.parent.empty() ? QString() : control(str(controlRow.parent))->toolTip();
        if (!widget->toolTip().isEmpty()) {
            QCOMPARE(descriptionOf(widget), widget->toolTip());
        } else if (!holderHint.isEmpty()) {
            QCOMPARE(descriptionOf(widget), holderHint);
        } else {
            QVERIFY(!descriptionOf(widget).trimmed().isEmpty());
        }
        // A label with a caption and no line to name is read as its caption.
        auto* label = qobject_cast<ui::SchematicLabel*>(widget);
        const window::Reading* reading = window::findReading(controlRow.name);
        const bool isCell = controlRow.parent == "mem1data" || controlRow.parent == "mem2data";
        if (label && !isCell && (!reading || reading->prefix.empty())) {
            QCOMPARE(nameOf(widget), label->caption());
        }
    }

    void readingsAtStart_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("address bit") << "Label3"
                                     << "A0";
        QTest::newRow("address level") << "a0"
                                       << "A0 : 0";
        QTest::newRow("data level") << "d3"
                                    << "D3 : 0";
        QTest::newRow("R/W level") << "rw"
                                   << "R/W : 1";
        QTest::newRow("Mem1's chip select") << "dec1"
                                            << "CS de Mem1 : 0";
        QTest::newRow("Mem2's chip select") << "dec2"
                                            << "CS de Mem2 : 1";
        QTest::newRow("address bus") << "Shape16"
                                     << "Bus d'adresse : 0 0 0 0 0 0";
        QTest::newRow("address bus, vertical") << "Shape23"
                                               << "Bus d'adresse : 0 0 0 0 0 0";
        QTest::newRow("data bus") << "Shape17"
                                  << "Bus de données : 0 0 0 0  0 0 0 0";
        QTest::newRow("chip") << "mem1top"
                              << "Mem1";
        QTest::newRow("answer box") << "repEdt"
                                    << "Réponse";
        QTest::newRow("button") << "validBtn"
                                << "valider";
        QTest::newRow("hint button") << "textBtn"
                                     << "Bulles de texte explicatif";
        QTest::newRow("first dot") << "Shape73"
                                   << "Question 1 : sans réponse";
        QTest::newRow("last dot") << "Shape112"
                                  << "Question 42 : sans réponse";
        QTest::newRow("pin A0 of Mem1") << "Label42"
                                        << "Broche de Mem1 : A0";
        QTest::newRow("pin A4 of Mem2") << "Label111"
                                        << "Broche de Mem2 : A4";
        QTest::newRow("A5 to Mem1's chip select") << "Label108"
                                                  << "Ligne vers le Chip Select de Mem1 : A5";
        QTest::newRow("A5 to the inverter") << "Label109"
                                            << "Ligne vers l'inverseur : A5";
        QTest::newRow("cell number") << "ad110Lbl"
                                     << "0B";
        QTest::newRow("selected cell") << "data100Lbl"
                                       << "Mem1, case 00 : 0 0 0 0  0 0 0 0, sélectionnée";
        QTest::newRow("Mem1 cell $0B") << "data111Lbl"
                                       << "Mem1, case 0B : 0 1 1 0  1 1 1 1";
        QTest::newRow("Mem2 cell $05") << "Label81"
                                       << "Mem2, case 05 : 1 1 1 1  1 1 1 1";
        const auto mem2Last =
            bench::cellText(bench::MemSystem::initialImage(bench::Chip::Mem2)[31]);
        QTest::newRow("Mem2 cell $1F") << "Label107"
                                       << "Mem2, case 1F : " + QString::fromStdString(mem2Last);
    }

    void readingsAtStart() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(nameOf(this->control(control)), name);
    }

    void theBenchIsReadAsItChanges() {
        openWindow();
        QCOMPARE(selectedCells(), QStringList{"mem1data 0"});

        click("Label40"); // A5: Mem2's cell $00
        QCOMPARE(nameOf(control("a5")), QStringLiteral("A5 : 1"));
        QCOMPARE(nameOf(control("dec1")), QStringLiteral("CS de Mem1 : 1"));
        QCOMPARE(nameOf(control("dec2")), QStringLiteral("CS de Mem2 : 0"));
        QCOMPARE(nameOf(control("Shape16")), QStringLiteral("Bus d'adresse : 1 0 0 0 0 0"));
        QCOMPARE(selectedCells(), QStringList{"mem2data 0"});
        QVERIFY(!nameOf(cell("mem1data", 0)).contains(QStringLiteral("sélectionnée")));
        QVERIFY(nameOf(cell("mem2data", 0)).endsWith(QStringLiteral(", sélectionnée")));

        click("Label3"); // A0: Mem2's cell $01
        QCOMPARE(nameOf(control("Shape23")), QStringLiteral("Bus d'adresse : 1 0 0 0 0 1"));
        QCOMPARE(selectedCells(), QStringList{"mem2data 1"});
        const QString cell1 = cell("mem2data", 1)->caption();
        QCOMPARE(nameOf(control("Shape17")), QStringLiteral("Bus de données : ") + cell1);
        QCOMPARE(nameOf(cell("mem2data", 1)),
                 QStringLiteral("Mem2, case 01 : %1, sélectionnée").arg(cell1));

        // In write phase, a data bit goes through to the cell; both read it.
        click("w");
        QCOMPARE(nameOf(control("rw")), QStringLiteral("R/W : 0"));
        auto* d7 = qobject_cast<ui::SchematicLabel*>(control("d7"));
        const QString d7After = d7->caption() == "0" ? QStringLiteral("1") : QStringLiteral("0");
        click("Label123"); // D7
        QCOMPARE(nameOf(control("d7")), QStringLiteral("D7 : ") + d7After);
        const QString written = cell("mem2data", 1)->caption();
        QCOMPARE(written.left(1), d7After);
        QCOMPARE(nameOf(control("Shape17")), QStringLiteral("Bus de données : ") + written);
        QCOMPARE(nameOf(cell("mem2data", 1)),
                 QStringLiteral("Mem2, case 01 : %1, sélectionnée").arg(written));
    }

    // Hints that change are described as they are now, and nothing shown changes.
    void changingHintsAndDotsAreReadAsTheyAreNow() {
        openWindow();
        QTest::mouseClick(control("textBtn"), Qt::LeftButton);
        QCOMPARE(descriptionOf(control("textBtn")),
                 QStringLiteral("Montrer les bulles de texte explicatif"));
        QCOMPARE(control("textBtn")->toolTip(),
                 QStringLiteral("Montrer les bulles de texte explicatif"));
        QVERIFY(accessible(control("textBtn"))->state().checked);
        QTest::mouseClick(control("textBtn"), Qt::LeftButton);
        QCOMPARE(descriptionOf(control("textBtn")),
                 QStringLiteral("Cacher les bulles de texte explicatif"));

        auto* answer = qobject_cast<QLineEdit*>(control("repEdt"));
        answer->setFocus();
        QTest::keyClicks(answer, "9"); // question 1 wants the 5 address bits of Mem1
        QTest::mouseClick(control("validBtn"), Qt::LeftButton);
        QCOMPARE(nameOf(control("Shape73")), QStringLiteral("Question 1 : mauvaise réponse"));
        QCOMPARE(nameOf(control("Shape74")), QStringLiteral("Question 2 : sans réponse"));
        QCOMPARE(descriptionOf(control("ProgressBar2")), control("ProgressBar2")->toolTip());
        QVERIFY(descriptionOf(control("ProgressBar2")).contains(QStringLiteral("sur 1")));
        // The question label reads the new question, which it shows.
        auto* question = qobject_cast<ui::SchematicLabel*>(control("questionLbl"));
        QCOMPARE(nameOf(question), question->caption());
        QVERIFY(!question->caption().startsWith(QStringLiteral("Indiquer, ci-dessous,  le")));
    }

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
