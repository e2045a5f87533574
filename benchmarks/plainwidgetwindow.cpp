/*
 * Builds a window of plain Qt widgets from the control table, as a cost baseline for the real
 * window. Each table row goes through plainControl, which picks a widget type by the row's kind
 * and applies caption, font and colours. makeBaselineWindow then places the widget and, for every
 * kind except labels, sizes it. A row naming a parent is built inside the panel of that name, and
 * the lookup only finds panels built from earlier rows, so a parent panel has to come before its
 * children in the table.
 */
#include "plainwidgetwindow.h"

#include "ui/fonts.h"
#include "ui/palette.h"
#include "window/controltable.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace perf {

namespace {

// The length is passed explicitly because a string_view need not end with a null character.
QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Background through the palette and Qt's own fill, as any plain widget does it.
void fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without auto-fill, Qt does not paint the Window role, and the palette colour would not show.
    widget->setAutoFillBackground(true);
}

QWidget* plainLabel(const window::ControlRow& controlRow, QWidget* parent,
                    const QColor& inherited) {
    auto* label = new QLabel(text(controlRow.caption), parent);
    label->setFont(ui::makeFont(controlRow.font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(controlRow.font.colour));
    label->setPalette(palette);
    // A transparent label gets no fill, so its parent's background shows through.
    if ((controlRow.flags & window::Transparent) == 0) {
        fill(label, ui::toQColor(controlRow.colour, inherited));
    }
    label->setWordWrap((controlRow.flags & window::WordWrap) != 0);
    // FixedSize keeps the table's size, with word-wrapped text inside it; otherwise the label fits
    // its text. makeBaselineWindow leaves labels at the size chosen here.
    if (controlRow.flags & window::FixedSize) {
        label->resize(controlRow.width, controlRow.height);
    } else {
        label->adjustSize();
    }
    return label;
}

// A rectangle is a boxed frame on its fill; a line or a bar is a frame filled
// with its outline colour; a circle stays a box, Qt having no plain circle.
QWidget* plainShape(const window::ControlRow& controlRow, QWidget* parent) {
    auto* frame = new QFrame(parent);
    // A 1-pixel-wide vertical rule or a 2-pixel-high horizontal one counts as a line and is drawn
    // only in its outline colour.
    const bool line = controlRow.width <= 1 || controlRow.height <= 2;
    if (line) {
        fill(frame, ui::toQColor(controlRow.penColour));
    } else {
        frame->setFrameShape(QFrame::Box);
        fill(frame, ui::toQColor(controlRow.colour));
    }
    return frame;
}

// A QLabel is a QFrame that can also show the panels' captions.
QWidget* plainPanel(const window::ControlRow& controlRow, QWidget* parent) {
    auto* panel = new QLabel(text(controlRow.caption), parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(ui::makeFont(controlRow.font));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(controlRow.font.colour));
    panel->setPalette(palette);
    fill(panel, ui::toQColor(controlRow.colour));
    return panel;
}

QWidget* plainControl(const window::ControlRow& controlRow, QWidget* parent,
                      const QColor& inherited) {
    switch (controlRow.kind) {
    case window::ControlKind::Label:
        return plainLabel(controlRow, parent, inherited);
    case window::ControlKind::Shape:
        return plainShape(controlRow, parent);
    case window::ControlKind::Panel:
        return plainPanel(controlRow, parent);
    case window::ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFont(ui::makeFont(controlRow.font));
        return edit;
    }
    case window::ControlKind::Button: {
        auto* button = new QPushButton(text(controlRow.caption), parent);
        button->setFont(ui::makeFont(controlRow.font));
        return button;
    }
    case window::ControlKind::SpeedButton:
        return new QToolButton(parent);
    case window::ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 42);
        bar->setTextVisible(false);
        return bar;
    }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<QWidget> makeBaselineWindow() {
    ui::installFontSubstitutions();
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("baseline"));
    window->setFont(ui::defaultFont());
    fill(window.get(), ui::toQColor(window::Colour::BtnFace));

    QHash<QString, QWidget*> panels;
    for (const window::ControlRow& controlRow : window::controlTable()) {
        // Rows without a parent go straight onto the window, whose fill is BtnFace; rows inside a
        // panel take that panel's fill colour as the inherited one.
        QWidget* parent = window.get();
        QColor inherited = ui::toQColor(window::Colour::BtnFace);
        if (!controlRow.parent.empty()) {
            parent = panels.value(text(controlRow.parent));
            inherited = parent->palette().color(QPalette::Window);
        }
        QWidget* widget = plainControl(controlRow, parent, inherited);
        widget->move(controlRow.left, controlRow.top);
        // Resizing a label here would undo the adjustSize done in plainLabel.
        if (controlRow.kind != window::ControlKind::Label) {
            widget->resize(controlRow.width, controlRow.height);
        }
        if (controlRow.kind == window::ControlKind::Panel) {
            // Panels are keyed by their name, the same text later rows give as their parent.
            panels.insert(text(controlRow.name), widget);
        }
    }
    // The same restored size as the minimal window, so both have the same pixel count where
    // nothing maximises them.
    window->resize(792, 571);
    return window;
}

// Each table row creates exactly one widget, so the row count is the widget count.
int baselineWidgetCount() {
    return static_cast<int>(window::controlTable().size());
}

} // namespace perf
