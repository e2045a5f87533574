// A whole run of the questionnaire in the window, as a learner does it:
// typing answers and clicking the bench's bit labels, then the hidden
// gesture, one question reopened and the corrected result.
#include "ui/main3.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QColor lime(0, 255, 0);
const QColor red(255, 0, 0);
const QColor cream(255, 251, 240);

// How the learner answers one question: an address to set (A5 first), the
// phase, bytes to write at addresses, then the text to type.
struct Answer {
    const char* address = nullptr;
    const char* typed = nullptr;
    bool writePhase = false;
    std::vector<std::pair<const char*, int>> writes{}; // address, byte
};

} // namespace

class QuestionnaireWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

    template <typename T = QWidget> T* get(const QString& name) const {
        auto* found = window_->findChild<T*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    QString caption(const QString& name) const { return get<ui::SchematicLabel>(name)->caption(); }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }
    QList<ui::ShapeWidget*> dots() const {
        return get("scorePanl")->findChildren<ui::ShapeWidget*>(Qt::FindDirectChildrenOnly);
    }

    // Reads the levels off the value labels and clicks the name labels where they differ.
    void setAddress(const char* sixBits) {
        if (caption("rw") != "1") {
            click("r");
        }
        const char* names[] = {"Label3", "Label4", "Label5", "Label6", "Label7", "Label40"};
        for (int bit = 0; bit < 6; ++bit) {
            if (caption(QStringLiteral("a%1").arg(bit)) != QChar(sixBits[5 - bit])) {
                click(names[bit]);
            }
        }
    }
    void writeByte(int value) {
        if (caption("rw") != "0") {
            click("w");
        }
        for (int bit = 0; bit < 8; ++bit) {
            const QString digit = QStringLiteral("d%1").arg(bit);
            if (caption(digit) != QString::number((value >> bit) & 1)) {
                click(digit);
            }
        }
    }
    void answer(const Answer& a) {
        for (const auto& [address, value] : a.writes) {
            setAddress(address);
            writeByte(value);
        }
        if (a.address) {
            setAddress(a.address);
        }
        if (a.writePhase) {
            click("w");
        } else if (!a.writes.empty()) {
            click("r");
        }
        if (a.typed) {
            QTest::keyClicks(get("repEdt"), QString::fromUtf8(a.typed));
        }
        click("validBtn");
    }

    void answerEveryQuestionWell() {
        const std::vector<Answer> run = {
            {nullptr, "5"},
            {nullptr, "8"},
            {nullptr, "32"},
            {nullptr, "256"},
            {nullptr, "8"},
            {nullptr, "5"},
            {nullptr, "256"},
            {nullptr, "6"},
            {nullptr, "64"},
            {nullptr, "3f"}, // upper-cased before judging
            {nullptr, "63"},
            {"001011", "01101111"},
            {"001100", "$3c"},
            {"100101", "255"},
            {"010001"},
            {"001011"},
            {"001111"},
            {"010000"},
            {"000000", "1"},
            {"011111", "1"},
            {"100000", "2"},
            {"111111", "2"},
            {nullptr, "0"},
            {nullptr, "31"},
            {nullptr, "32"},
            {nullptr, "63"},
            {"011111", "5"}, // the box already holds "A"
            {"111111", "5"},
            {"001000"},
            {"001111"},
            {"100101"},
            {nullptr, "0"},
            {nullptr, nullptr, true},
            {nullptr, nullptr, false, {{"010010", 0x55}}},
            {"010011"},
            {nullptr, nullptr, false, {{"100011", 0xF0}}},
            {nullptr, nullptr, false, {{"000000", 0xFF}}},
            {nullptr, nullptr, false, {{"011111", 0xFF}}},
            {nullptr, nullptr, false, {{"100000", 0xFF}}},
            {nullptr, nullptr, false, {{"111111", 0xFF}}},
            {nullptr, nullptr, false, {{"100101", 0x00}}},
            {nullptr,
             nullptr,
             false,
             {{"011110", 0x55},
              {"011111", 0x55},
              {"100000", 0x55},
              {"100001", 0x55},
              {"100010", 0x55}}},
        };
        QCOMPARE(run.size(), std::size_t(42));
        for (int k = 1; k <= 42; ++k) {
            answer(run[static_cast<std::size_t>(k - 1)]);
            QVERIFY2(dots()[k - 1]->fill() == lime,
                     qPrintable(QStringLiteral("question %1").arg(k)));
            QCOMPARE(get<QProgressBar>("ProgressBar2")->value(), k);
            if (k < 42) {
                QCOMPARE(get<QProgressBar>("ProgressBar2")->toolTip(),
                         QString::fromUtf8("%1 bonne(s) réponse(s) sur %1").arg(k));
            }
        }
    }

