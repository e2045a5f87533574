#pragma once

#include "ui/accessibility.h"
#include "window/drawing.h"
#include "window/windowbehaviour.h"
#include "window/windowview.h"

#include <QHash>
#include <QMainWindow>

#include <vector>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QToolButton;

// The one window: the drawn bench on the left, the questionnaire on the
// right. Its controls are built from the control table; its rules (what a
// click does, the redraw, refusals, the blink, the hints, what a screen
// reader reads, the shortcuts) are the toolkit-free WindowBehaviour, which it
// feeds with the user's events and whose view calls it carries out on its
// widgets.
class TmainFrm : public QMainWindow, public ui::PressTarget, private window::WindowView {
    Q_OBJECT
public:
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    const bench::MemSystem& bench() const { return behaviour_.bench(); }
    const quiz::Questionnaire& questionnaire() const { return behaviour_.questionnaire(); }
    // The window's hint setting: while off, no balloon shows but textBtn's.
    bool showHint() const { return behaviour_.hintsShown(); }

    // The size the schematic and the question area need, in pixels at 96 dpi.
    static constexpr QSize layoutSize{window::layoutWidth, window::layoutHeight};

    // Handlers, named after their control and event.
    void FormCreate() { behaviour_.FormCreate(); }
    void addressBitClick(int bit) { behaviour_.addressBitClick(bit); }
    void dataBitClick(int bit) { behaviour_.dataBitClick(bit); }
    void rClick() { behaviour_.rClick(); }
    void wClick() { behaviour_.wClick(); }
    void textBtnClick() { behaviour_.textBtnClick(); }
    void Timer1Timer() { behaviour_.Timer1Timer(); }
    void validBtnClick(QObject* sender) { behaviour_.validBtnClick(rowOf(sender)); }
    void ProgressBar2MouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                               int x, int y);
    void correction(QObject* sender) { behaviour_.correction(rowOf(sender)); }

    // ui::PressTarget: a screen reader's press on a control.
    bool pressable(const QWidget* control) const override;
    void press(QWidget* control) override;
    QString pressDescription(const QWidget* control) const override;
    QStringList keyBindings(const QWidget* control) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildShortcuts();
    void wireControl(int row, QWidget* widget);
    int rowOf(const QObject* control) const { return rows_.value(control, -1); }
    template <typename Widget> Widget* widgetAt(int row) const;

    // window::WindowView, carried out on the widgets.
    void setCaption(int row, const std::string& caption) override;
    void setColour(int row, window::Colour colour) override;
    void setTransparent(int row, bool transparent) override;
    void setVisible(int row, bool visible) override;
    void setDown(int row, bool down) override;
    void setHint(int row, const std::string& hint) override;
    void setProgress(int row, int position) override;
    void setAccessibleName(int row, const std::string& name) override;
    void setAccessibleDescription(int row, const std::string& description) override;
    void setSelected(int row, bool selected) override;
    std::string editText(int row) const override;
    void setEditText(int row, const std::string& text) override;
    void setWindowCaption(const std::string& caption) override;
    bool showRefusal(const std::string& title, const std::string& message,
                     const std::string& reading) override;
    void announce(int row, const std::string& text) override;
    void setTimerInterval(int milliseconds) override;
    void stopTimer() override;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* canvas_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<QWidget*> controls_; // by row of the control table
    QHash<const QObject*, int> rows_;
    window::WindowBehaviour behaviour_;
};
