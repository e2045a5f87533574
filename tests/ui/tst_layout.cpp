// Every control of the window: its kind, parent, place, size, caption and
// hint, and the stacking order that decides which control gets a click.
#include "quiz/questiontable.h"
#include "ui/main3.h"
#include "ui/panelwidget.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"
#include "ui/startup.h"
#include "window/controltable.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Builds the QString from the view's pointer and explicit length, because a string_view need not
// end in a null character; UTF-8 keeps the accented captions intact.
QString str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps each table kind to the widget class that stands for it; qobject_cast yields null when the
// widget is of another class, so a wrong kind fails the check.
bool isOfKind(QWidget* widget, window::ControlKind kind) {
    switch (kind) {
    case window::ControlKind::Label:
        return qobject_cast<ui::SchematicLabel*>(widget) != nullptr;
    case window::ControlKind::Shape:
        return qobject_cast<ui::ShapeWidget*>(widget) != nullptr;
    case window::ControlKind::Panel:
        return qobject_cast<ui::PanelWidget*>(widget) != nullptr;
    case window::ControlKind::Edit:
        return qobject_cast<QLineEdit*>(widget) != nullptr;
    case window::ControlKind::Button:
        return qobject_cast<QPushButton*>(widget) != nullptr;
    case window::ControlKind::SpeedButton:
        return qobject_cast<QToolButton*>(widget) != nullptr;
    case window::ControlKind::ProgressBar:
        return qobject_cast<QProgressBar*>(widget) != nullptr;
    }
    // Reached only for a kind value outside the listed enumerators, which then counts as a
    // mismatch.
    return false;
}

// The hints as the learner reads them at start, written out here rather than
// taken from the control table, typos included ("Bare", "bit4", "donnée").
// Every control not named here has none.
struct Hint {
    // Matched against the widget's objectName; an empty text means the control is listed but must
    // have an empty tooltip.
    const char* name;
    const char* text;
};
// Besides feeding everyHintAtStart, this list is the set of names noOtherControlHasAHint skips.
const Hint hintsAtStart[] = {
    {"r", "Bit de sélection lecture écriture. R=Read (lecture)"},
    {"w", "Bit de sélection lecture écriture. W=Write (écriture)"},
    {"rw", "niveau logique de la commande R/W"},
    {"Label3", "bit 0 du bus d'adresse"},
    {"Label4", "bit 1 du bus d'adresse"},
    {"Label5", "bit 2 du bus d'adresse"},
    {"Label6", "bit 3 du bus d'adresse"},
    {"Label7", "bit 4 du bus d'adresse"},
    {"Label40", "bit 5 du bus d'adresse"},
    {"a0", "niveau logique de A0"},
    {"a1", "niveau logique de A1"},
    {"a2", "niveau logique de A2"},
    {"a3", "niveau logique de A3"},
    {"a4", "niveau logique de A4"},
    {"a5", "niveau logique de A5"},
    {"dec1", "bit de validation de la mémoire 1 (actif au niveau bas)"},
    {"dec2", "bit de validation de la mémoire 2 (actif au niveau bas)"},
    {"d0", ""},
    {"d1", ""},
    {"d2", ""},
    {"d3", ""},
    {"d4", ""},
    {"d5", ""},
    {"d6", ""},
    {"d7", ""},
    {"Label116", "bit 0 du bus de données"},
    {"Label117", "bit 1 du bus de données"},
    {"Label118", "bit 2 du bus de données"},
    {"Label119", "bit 3 du bus de données"},
    {"Label120", "bit4 du bus de données"},
    {"Label121", "bit 5 du bus de données"},
    {"Label122", "bit 6 du bus de données"},
    {"Label123", "bit 7 du bus de donnée"},
    {"textBtn", "cacher les bulles de texte explicatif"},
    {"scorePanl", "Bare de progression du questionnaire"},
    {"ProgressBar2", "Barre de progression des bonnes réponses"},
    {"Shape16", "bus d'adresse"},
    {"Shape23", "bus d'adresse"},
    {"Shape17", "bus de données"},
    {"Shape34", "inverseur logique (NON)"},
    {"mem1ad", "numéros de cases mémoire de Mem1"},
    {"mem2ad", "numéros de cases mémoire de Mem2"},
    {"Label112", "Chip Select (validation)"},
    {"Label113", "Chip Select (validation)"},
    {"questionLbl", ""},
};

} // namespace

