// Whatever a learner pastes into the answer box is judged bad on the spot and
// changes nothing else: not the bench, not the other dots, not the score; the
// next question comes as usual and the window takes the next click.
//
// A paste longer than the box's limit (QLineEdit's 32767 characters, kept on
// purpose) is cut there. No accepted answer has more than eight characters,
// so the cut text gets the same verdict the whole one would, and the cap
// bounds what every repaint lays out and every step reads, however much was
// pasted: the step does work in proportion to the box's text, never more.
#include "ui/main3.h"
#include "ui/schematiclabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

class HostileAnswersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

    template <typename T = QWidget> T* get(const char* name) const {
        auto* found = window_->findChild<T*>(QLatin1String(name));
        if (!found) {
            qFatal("no control %s", name);
        }
        return found;
    }

private slots:
    void init() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        window_.reset();
        QGuiApplication::clipboard()->clear();
    }

    void pastedTextIsJudgedBadAndChangesNothingElse_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("question");
        // Most texts wrap the right answer (written @ here) in something
        // else, or stand for it with a look-alike. Built from QChar where
        // it matters: QString::fromUtf8 would drop a leading byte order mark.
        const QChar bom(0xFEFF);
        const std::pair<const char*, QString> texts[] = {
            {"1 MB paste", QStringLiteral("@").repeated(1 << 20)},
            {"NUL", QStringLiteral("@") + QChar(0)},
            {"tab", QStringLiteral("\t@")},
            {"CR LF", QStringLiteral("@\r\n")},
            {"escape sequence", QStringLiteral("\x1b[31m@\x1b[0m")},
            {"DEL", QStringLiteral("@\x7f")},
            {"right-to-left override", QString::fromUtf8("\u202e@")},
            {"Arabic-Indic five", QString::fromUtf8("\u0665")},
            {"Hebrew", QString::fromUtf8("\u05d0\u05d1\u05d2")},
            {"keycap emoji", QString::fromUtf8("@\ufe0f\u20e3")},
            {"emoji", QString::fromUtf8("@\U0001f600")},
            {"lone high surrogate", QString(QChar(0xD800))},
            {"lone low surrogate inside",
             QStringLiteral("@") + QChar(0xDC00) + QStringLiteral("@")},
            {"lone high surrogate before", QString(QChar(0xDBFF)) + QStringLiteral("@")},
            {"byte order mark", QString(bom) + QStringLiteral("@")},
            {"two byte order marks", QString(bom) + QString(bom) + QStringLiteral("@")},
            {"zero-width space", QString::fromUtf8("@\u200b")},
            {"full-width 3F", QString::fromUtf8("\uff13\uff26")},
            {"combining accent", QString::fromUtf8("@\u0301")},
        };
        // Question 1 wants "5"; question 10 "3F", upper-cased in the box
        // first, so "3f" is its right answer as typed; question 27 "A5",
        // its box holding "A" before the paste.
        const std::pair<int, const char*> questions[] = {{1, "5"}, {10, "3f"}, {27, "5"}};
        for (const auto& [question, right] : questions) {
            for (const auto& [name, text] : texts) {
                QString pasted = text;
                pasted.replace(QLatin1Char('@'), QLatin1String(right));
                QTest::addRow("%s, question %d", name, question) << pasted << question;
            }
        }
    }

    void pastedTextIsJudgedBadAndChangesNothingElse() {
        QFETCH(QString, pasted);
        QFETCH(int, question);
        auto* answer = get<QLineEdit>("repEdt");
        auto* validate = get<QPushButton>("validBtn");
        while (window_->questionnaire().questionNum() < question) {
            QTest::mouseClick(validate, Qt::LeftButton);
        }
        const QString before = answer->text();
        const bench::MemSystem benchBefore = window_->bench();
        std::array<quiz::DotState, quiz::questionCount> dotsBefore{};
        for (int j = 0; j < quiz::questionCount; ++j) {
            dotsBefore[static_cast<std::size_t>(j)] = window_->questionnaire().dot(j);
        }
        const int scoreBefore = window_->questionnaire().score();

        QGuiApplication::clipboard()->setText(pasted);
        answer->setFocus();
        answer->end(false);
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answer->text(), (before + pasted).left(answer->maxLength()));
        QTest::mouseClick(validate, Qt::LeftButton);

        const quiz::Questionnaire& quiz = window_->questionnaire();
        QCOMPARE(quiz.questionNum(), question + 1);
        QCOMPARE(quiz.dot(question - 1), quiz::DotState::Bad);
        QCOMPARE(quiz.score(), scoreBefore);
        for (int j = 0; j < quiz::questionCount; ++j) {
            if (j != question - 1) {
                QCOMPARE(quiz.dot(j), dotsBefore[static_cast<std::size_t>(j)]);
            }
        }
        QVERIFY(window_->bench() == benchBefore);
        // The next question's box, as it always comes.
        QCOMPARE(answer->text(), question == 27 ? QStringLiteral("A") : QString());

        // Still answering: a bit label and the box take the next input.
        QTest::mouseClick(get("Label3"), Qt::LeftButton);
        QCOMPARE(get<ui::SchematicLabel>("a0")->caption(), QStringLiteral("1"));
        QCOMPARE(window_->bench().addressBit(0), 1);
        QTest::keyClicks(answer, QStringLiteral("8"));
        QCOMPARE(answer->text(), question == 27 ? QStringLiteral("A8") : QStringLiteral("8"));
    }
};

QTEST_MAIN(HostileAnswersTest)
#include "tst_hostileanswers.moc"
