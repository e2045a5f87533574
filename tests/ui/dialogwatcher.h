#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <vector>

// Answers every message box the moment it is shown, the way a learner would
// (Escape, or Enter on its default button), and keeps what it showed.
class DialogWatcher : public QObject {
public:
    struct Seen {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QStringList buttons;
        bool modal;
        bool okIsDefault;
        bool okIsEscape;
        QString reading; // what assistive technology reads of it
        // Where the box stood once shown, and the screen's free area.
        QRect frame{};
        QRect screenArea{};
    };

    enum class CloseWith { Escape, Enter };

    explicit DialogWatcher(CloseWith closeWith = CloseWith::Escape) : closeWith_(closeWith) {
        qApp->installEventFilter(this);
    }
    ~DialogWatcher() override { qApp->removeEventFilter(this); }

    const std::vector<Seen>& seen() const { return seen_; }
    void clear() { seen_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            QStringList buttons;
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text().remove(QLatin1Char('&'));
            }
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            seen_.push_back({box->windowTitle(), box->text(), box->icon(), buttons,
                             box->windowModality() != Qt::NonModal,
                             ok && static_cast<QAbstractButton*>(box->defaultButton()) == ok,
                             ok && box->escapeButton() == ok, box->accessibleDescription()});
            const int key = closeWith_ == CloseWith::Escape ? Qt::Key_Escape : Qt::Key_Return;
            QPointer<QMessageBox> guard(box);
            const std::size_t index = seen_.size() - 1;
            // Answered from the box's own event loop, once it has placed itself.
            QTimer::singleShot(0, box, [this, guard, key, index] {
                if (guard) {
                    seen_[index].frame = guard->frameGeometry();
                    if (const QScreen* screen = guard->screen()) {
                        seen_[index].screenArea = screen->availableGeometry();
                    }
                    QTest::keyClick(guard.data(), static_cast<Qt::Key>(key));
                }
            });
        }
        return false;
    }

private:
    CloseWith closeWith_;
    std::vector<Seen> seen_;
};
