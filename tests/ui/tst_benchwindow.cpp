// The bench side of the window driven by real mouse events: what each click
// shows, the refusal dialogs, the double-click rule, the blink and the hints.
#include "dialogwatcher.h"

#include "ui/main3.h"
#include "ui/palette.h"
#include "ui/schematiclabel.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <memory>

namespace {

const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);

QString addressMessage() {
    return QString::fromUtf8("Opération non autorisée :\r\nL`adresse ne doit pas changer au "
                             "cours d`une phase d`écriture !");
}

QString dataMessage() {
    return QString::fromUtf8("Opération non autorisée :\r\nLe bus de données ne peut être "
                             "modifié en phase de lecture !");
}

} // namespace

class BenchWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

    ui::SchematicLabel* label(const QString& name) const {
        auto* found = window_->findChild<ui::SchematicLabel*>(name);
        if (!found) {
            qFatal("no label %s", qPrintable(name));
        }
        return found;
    }

    ui::SchematicLabel* cell(const char* column, int n) const {
        return window_->findChild<QWidget*>(column)
            ->findChildren<ui::SchematicLabel*>(Qt::FindDirectChildrenOnly)
            .at(n);
    }

    void click(const QString& name) { QTest::mouseClick(label(name), Qt::LeftButton); }

    // Everything the bench view shows, to prove a refusal changed nothing.
    QStringList benchView() const {
        QStringList view;
        for (const char* name : {"a0", "a1", "a2", "a3", "a4", "a5", "rw", "dec1", "dec2", "d0",
                                 "d1", "d2", "d3", "d4", "d5", "d6", "d7", "r", "w"}) {
            auto* shown = label(name);
            view << shown->caption() + "/" + shown->colour().name();
        }
        for (const char* column : {"mem1data", "mem2data"}) {
            for (int n = 0; n < 32; ++n) {
                view << cell(column, n)->caption() + "/" + cell(column, n)->colour().name();
            }
        }
        return view;
    }

    QString dataBus() const {
        QString bus;
        for (int bit = 7; bit >= 0; --bit) {
            bus += label(QStringLiteral("d%1").arg(bit))->caption();
        }
        return bus;
    }

