// What runs while nobody touches the window: Timer1's blink and nothing else
// of ours; no second timer, no zero-interval timer polling the event loop.
// The focused answer box's caret blinks on a timer of Qt's own, inside repEdt.
#include "ui/main3.h"

#include <QAbstractEventDispatcher>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using Action = std::function<void(TmainFrm&)>;
// Registering Action as a metatype is what lets addColumn and QFETCH carry a callable as test
// data.
Q_DECLARE_METATYPE(Action)

class IdleTimersTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheBlinkRuns_data() {
        QTest::addColumn<Action>("action");
        // Each click action captures only the name pointer, so it relies on the string literals
        // passed below outliving the test data.
        const auto click = [](const char* name) {
            return [name](TmainFrm& window) {
                QTest::mouseClick(window.findChild<QWidget*>(QLatin1String(name)), Qt::LeftButton);
            };
        };
        QTest::newRow("just shown") << Action([](TmainFrm&) {});
        // The blink restarts its timer at each tick, once with each interval.
        QTest::newRow("after one blink tick") << Action([](TmainFrm& w) { w.Timer1Timer(); });
        QTest::newRow("after two blink ticks") << Action([](TmainFrm& w) {
            w.Timer1Timer();
            w.Timer1Timer();
        });
        QTest::newRow("after A5") << Action(click("Label40"));
        QTest::newRow("after W") << Action(click("w"));
        QTest::newRow("after valider") << Action(click("validBtn"));
        QTest::newRow("after the hint button") << Action(click("textBtn"));
    }

    void onlyTheBlinkRuns() {
        QFETCH(Action, action);
        // A new window for each row, so timers left behind by one row's action are never counted
        // in another.
        TmainFrm window;
        window.show();
        window.activateWindow();
        // The action and the count run only after the window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        action(window);
        // Delivers the events posted by the action, so any timer it starts or stops is registered
        // before the count.
        QCoreApplication::processEvents();

        auto* timer1 = window.findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer1 != nullptr);
        QVERIFY(timer1->isActive());
        auto* repEdt = window.findChild<QLineEdit*>(QStringLiteral("repEdt"));
        QVERIFY(repEdt != nullptr);

        const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        QObjectList everything = window.findChildren<QObject*>();
        // findChildren leaves out the window itself, so the window is added at the front to check
        // the timers it owns directly.
        everything.prepend(&window);
        int timer1Timers = 0;
        for (QObject* object : std::as_const(everything)) {
            const auto timers = dispatcher->registeredTimers(object);
            for (const auto& timer : timers) {
                // An interval of zero fires on every pass of the event loop, so no object, Timer1
                // included, may hold one.
                QVERIFY2(timer.interval > 0,
                         qPrintable(QStringLiteral("a zero-interval timer polls on %1")
                                        .arg(object->objectName())));
            }
            if (object == timer1) {
                timer1Timers += static_cast<int>(timers.size());
                continue;
            }
            // The caret exemption covers repEdt and its direct children only, not deeper
            // descendants.
            const bool caret = object == repEdt || object->parent() == repEdt;
            QVERIFY2(timers.isEmpty() || caret,
                     qPrintable(QStringLiteral("%1 (%2) runs a timer while idle")
                                    .arg(object->objectName(),
                                         QLatin1String(object->metaObject()->className()))));
        }
        // Exactly one registration on Timer1: restarting at each tick must leave a single running
        // timer, so after two ticks the count is still 1.
        QCOMPARE(timer1Timers, 1);
    }
};

QTEST_MAIN(IdleTimersTest)
#include "tst_idletimers.moc"