private slots:
    void init() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        window_.reset();
        QLocale::setDefault(QLocale::c());
    }

    void aPerfectRunThenACorrection() {
        answerEveryQuestionWell();
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(caption("questionLbl"), QString::fromUtf8("Votre résultat : 100 %"));
        QVERIFY(get("repEdt")->isHidden());
        QVERIFY(get("validBtn")->isHidden());
        QCOMPARE(get<QProgressBar>("ProgressBar2")->value(), 42);
        QCOMPARE(get<QProgressBar>("ProgressBar2")->toolTip(),
                 QString::fromUtf8("42 bonne(s) réponse(s) sur 42"));
        const QString caption0 = window_->windowTitle();

        // Dots do nothing before the gesture, nor does the gesture without Shift.
        QTest::mousePress(dots()[0], Qt::LeftButton);
        QCOMPARE(window_->questionnaire().questionNum(), 43);
        auto* bar = get("ProgressBar2");
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(330, 6));
        QTest::mousePress(bar, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 6));
        QTest::mousePress(bar, Qt::RightButton, Qt::ShiftModifier, QPoint(330, 6));
        QCOMPARE(window_->windowTitle(), caption0);

        QTest::mousePress(bar, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                          QPoint(330, 6));
        QCOMPARE(window_->windowTitle(), caption0 + " *** correction finale ***");
        QVERIFY(get("validBtn")->isVisible());
        QTest::mousePress(bar, Qt::LeftButton, Qt::ShiftModifier, QPoint(330, 6));
        QCOMPARE(window_->windowTitle(), caption0 + " *** correction finale ***");

        // Question 1 reopened from its dot, answered badly this time.
        QTest::mousePress(dots()[0], Qt::RightButton); // any button counts
        QCOMPARE(caption("questionLbl"),
                 QString::fromUtf8("Indiquer, ci-dessous,  le nombre de bits d'adresse que possède "
                                   "la mémoire Mem1."));
        QVERIFY(get("repEdt")->isVisible());
        QVERIFY(get<QLineEdit>("repEdt")->text().isEmpty());
        QCOMPARE(get<QProgressBar>("ProgressBar2")->toolTip(),
                 QString::fromUtf8("42 bonne(s) réponse(s) sur 42"));
        QTest::keyClicks(get("repEdt"), "6");
        click("validBtn");
        QCOMPARE(dots()[0]->fill(), red);
        QCOMPARE(window_->questionnaire().score(), 41);
        QCOMPARE(get<QProgressBar>("ProgressBar2")->value(), 41);

        // The last question again: same verdict, and the result out of 42.
        QTest::mousePress(dots()[41], Qt::LeftButton);
        click("validBtn");
        QCOMPARE(caption("questionLbl"), QString::fromUtf8("Votre résultat : 97,6 %"));
        QVERIFY(get("validBtn")->isVisible());
        click("validBtn");
        QCOMPARE(caption("questionLbl"),
                 QString::fromUtf8(
                     "Essayez d'utiliser cet utilitaire de formation intelligemment svp ..."));
        QCOMPARE(get<QProgressBar>("ProgressBar2")->toolTip(),
                 QString::fromUtf8("41 bonne(s) réponse(s) sur 42"));
    }

    void theBoxFollowsEachQuestionsMode() {
        // Question 14 judged: 15 hides the box, its text stays until 19 clears it.
        for (int k = 1; k <= 13; ++k) {
            click("validBtn");
        }
        QTest::keyClicks(get("repEdt"), "kept");
        click("validBtn");
        QVERIFY(get("repEdt")->isHidden());
        QCOMPARE(get<QLineEdit>("repEdt")->text(), QStringLiteral("kept"));
        for (int k = 15; k <= 18; ++k) {
            click("validBtn");
        }
        QVERIFY(get("repEdt")->isVisible());
        QVERIFY(get<QLineEdit>("repEdt")->text().isEmpty());
        for (int k = 19; k <= 26; ++k) {
            click("validBtn");
        }
        QCOMPARE(get<QLineEdit>("repEdt")->text(), QStringLiteral("A"));
        QTest::keyClicks(get("repEdt"), "xyz");
        click("validBtn");
        QCOMPARE(get<QLineEdit>("repEdt")->text(), QStringLiteral("A"));
        for (const auto* dot : dots().mid(0, 27)) {
            QCOMPARE(dot->fill(), red);
        }
        QCOMPARE(dots()[27]->fill(), cream);
        QCOMPARE(get<QProgressBar>("ProgressBar2")->toolTip(),
                 QString::fromUtf8("0 bonne(s) réponse(s) sur 27"));
    }

    void theResultUsesTheLocaleSeparator() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        window_ = std::make_unique<TmainFrm>();
        QTest::keyClicks(get("repEdt"), "5");
        for (int k = 1; k <= 42; ++k) {
            click("validBtn");
        }
        QCOMPARE(caption("questionLbl"), QString::fromUtf8("Votre résultat : 2.4 %"));
    }
};

QTEST_MAIN(QuestionnaireWindowTest)
#include "tst_questionnairewindow.moc"