private slots:
    void init() {
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() { window_.reset(); }

    void startState() {
        QCOMPARE(cell("mem1data", 0)->colour(), red);
        for (int n = 1; n < 32; ++n) {
            QCOMPARE(cell("mem1data", n)->colour(), navy);
        }
        for (int n = 0; n < 32; ++n) {
            QCOMPARE(cell("mem2data", n)->colour(), navy);
        }
        QCOMPARE(dataBus(), QStringLiteral("00000000"));
        QCOMPARE(label("r")->colour(), red);
        QCOMPARE(label("w")->colour(), ui::toQColor(window::Colour::BtnFace));
        QCOMPARE(label("rw")->caption(), QStringLiteral("1"));
        QCOMPARE(label("dec1")->caption(), QStringLiteral("0"));
        QCOMPARE(label("dec2")->caption(), QStringLiteral("1"));
        QVERIFY(label("dec1")->isTransparent());
        QVERIFY(label("dec2")->isTransparent());
        auto* timer = window_->findChild<QTimer*>("Timer1");
        QVERIFY(timer && timer->isActive());
        QCOMPARE(timer->interval(), 1000);

        QCOMPARE(label("questionLbl")->caption(),
                 QString::fromUtf8("Indiquer, ci-dessous,  le nombre de bits d'adresse que "
                                   "possède la mémoire Mem1."));
        auto* answer = window_->findChild<QLineEdit*>("repEdt");
        QVERIFY(answer->isVisible());
        QVERIFY(answer->text().isEmpty());
        auto* button = window_->findChild<QPushButton*>("validBtn");
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("valider"));
        auto* bar = window_->findChild<QProgressBar*>("ProgressBar2");
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 42);
        QCOMPARE(bar->toolTip(), QString::fromUtf8("Barre de progression des bonnes réponses"));
        QCOMPARE(window_->questionnaire().questionNum(), 1);
        QCOMPARE(window_->questionnaire().score(), 0);
    }

    void startsWithTheFocusInTheAnswerBox() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), window_->findChild<QWidget*>("repEdt"));
    }

    void a5SelectsMem2() {
        click("Label40");
        QCOMPARE(label("a5")->caption(), QStringLiteral("1"));
        QCOMPARE(label("dec1")->caption(), QStringLiteral("1"));
        QCOMPARE(label("dec1")->colour(), ui::toQColor(window::Colour::BtnFace));
        QCOMPARE(label("dec2")->caption(), QStringLiteral("0"));
        QCOMPARE(label("dec2")->colour(), red);
        QCOMPARE(cell("mem2data", 0)->colour(), red);
        QCOMPARE(cell("mem1data", 0)->colour(), navy);
    }

    void refusalsShowTheErrorDialogAndChangeNothing_data() {
        QTest::addColumn<bool>("writePhase");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("message");
        // Which click is refused is the window's rules' (tests/window); here,
        // that a refusal reaches the learner as the dialog it is.
        QTest::newRow("A0 in write phase") << true << "Label3" << addressMessage();
        QTest::newRow("D3 in read phase") << false << "Label119" << dataMessage();
        QTest::newRow("digit of D3 in read phase") << false << "d3" << dataMessage();
    }

    void refusalsShowTheErrorDialogAndChangeNothing() {
        QFETCH(bool, writePhase);
        QFETCH(QString, clicked);
        QFETCH(QString, message);
        if (writePhase) {
            click("w");
        }
        const QStringList before = benchView();
        DialogWatcher watcher(DialogWatcher::CloseWith::Escape);
        click(clicked);
        QCOMPARE(watcher.seen().size(), std::size_t(1));
        const auto& dialog = watcher.seen().front();
        QCOMPARE(dialog.title, QStringLiteral("Erreur"));
        QCOMPARE(dialog.text, message);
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
        QCOMPARE(benchView(), before);
    }

    void enterAlsoClosesTheRefusal() {
        click("w");
        DialogWatcher watcher(DialogWatcher::CloseWith::Enter);
        click("Label3");
        click("Label3");
        QCOMPARE(watcher.seen().size(), std::size_t(2));
        QCOMPARE(label("a0")->caption(), QStringLiteral("0"));
    }

    void theBlinkGoesOnWhileTheDialogIsOpen() {
        click("w");
        auto* dec1 = label("dec1");
        const bool before = dec1->isTransparent();
        // Hold the dialog open across more than one tick, then close it.
        QTimer::singleShot(1500, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        bool flippedDuringDialog = false;
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            if (QApplication::activeModalWidget() && dec1->isTransparent() != before) {
                flippedDuringDialog = true;
            }
        });
        probe.start(50);
        click("Label3");
        QVERIFY(flippedDuringDialog);
    }

    void aDoubleClickTogglesOnce() {
        click("w");
        auto* d0 = label("d0");
        // A real double click: press, release, then the second press arrives
        // as a double-click event, and its release.
        QTest::mousePress(d0, Qt::LeftButton);
        QTest::mouseRelease(d0, Qt::LeftButton);
        QTest::mouseDClick(d0, Qt::LeftButton);
        QTest::mouseRelease(d0, Qt::LeftButton);
        QCOMPARE(d0->caption(), QStringLiteral("1"));
        QCOMPARE(cell("mem1data", 0)->caption(), QStringLiteral("0 0 0 0  0 0 0 1"));
    }

    void onlyALeftPressAndReleaseOverTheLabelCounts() {
        auto* a0Name = label("Label3");
        QTest::mouseClick(a0Name, Qt::RightButton);
        QCOMPARE(label("a0")->caption(), QStringLiteral("0"));
        // Pressed on the label, released outside it: no click.
        QTest::mousePress(a0Name, Qt::LeftButton);
        QTest::mouseRelease(a0Name, Qt::LeftButton, {}, QPoint(a0Name->width() + 5, 5));
        QCOMPARE(label("a0")->caption(), QStringLiteral("0"));
        click("Label3");
        QCOMPARE(label("a0")->caption(), QStringLiteral("1"));
    }

    void blinkAlternatesItsIntervalsAndFlashesTheSelectedChip() {
        auto* timer = window_->findChild<QTimer*>("Timer1");
        auto* dec1 = label("dec1");
        auto* dec2 = label("dec2");
        auto* canvas = window_->findChild<QWidget*>("canvas");
        const auto corner = [canvas](QWidget* level) {
            // The top-left pixel holds no glyph: it shows the label's box or the window.
            return canvas->grab(level->geometry()).toImage().pixelColor(0, 0);
        };
        const QColor face = ui::toQColor(window::Colour::BtnFace);
        QCOMPARE(corner(dec1), face);

        window_->Timer1Timer();
        QCOMPARE(timer->interval(), 350);
        QVERIFY(!dec1->isTransparent());
        QVERIFY(!dec2->isTransparent());
        QCOMPARE(corner(dec1), red);
        QCOMPARE(corner(dec2), face);

        window_->Timer1Timer();
        QCOMPARE(timer->interval(), 1000);
        QVERIFY(dec1->isTransparent());
        QVERIFY(dec2->isTransparent());
        QCOMPARE(corner(dec1), face);

        click("Label40");
        window_->Timer1Timer();
        QCOMPARE(corner(dec1), face);
        QCOMPARE(corner(dec2), red);
    }

    void theFirstFlashComesFromTheRunningTimer() {
        auto* timer = window_->findChild<QTimer*>("Timer1");
        auto* dec1 = label("dec1");
        // Running on its first, long interval, not yet fired.
        QVERIFY(dec1->isTransparent());
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 1000);
        QTRY_VERIFY_WITH_TIMEOUT(!dec1->isTransparent(), 5000);
        QCOMPARE(timer->interval(), 350);
    }

    void hintButtonSwitchesEveryHintButItsOwn() {
        auto* button = window_->findChild<QToolButton*>("textBtn");
        QCOMPARE(button->toolTip(), QStringLiteral("cacher les bulles de texte explicatif"));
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
        auto* a0Name = label("Label3");
        auto* cellNumber = window_->findChild<QWidget*>("mem1ad")->findChildren<QWidget*>().at(3);
        auto* cellData = cell("mem1data", 3);
        QCOMPARE(balloon(a0Name), QStringLiteral("bit 0 du bus d'adresse"));
        QCOMPARE(balloon(cellNumber), QString::fromUtf8("numéros de cases mémoire de Mem1"));
        QCOMPARE(balloon(cellData), QString()); // its column and the window have none

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!window_->showHint());
        QVERIFY(button->isChecked());
        QCOMPARE(button->toolTip(), QStringLiteral("Montrer les bulles de texte explicatif"));
        QCOMPARE(balloon(a0Name), QString());
        QCOMPARE(balloon(cellNumber), QString());
        QCOMPARE(balloon(window_->findChild<QWidget*>("ProgressBar2")), QString());
        QCOMPARE(balloon(button), QStringLiteral("Montrer les bulles de texte explicatif"));

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window_->showHint());
        QVERIFY(!button->isChecked());
        QCOMPARE(button->toolTip(), QStringLiteral("Cacher les bulles de texte explicatif"));
        QCOMPARE(balloon(a0Name), QStringLiteral("bit 0 du bus d'adresse"));
        QToolTip::hideText();
    }

    void theHintButtonCountsBothPressesOfADoubleClick() {
        auto* button = window_->findChild<QToolButton*>("textBtn");
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(!window_->showHint());
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QVERIFY(window_->showHint());
        QCOMPARE(button->toolTip(), QStringLiteral("Cacher les bulles de texte explicatif"));
    }

    void enterInTheAnswerBoxPressesNothing() {
        auto* answer = window_->findChild<QLineEdit*>("repEdt");
        auto* button = window_->findChild<QPushButton*>("validBtn");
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
