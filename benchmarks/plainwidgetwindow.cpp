#include "plainwidgetwindow.h"

#include "ui/controltable.h"
#include "ui/fonts.h"
#include "ui/palette.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace perf {

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Background through the palette and Qt's own fill, as any plain widget does it.
void fill(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QWidget* plainLabel(const ui::ControlSpec& spec, QWidget* parent, const QColor& inherited) {
    auto* label = new QLabel(text(spec.caption), parent);
    label->setFont(ui::makeFont(spec.font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(spec.font.colour));
    label->setPalette(palette);
    if ((spec.flags & ui::Transparent) == 0) {
        fill(label, ui::toQColor(spec.colour, inherited));
    }
    label->setWordWrap((spec.flags & ui::WordWrap) != 0);
    if (spec.flags & ui::FixedSize) {
        label->resize(spec.width, spec.height);
    } else {
        label->adjustSize();
    }
    return label;
}

// A rectangle is a boxed frame on its fill; a line or a bar is a frame filled
// with its outline colour; a circle stays a box, Qt having no plain circle.
QWidget* plainShape(const ui::ControlSpec& spec, QWidget* parent) {
    auto* frame = new QFrame(parent);
    const bool line = spec.width <= 1 || spec.height <= 2;
    if (line) {
        fill(frame, ui::toQColor(spec.penColour));
    } else {
        frame->setFrameShape(QFrame::Box);
        fill(frame, ui::toQColor(spec.colour));
    }
    return frame;
}

// A QLabel is a QFrame that can also show the panels' captions.
QWidget* plainPanel(const ui::ControlSpec& spec, QWidget* parent) {
    auto* panel = new QLabel(text(spec.caption), parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(ui::makeFont(spec.font));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, ui::toQColor(spec.font.colour));
    panel->setPalette(palette);
    fill(panel, ui::toQColor(spec.colour));
    return panel;
}

QWidget* plainControl(const ui::ControlSpec& spec, QWidget* parent, const QColor& inherited) {
    switch (spec.kind) {
    case ui::ControlKind::Label:
        return plainLabel(spec, parent, inherited);
    case ui::ControlKind::Shape:
        return plainShape(spec, parent);
    case ui::ControlKind::Panel:
        return plainPanel(spec, parent);
    case ui::ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFont(ui::makeFont(spec.font));
        return edit;
    }
    case ui::ControlKind::Button: {
        auto* button = new QPushButton(text(spec.caption), parent);
        button->setFont(ui::makeFont(spec.font));
        return button;
    }
    case ui::ControlKind::SpeedButton:
        return new QToolButton(parent);
    case ui::ControlKind::ProgressBar: {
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
    fill(window.get(), ui::toQColor(ui::Colour::BtnFace));

    QHash<QString, QWidget*> panels;
    for (const ui::ControlSpec& spec : ui::controlTable()) {
        QWidget* parent = window.get();
        QColor inherited = ui::toQColor(ui::Colour::BtnFace);
        if (!spec.parent.empty()) {
            parent = panels.value(text(spec.parent));
            inherited = parent->palette().color(QPalette::Window);
        }
        QWidget* widget = plainControl(spec, parent, inherited);
        widget->move(spec.left, spec.top);
        if (spec.kind != ui::ControlKind::Label) {
            widget->resize(spec.width, spec.height);
        }
        if (spec.kind == ui::ControlKind::Panel) {
            panels.insert(text(spec.name), widget);
        }
    }
    window->resize(792, 571);
    return window;
}

int baselineWidgetCount() {
    return static_cast<int>(ui::controlTable().size());
}

} // namespace perf
