// A whole run of the questionnaire in the window, as a learner does it:
// typing the answers of the answer key (tests/data/answers.txt) and clicking
// the bench's bit labels, up to the result; and the result's decimal
// separator taken from the locale. What each answer earns is the engine's
// (tests/quiz); each kind of view call and event, tst_benchwindow's.
#include "answers.h"

#include "ui/main3.h"
#include "ui/palette.h"
#include "ui/schematiclabel.h"
#include "ui/shapewidget.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

class QuestionnaireWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

    QWidget* get(const QString& name) const {
        auto* found = window_->findChild<QWidget*>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }
    QString caption(const QString& name) const {
        return qobject_cast<ui::SchematicLabel*>(get(name))->caption();
    }
    void click(const QString& name) { QTest::mouseClick(get(name), Qt::LeftButton); }

    // The address the learner reads off the level labels, A5 the high bit.
    int address() const {
        int value = 0;
        for (int bit = 0; bit < 6; ++bit) {
            value |= (caption(QStringLiteral("a%1").arg(bit)) == "1" ? 1 : 0) << bit;
        }
        return value;
    }
    // Read phase, then a click on each address bit's name whose level differs.
    void setAddress(int value) {
        if (caption("rw") != "1") {
            click("r");
        }
        const char* names[] = {"Label3", "Label4", "Label5", "Label6", "Label7", "Label40"};
        for (int bit = 0; bit < 6; ++bit) {
            if (((address() >> bit) & 1) != ((value >> bit) & 1)) {
                click(names[bit]);
            }
        }
    }
    // Write phase on the cell, then a click on each data digit that differs.
    void writeByte(int at, int value) {
        setAddress(at);
        click("w");
        for (int bit = 0; bit < 8; ++bit) {
            const QString digit = QStringLiteral("d%1").arg(bit);
            if (caption(digit) != QString::number((value >> bit) & 1)) {
                click(digit);
            }
        }
    }
    // The steps of the key's line, in its order, then "valider".
    void answer(const answers::Answer& a) {
        for (const int at : a.writeAddresses) {
            writeByte(at, a.writeValue);
        }
        if (a.address) {
            setAddress(*a.address);
        }
        if (a.a5) {
            setAddress(address() % 32 + *a.a5 * 32);
        }
        if (a.phase) {
            click(*a.phase == answers::Phase::Write ? "w" : "r");
        }
        if (a.text) {
            // Typed over whatever the box holds.
            auto* box = get("repEdt");
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromStdString(*a.text));
        }
        click("validBtn");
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

    void aPerfectRun() {
        const auto dots =
            get("scorePanl")->findChildren<ui::ShapeWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(dots.size(), 42);
        for (int k = 1; k <= 42; ++k) {
            answer(answers::answer(k));
            QVERIFY2(dots[k - 1]->fill() == ui::toQColor(window::Colour::Lime),
                     qPrintable(QStringLiteral("question %1").arg(k)));
        }
        QCOMPARE(caption("questionLbl"), QString::fromUtf8("Votre résultat : 100 %"));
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
