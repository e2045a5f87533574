// Qt's own texts in French under an English locale: the answer box's context
// menu and a scroll bar's. The test's environment names an English locale,
// so a French menu can only come from the translation the program loads.
#include "ui/main3.h"
#include "ui/translation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The texts of a menu's actions, without the shortcut that follows a tab;
// separators left out.
QStringList actionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TmainFrm> window_;

private slots:
    void initTestCase() {
        QVERIFY2(QLocale::system().language() == QLocale::English,
                 "the test must run under an English locale");
        QVERIFY(ui::installQtFrenchTranslation(*qApp));
        window_ = std::make_unique<TmainFrm>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanupTestCase() { window_.reset(); }

    void answerBoxMenuIsFrench() {
        auto* box = window_->findChild<QLineEdit*>(QStringLiteral("repEdt"));
        QVERIFY(box != nullptr);
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        QCOMPARE(actionTexts(*menu), (QStringList{"&Annuler", "&Rétablir", "Co&uper", "Cop&ier",
                                                  "Co&ller", "Supprimer", "Tout sélectionner"}));
    }

    void scrollBarMenuIsFrench() {
        auto* scroll = window_->findChild<QScrollArea*>();
        QVERIFY(scroll != nullptr);
        window_->resize(400, 300);
        QScrollBar* bar = scroll->verticalScrollBar();
        QTRY_VERIFY(bar->isVisible());
        // The menu runs its own event loop: read it once it is up, then close it.
        QStringList texts;
        QTimer::singleShot(0, this, [&texts] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                texts = actionTexts(*menu);
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 20),
                                bar->mapToGlobal(QPoint(2, 20)));
        QApplication::sendEvent(bar, &event);
        QCOMPARE(texts,
                 (QStringList{"Défiler jusqu'ici", "Haut", "Bas", "Page précédente",
                              "Page suivante", "Défiler vers le haut", "Défiler vers le bas"}));
    }
};

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
