// A learner clicking anywhere, fast: tens of thousands of random mouse
// gestures over the whole window. Each press and release goes in through the
// window system, as a real one would, so Qt itself picks the widget under the
// point, keeps the mouse grabbed from press to release, turns a quick second
// press into a double click and opens the answer box's context menu on a
// right click. Refusal dialogs are closed as they open. After every single
// event, everything that shows the bench must show what the model holds, and
// the score track, the bar and the question area what the engine holds.
//
// MONKEY_SEED and MONKEY_EVENTS in the environment replace the fixed seed and
// the number of gestures, for a longer hunt.
#include "dialogwatcher.h"

#include "quiz/questiontable.h"
#include "ui/main3.h"
#include "ui/palette.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <array>
#include <map>
#include <memory>
#include <random>

namespace {

const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);
const QColor lime(0, 255, 0);
const QColor cream(255, 251, 240);

int fromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QtMessageHandler testHandler = nullptr;

// The offscreen platform says so each time a dialog or a menu asks it for
// what it lacks (raising, size hints, a keyboard grab): thousands of lines in
// a long run, and past 2000 warnings Qt Test stops printing anything at all.
void withoutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    testHandler(type, context, text);
}

QString levelText(int level) {
    return level ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;
    std::array<ui::SchematicLabel*, 6> address_{};
    std::array<ui::SchematicLabel*, 8> data_{};
    std::array<QList<ui::SchematicLabel*>, 2> cells_{};
    QList<ui::ShapeWidget*> dots_;
    ui::SchematicLabel* rw_ = nullptr;
    ui::SchematicLabel* r_ = nullptr;
    ui::SchematicLabel* w_ = nullptr;
    ui::SchematicLabel* dec1_ = nullptr;
    ui::SchematicLabel* dec2_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QPushButton* validate_ = nullptr;
    QToolButton* hintButton_ = nullptr;
    QString caption0_;

    template <typename T> T* get(const QString& name) const {
        auto* found = window_->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    // The first difference between what the window shows and what the model
    // and the engine hold, or an empty text.
    QString mismatch() const {
        const bench::MemSystem& bench = window_->bench();
        const QColor face = ui::toQColor(window::Colour::BtnFace);
        for (int bit = 0; bit < 6; ++bit) {
            if (address_[bit]->caption() != levelText(bench.addressBit(bit))) {
                return QStringLiteral("a%1 shows %2").arg(bit).arg(address_[bit]->caption());
            }
        }
        for (int bit = 0; bit < 8; ++bit) {
            if (data_[bit]->caption() != levelText(bench.dataBit(bit))) {
                return QStringLiteral("d%1 shows %2").arg(bit).arg(data_[bit]->caption());
            }
        }
        if (rw_->caption() != levelText(bench.rw())) {
            return QStringLiteral("rw shows ") + rw_->caption();
        }
        if (r_->colour() != (bench.rw() == 1 ? red : face) ||
            w_->colour() != (bench.rw() == 0 ? red : face)) {
            return QStringLiteral("R and W are coloured against R/W = %1").arg(bench.rw());
        }
        const std::pair<ui::SchematicLabel*, bench::Level> levels[] = {{dec1_, bench.cs1()},
                                                                       {dec2_, bench.cs2()}};
        for (const auto& [label, level] : levels) {
            if (label->caption() != levelText(level) || label->colour() != (level ? face : red)) {
                return label->objectName() + QStringLiteral(" shows ") + label->caption() + "/" +
                       label->colour().name();
            }
        }
        for (const bench::Chip chip : {bench::Chip::Mem1, bench::Chip::Mem2}) {
            const int column = chip == bench::Chip::Mem1 ? 0 : 1;
            for (int n = 0; n < bench::cellsPerChip; ++n) {
                const ui::SchematicLabel* cell = cells_[column][n];
                const bool selected = chip == bench.curMem() && n == bench.curAddress();
                if (cell->caption() != QString::fromLatin1(bench::cellText(bench.cell(chip, n))) ||
                    cell->colour() != (selected ? red : navy)) {
                    return QStringLiteral("Mem%1 cell %2 shows %3/%4")
                        .arg(column + 1)
                        .arg(n)
                        .arg(cell->caption(), cell->colour().name());
                }
            }
        }

        const quiz::Questionnaire& quiz = window_->questionnaire();
        for (int j = 0; j < quiz::questionCount; ++j) {
            const quiz::DotState state = quiz.dot(j);
            const QColor expected = state == quiz::DotState::Good  ? lime
                                    : state == quiz::DotState::Bad ? red
                                                                   : cream;
            if (dots_[j]->fill() != expected) {
                return QStringLiteral("dot %1 is %2").arg(j).arg(dots_[j]->fill().name());
            }
        }
        if (bar_->value() != quiz.score()) {
            return QStringLiteral("the bar is at %1, the score %2")
                .arg(bar_->value())
                .arg(quiz.score());
        }
        // Before the first step the bar keeps its layout hint; after it, the
        // score out of the questions judged (42 when correcting).
        const int k = quiz.questionNum();
        const QString stepHint = QString::fromUtf8("%1 bonne(s) réponse(s) sur %2")
                                     .arg(quiz.score())
                                     .arg(quiz.correctionMode() ? 42 : k - 1);
        const QString layoutHint = QString::fromUtf8("Barre de progression des bonnes réponses");
        if (bar_->toolTip() != stepHint &&
            !(bar_->toolTip() == layoutHint && k == 1 && !quiz.correctionMode())) {
            return QStringLiteral("the bar's hint reads ") + bar_->toolTip();
        }
        const bool onQuestion = k >= 1 && k <= quiz::questionCount;
        if (answer_->isVisible() !=
            (onQuestion && quiz::QuestionTable::row(k).field != quiz::AnswerField::Hidden)) {
            return QStringLiteral("the answer box is %1 on question %2")
                .arg(answer_->isVisible() ? "shown" : "hidden")
                .arg(k);
        }
        if (validate_->isVisible() != (k <= quiz::questionCount || quiz.correctionMode())) {
            return QStringLiteral("valider is %1 at question %2")
                .arg(validate_->isVisible() ? "shown" : "hidden")
                .arg(k);
        }
        const QString caption =
            caption0_ +
            (quiz.correctionMode() ? QStringLiteral(" *** correction finale ***") : QString());
        if (window_->windowTitle() != caption) {
            return QStringLiteral("the caption reads ") + window_->windowTitle();
        }
        if (window_->showHint() == hintButton_->isChecked()) {
            return QStringLiteral("the hint button is out of step with the hint setting");
        }
        return {};
    }

private slots:
    void initTestCase() { testHandler = qInstallMessageHandler(withoutPlatformNotes); }
    void cleanupTestCase() { qInstallMessageHandler(testHandler); }

    void init() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        for (int bit = 0; bit < 6; ++bit) {
            address_[bit] = get<ui::SchematicLabel>(QStringLiteral("a%1").arg(bit));
        }
        for (int bit = 0; bit < 8; ++bit) {
            data_[bit] = get<ui::SchematicLabel>(QStringLiteral("d%1").arg(bit));
        }
        cells_[0] =
            get<QWidget>("mem1data")->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly);
        cells_[1] =
            get<QWidget>("mem2data")->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly);
        dots_ =
            get<QWidget>("scorePanl")->findChildren<ui::ShapeWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(cells_[0].size(), 32);
        QCOMPARE(cells_[1].size(), 32);
        QCOMPARE(dots_.size(), 42);
        rw_ = get<ui::SchematicLabel>("rw");
        r_ = get<ui::SchematicLabel>("r");
        w_ = get<ui::SchematicLabel>("w");
        dec1_ = get<ui::SchematicLabel>("dec1");
        dec2_ = get<ui::SchematicLabel>("dec2");
        bar_ = get<QProgressBar>("ProgressBar2");
        answer_ = get<QLineEdit>("repEdt");
        validate_ = get<QPushButton>("validBtn");
        hintButton_ = get<QToolButton>("textBtn");
        caption0_ = window_->windowTitle();
    }
    void cleanup() { window_.reset(); }

    void randomGesturesKeepTheViewEqualToTheModel() {
        const int seed = fromEnvironment("MONKEY_SEED", 20240611);
        const int gestures = fromEnvironment("MONKEY_EVENTS", 50000);
        std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
        const auto pick = [&rng](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };

        QWindow* handle = window_->windowHandle();
        QVERIFY(handle);
        QWidget* canvas = get<QWidget>("canvas");
        // Half the points fall anywhere in the window; the other half aim at
        // a control, as a learner does, anywhere inside its box: any control,
        // but the ones that react are aimed at five times as often. Otherwise
        // the small bit labels and the button would hardly ever be hit.
        QList<QWidget*> controls = canvas->findChildren<QWidget*>();
        QList<QWidget*> reactive(dots_.begin(), dots_.end());
        for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label40", "r",
                                 "w", "validBtn", "repEdt", "ProgressBar2", "textBtn"}) {
            reactive << get<QWidget>(QLatin1String(name));
        }
        for (int bit = 0; bit < 8; ++bit) {
            reactive << data_[bit] << get<QWidget>(QStringLiteral("Label%1").arg(116 + bit));
        }
        for (int times = 0; times < 4; ++times) {
            controls << reactive;
        }
        const QRect area = window_->rect();

        const auto randomPoint = [&]() -> QPoint {
            if (pick(2) == 0) {
                return {pick(area.width()), pick(area.height())};
            }
            QWidget* aimed = controls[pick(static_cast<int>(controls.size()))];
            const QPoint inside(pick(std::max(1, aimed->width())),
                                pick(std::max(1, aimed->height())));
            const QPoint at = aimed->mapTo(window_.get(), inside);
            return area.contains(at) ? at : QPoint(pick(area.width()), pick(area.height()));
        };
        const auto randomButton = [&] {
            const Qt::MouseButton buttons[] = {Qt::LeftButton,  Qt::LeftButton,   Qt::LeftButton,
                                               Qt::RightButton, Qt::MiddleButton, Qt::BackButton};
            return buttons[pick(6)];
        };
        const auto randomModifiers = [&]() -> Qt::KeyboardModifiers {
            switch (pick(10)) {
            case 0:
                return Qt::ShiftModifier | Qt::ControlModifier;
            case 1:
                return Qt::ControlModifier;
            case 2:
            case 3:
            case 4:
            case 5:
                return Qt::ShiftModifier;
            default:
                return Qt::NoModifier;
            }
        };

        DialogWatcher watcher;
        std::map<QString, int> hits; // the kind of widget under each gesture
        int events = 0;
        int enteredAt = -1;
        int lastQuestion = 1;
        int movesBack = 0;
        const auto check = [&](const char* what, int sent, QPoint at, int gesture) {
            events += sent;
            const QString wrong = mismatch();
            if (!wrong.isEmpty()) {
                return QStringLiteral("gesture %1 (%2 at %3, %4): %5")
                    .arg(gesture)
                    .arg(QLatin1String(what))
                    .arg(at.x())
                    .arg(at.y())
                    .arg(wrong);
            }
            return QString();
        };

        for (int gesture = 0; gesture < gestures; ++gesture) {
            const QPoint at = randomPoint();
            const QWidget* under = window_->childAt(at);
            ++hits[under ? QString::fromLatin1(under->metaObject()->className()) : "window"];
            const Qt::MouseButton button = randomButton();
            const Qt::KeyboardModifiers modifiers = randomModifiers();
            const int kind = pick(20);
            QString wrong;
            if (kind < 11) { // a click
                QTest::mousePress(handle, button, modifiers, at);
                wrong = check("press", 1, at, gesture);
                if (wrong.isEmpty()) {
                    QTest::mouseRelease(handle, button, modifiers, at);
                    wrong = check("release", 1, at, gesture);
                }
            } else if (kind < 17) { // a double click: press, release, press, release
                QTest::mouseDClick(handle, button, modifiers, at);
                wrong = check("double click", 4, at, gesture);
            } else { // pressed here, released somewhere else
                const QPoint to = randomPoint();
                QTest::mousePress(handle, button, modifiers, at);
                wrong = check("press", 1, at, gesture);
                if (wrong.isEmpty()) {
                    QTest::mouseRelease(handle, button, modifiers, to);
                    wrong = check("release elsewhere", 1, to, gesture);
                }
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            const int question = window_->questionnaire().questionNum();
            movesBack += question < lastQuestion ? 1 : 0;
            lastQuestion = question;
            if (enteredAt < 0 && window_->questionnaire().correctionMode()) {
                enteredAt = gesture;
            }
        }

        int addressRefusals = 0;
        for (const DialogWatcher::Seen& dialog : watcher.seen()) {
            addressRefusals += dialog.text.contains(QStringLiteral("adresse")) ? 1 : 0;
        }
        const int dataRefusals = static_cast<int>(watcher.seen().size()) - addressRefusals;
        QStringList hit;
        for (const auto& [kind, count] : hits) {
            hit << QStringLiteral("%1 %2").arg(kind).arg(count);
        }
        qInfo("seed %d: %d gestures, %d mouse events each followed by a check, %d + %d "
              "refusals (address, data), correction mode from gesture %d, %d moves back to an "
              "earlier question; under the pointer: %s",
              seed, gestures, events, addressRefusals, dataRefusals, enteredAt, movesBack,
              qPrintable(hit.join(", ")));
        // The walk must have gone through what it is meant to exercise for
        // the checks above to mean anything: refusals both ways, the end of
        // the run, the gesture and questions reopened from their dots.
        if (gestures >= 20000) {
            QVERIFY(addressRefusals > 50);
            QVERIFY(dataRefusals > 50);
            QVERIFY(enteredAt >= 0);
            QVERIFY(movesBack > 10);
        }
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