// Most slots share one window made in initTestCase and run in declaration order; windowSettings
// resizes that shared window, so later slots must not depend on its size, and
// opensMaximisedAndRestoresToItsPlace builds its own window instead.
class LayoutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

private slots:
    void initTestCase() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        // Waiting for exposure lets geometry and visibility settle before any position is read.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanupTestCase() { window_.reset(); }

    // One data row per control table entry, tagged with the control's name so a failure names the
    // control rather than an index.
    void everyRowIsAWidgetInItsPlace_data() {
        QTest::addColumn<int>("row");
        const auto table = window::controlTable();
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            QTest::newRow(str(table[static_cast<std::size_t>(i)].name).toUtf8().constData()) << i;
        }
    }

    void everyRowIsAWidgetInItsPlace() {
        QFETCH(int, row);
        const window::ControlRow& controlRow =
            window::controlTable()[static_cast<std::size_t>(row)];
        auto* widget = window_->findChild<QWidget*>(str(controlRow.name));
        QVERIFY(widget != nullptr);
        QVERIFY(isOfKind(widget, controlRow.kind));
        const QString parentName =
            controlRow.parent.empty() ? QStringLiteral("canvas") : str(controlRow.parent);
        QCOMPARE(widget->parentWidget()->objectName(), parentName);
        // pos is relative to the parent widget, which is why the parent is checked first.
        QCOMPARE(widget->pos(), QPoint(controlRow.left, controlRow.top));
        auto* label = qobject_cast<ui::SchematicLabel*>(widget);
        // A label that is not fixed in size is measured by its sizeHint, so the table's width and
        // height are ignored for it.
        if (label && !label->isFixedSize()) {
            // Fitted to its caption, keeping its left and top.
            QCOMPARE(widget->size(), label->sizeHint());
        } else {
            QCOMPARE(widget->size(), QSize(controlRow.width, controlRow.height));
        }
        if (label) {
            // The caption at start comes from startCaption for the same row index, so table and
            // captions must stay aligned by index.
            QCOMPARE(label->caption(), QString::fromStdString(window::startCaption(row)));
        }
        // isVisible is true only when every ancestor up to the window is shown as well.
        QVERIFY(widget->isVisible());
    }

    void everyHintAtStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        for (const Hint& hint : hintsAtStart) {
            QTest::newRow(hint.name)
                << QString::fromLatin1(hint.name) << QString::fromUtf8(hint.text);
        }
    }

    void everyHintAtStart() {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        // Compared exactly, so an empty expected hint requires an empty tooltip.
        QCOMPARE(widget->toolTip(), hint);
    }

    void noOtherControlHasAHint() {
        QStringList listed;
        for (const Hint& hint : hintsAtStart) {
            listed << QString::fromLatin1(hint.name);
        }
        auto* canvas = window_->findChild<QWidget*>("canvas");
        QVERIFY(canvas != nullptr);
        // findChildren searches recursively, so cells and dots inside the panels are checked too,
        // not only the canvas's direct children.
        for (const QWidget* widget : canvas->findChildren<QWidget*>()) {
            if (!listed.contains(widget->objectName())) {
                QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
            }
        }
    }

    // A second reading of the layout, written from the drawing rather than
    // from the table, so that a slip in a table row shows up here.
    void placesFollowTheDrawing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("expected"); // width or height 0: fitted to text, not checked
        const auto add = [](const QString& name, QRect rect) {
            QTest::newRow(name.toUtf8().constData()) << name << rect;
        };
        // Each rectangle is left, top, width, height in canvas coordinates.
        add("r", {8, 2, 17, 17});
        add("w", {32, 2, 21, 17});
        add("Shape15", {36, 2, 13, 2});
        add("rw", {60, 2, 0, 0});
        add("dec1", {144, 42, 11, 16});
        add("dec2", {336, 42, 11, 16});
        add("textBtn", {16, 242, 54, 24});
        add("mem1top", {112, 62, 137, 61});
        add("mem2top", {304, 62, 137, 61});
        add("mem1ad", {112, 122, 33, 393});
        add("mem1data", {144, 122, 105, 393});
        add("mem2ad", {304, 122, 33, 393});
        add("mem2data", {336, 122, 105, 393});
        add("Shape16", {56, 34, 225, 5});
        add("Shape17", {12, 526, 421, 5});
        add("Shape34", {300, 22, 21, 25});
        add("Shape65", {136, 54, 9, 9});
        add("scorePanl", {452, 30, 340, 17});
        add("ProgressBar2", {452, 50, 340, 13});
        add("questionLbl", {472, 138, 313, 149});
        add("repEdt", {472, 302, 309, 28});
        add("validBtn", {636, 494, 109, 29});
        const char* addressNames[] = {"Label3", "Label4", "Label5", "Label6", "Label7", "Label40"};
        for (int bit = 0; bit < 6; ++bit) {
            // Each address value and its label share a row, 20 pixels apart: bit 0 at y 30, bit 5
            // at y 130; values sit at x 32, labels at x 8.
            add(QStringLiteral("a%1").arg(bit), {32, 30 + 20 * bit, 0, 0});
            add(addressNames[bit], {8, 30 + 20 * bit, 0, 0});
        }
        for (int bit = 0; bit < 8; ++bit) {
            // Data bits run right to left: d0 at x 148, d7 at 148 - 140 = 8; each label is 4
            // pixels further left and 20 pixels lower, at y 558.
            add(QStringLiteral("d%1").arg(bit), {148 - 20 * bit, 538, 0, 0});
            add(QStringLiteral("Label%1").arg(116 + bit), {144 - 20 * bit, 558, 0, 0});
        }
    }

    void placesFollowTheDrawing() {
        QFETCH(QString, name);
        QFETCH(QRect, expected);
        auto* widget = window_->findChild<QWidget*>(name);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->pos(), expected.topLeft());
        // A width of 0 marks a label fitted to its text, whose size is left unchecked.
        if (expected.width() > 0) {
            QCOMPARE(widget->size(), expected.size());
        }
    }

    // Each row gives the holder, its child count, the step between children and the first child's
    // position.
    void cellsAndDotsAreTheirPanelsChildrenInOrder_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("pitchX");
        QTest::addColumn<int>("pitchY");
        QTest::addColumn<QPoint>("first");
        // Memory columns: 32 cells 12 pixels apart going down from (8, 4), so the last sits at y 4
        // + 31 × 12 = 376.
        QTest::newRow("mem1ad") << "mem1ad" << 32 << 0 << 12 << QPoint(8, 4);
        QTest::newRow("mem1data") << "mem1data" << 32 << 0 << 12 << QPoint(8, 4);
        QTest::newRow("mem2ad") << "mem2ad" << 32 << 0 << 12 << QPoint(8, 4);
        QTest::newRow("mem2data") << "mem2data" << 32 << 0 << 12 << QPoint(8, 4);
        // Score track: 42 dots 8 pixels apart going across from (0, 4), the last at x 328.
        QTest::newRow("scorePanl") << "scorePanl" << 42 << 8 << 0 << QPoint(0, 4);
    }

    void cellsAndDotsAreTheirPanelsChildrenInOrder() {
        QFETCH(QString, panel);
        QFETCH(int, count);
        QFETCH(int, pitchX);
        QFETCH(int, pitchY);
        QFETCH(QPoint, first);
        auto* holder = window_->findChild<QWidget*>(panel);
        QVERIFY(holder != nullptr);
        // Direct children only, in the order of the children list; child n must sit at first plus
        // n times the pitch.
        const auto children = holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(children.size(), count);
        for (int n = 0; n < count; ++n) {
            QCOMPARE(children[n]->pos(), first + QPoint(pitchX * n, pitchY * n));
        }
    }

    void cellCaptionsShowNumbersAndImages() {
        const auto mem1ad =
            window_->findChild<QWidget*>("mem1ad")->findChildren<ui::SchematicLabel*>(
                Qt::FindDirectChildrenOnly);
        // The order is positional while names are not: index 0 is ad101Lbl and index 2 is
        // ad100Lbl.
        QCOMPARE(mem1ad[0]->objectName(), QStringLiteral("ad101Lbl"));
        QCOMPARE(mem1ad[2]->objectName(), QStringLiteral("ad100Lbl"));
        // Address captions are two-digit uppercase hexadecimal of the index: 31 gives 1F, 10 gives
        // 0A.
        QCOMPARE(mem1ad[31]->caption(), QStringLiteral("1F"));
        QCOMPARE(mem1ad[10]->caption(), QStringLiteral("0A"));
        const auto mem1 = window_->findChild<QWidget*>("mem1data")
                              ->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly);
        // Index 0x0B is cell 11; data captions show eight bits in two groups of four.
        QCOMPARE(mem1[0x0B]->caption(), QStringLiteral("0 1 1 0  1 1 1 1"));
        QCOMPARE(mem1[16]->objectName(), QStringLiteral("Label8"));
        const auto mem2 = window_->findChild<QWidget*>("mem2data")
                              ->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(mem2[5]->caption(), QStringLiteral("1 1 1 1  1 1 1 1"));
        QCOMPARE(mem2[0]->objectName(), QStringLiteral("Label76"));
        for (auto* cell : mem1) {
            // Inside the column, bevel excepted: no cell is clipped.
            QVERIFY2(cell->geometry().right() < 104, qPrintable(cell->objectName()));
        }
    }

    // Later siblings lie above earlier ones and take the click where they overlap.
    void stackingOrderDecidesWhichControlGetsTheClick_data() {
        QTest::addColumn<QString>("below");
        QTest::addColumn<QString>("above");
        QTest::newRow("dec1 under the panels") << "dec1"
                                               << "mem1top";
        QTest::newRow("labels under the panels") << "textBtn"
                                                 << "mem1ad";
        QTest::newRow("bar over W") << "w"
                                    << "Shape15";
        QTest::newRow("slash over R") << "r"
                                      << "Label41";
        QTest::newRow("top over its columns") << "mem1data"
                                              << "mem1top";
        QTest::newRow("columns over Mem2's top") << "mem2top"
                                                 << "mem2data";
        QTest::newRow("valider over the box") << "repEdt"
                                              << "validBtn";
        QTest::newRow("score track last") << "mem2data"
                                          << "scorePanl";
        QTest::newRow("A5 over the bus") << "Shape16"
                                         << "Label40";
    }

    void stackingOrderDecidesWhichControlGetsTheClick() {
        QFETCH(QString, below);
        QFETCH(QString, above);
        auto* lower = window_->findChild<QWidget*>(below);
        auto* upper = window_->findChild<QWidget*>(above);
        QVERIFY(lower && upper);
        // Stacking is decided only among siblings, so both controls must share one parent for the
        // order to mean anything.
        QCOMPARE(lower->parentWidget(), upper->parentWidget());
        const auto siblings = lower->parentWidget()->children();
        // The children list follows stacking order: a later index lies above.
        QVERIFY(siblings.indexOf(lower) < siblings.indexOf(upper));
    }

    void clickOnOverlapGoesToTheTopmost() {
        auto* canvas = window_->findChild<QWidget*>("canvas");
        // Shape15 (the bar over W) covers W's top rows.
        QCOMPARE(canvas->childAt(40, 3)->objectName(), QStringLiteral("Shape15"));
        QCOMPARE(canvas->childAt(40, 10)->objectName(), QStringLiteral("w"));
        // mem1top covers the first row of its columns.
        QCOMPARE(canvas->childAt(150, 122)->objectName(), QStringLiteral("mem1top"));
    }

    void windowSettings() {
        QCOMPARE(window_->objectName(), QStringLiteral("mainFrm"));
        QCOMPARE(window_->windowTitle(),
                 QStringLiteral("Korvalo - Association simple de mémoires"));
        const QIcon icon = window_->windowIcon();
        for (int size : {16, 32, 48}) {
            // The window icon must offer all three sizes.
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        }
        QCOMPARE(window_->font().family(), QStringLiteral("Comic Sans MS"));
        // The font size is checked in pixels, not points.
        QCOMPARE(window_->font().pixelSize(), 11);
        // Scroll bars appear when the client area is smaller than the layout.
        auto* scroll = window_->findChild<QScrollArea*>();
        // 400 by 300 is smaller than the layout both ways, so both bars must appear; QTRY_VERIFY
        // waits until the resize has been processed.
        window_->resize(400, 300);
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        // Fifty extra pixels each way leave the scroll area enough room to show the whole layout;
        // only the horizontal bar is polled, the vertical one is read after it.
        window_->resize(TmainFrm::layoutSize + QSize(50, 50));
        QTRY_VERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    }

    // The program opens its window maximised; restoring it brings the window
    // to its own place and size.
    void opensMaximisedAndRestoresToItsPlace() {
        TmainFrm window;
        // Before showing, the constructor alone sets this position and the layout size.
        QCOMPARE(window.pos(), QPoint(197, 115));
        QCOMPARE(window.size(), TmainFrm::layoutSize);
        // Shown the way the program shows its window at start.
        ui::showAtStart(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowState(), Qt::WindowMaximized);
        // Maximised means the whole frame fills the available area of its screen.
        QCOMPARE(window.frameGeometry(), window.screen()->availableGeometry());
        window.showNormal();
        // Polled because the window system restores the geometry asynchronously.
        QTRY_COMPARE(window.pos(), QPoint(197, 115));
        QCOMPARE(window.size(), TmainFrm::layoutSize);
    }

    void questionLabelWrapsEveryQuestionWithinItsBox() {
        auto* label = window_->findChild<ui::SchematicLabel*>("questionLbl");
        // Questions are numbered from 1 to questionCount inclusive.
        for (int k = 1; k <= quiz::questionCount; ++k) {
            const QString text = str(quiz::QuestionTable::row(k).text);
            // Wrapping within the label's width in a box 1000 pixels tall gives the height the
            // text really needs, which must fit inside the label's own box.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, text);
            QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                     qPrintable(QStringLiteral("question %1").arg(k)));
        }
    }

    void onlyTheAnswerBoxAndTheButtonTakeFocus() {
        QList<QWidget*> focusable;
        // Scroll bars and the scroll area's viewport belong to the scroll area rather than the
        // layout, and hidden widgets cannot take focus, so these are left out.
        for (auto* widget : window_->findChildren<QWidget*>()) {
            if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window_.get()) &&
                !qobject_cast<QScrollBar*>(widget) &&
                widget->objectName() != "qt_scrollarea_viewport") {
                focusable << widget;
            }
        }
        QStringList names;
        for (auto* widget : focusable) {
            names << widget->objectName();
        }
        // Sorted so the comparison does not depend on the order findChildren returns.
        names.sort();
        QCOMPARE(names, (QStringList{"repEdt", "validBtn"}));
        // Tab from the answer box goes straight to the button.
        QCOMPARE(window_->findChild<QWidget*>("repEdt")->nextInFocusChain()->objectName(),
                 QStringLiteral("validBtn"));
    }
};

// Creates the application and runs the private slots in declaration order, which the shared window
// relies on.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
