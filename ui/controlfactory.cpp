#include "ui/controlfactory.h"

#include "ui/accessibility.h"
#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/panelwidget.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ui {

namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QWidget* createLabel(const ControlSpec& spec, QWidget* parent, const QColor& inherited) {
    auto* label = new SchematicLabel(text(spec.caption), (spec.flags & FixedSize) != 0, parent);
    label->setFont(makeFont(spec.font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(spec.font.colour));
    label->setPalette(palette);
    label->setColour(toQColor(spec.colour, inherited));
    label->setTransparent((spec.flags & Transparent) != 0);
    if (spec.flags & Centred) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    label->setWordWrap((spec.flags & WordWrap) != 0);
    if (label->isFixedSize()) {
        label->resize(spec.width, spec.height);
    } else {
        label->resize(label->sizeHint());
    }
    return label;
}

QWidget* createPanel(const ControlSpec& spec, QWidget* parent) {
    auto* panel = new PanelWidget(text(spec.caption), toQColor(spec.colour), parent);
    panel->setCaptionStyle(makeFont(spec.font), toQColor(spec.font.colour));
    return panel;
}

QWidget* createEdit(const ControlSpec& spec, QWidget* parent) {
    auto* edit = new QLineEdit(text(spec.caption), parent);
    edit->setFont(makeFont(spec.font));
    edit->setFocusPolicy(Qt::StrongFocus);
    return edit;
}

QWidget* createButton(const ControlSpec& spec, QWidget* parent) {
    auto* button = new QPushButton(text(spec.caption), parent);
    button->setFont(makeFont(spec.font));
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter presses it while it has the focus, yet it is nobody's default
    // button: Enter in the answer box does nothing.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

QWidget* createSpeedButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setCheckable(true); // sticky: each click flips it up or down
    button->setIcon(hintButtonIcon());
    button->setIconSize(QSize(50, 20));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* createProgressBar(QWidget* parent) {
    auto* bar = new SegmentedProgressBar(parent);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, 42);
    bar->setValue(0);
    return bar;
}

} // namespace

QWidget* createControl(const ControlSpec& spec, QWidget* parent, const QColor& inherited) {
    QWidget* widget = nullptr;
    switch (spec.kind) {
    case ControlKind::Label:
        widget = createLabel(spec, parent, inherited);
        break;
    case ControlKind::Shape:
        widget = new ShapeWidget((spec.flags & Circle) != 0, toQColor(spec.colour),
                                 toQColor(spec.penColour), parent);
        break;
    case ControlKind::Panel:
        widget = createPanel(spec, parent);
        break;
    case ControlKind::Edit:
        widget = createEdit(spec, parent);
        break;
    case ControlKind::Button:
        widget = createButton(spec, parent);
        break;
    case ControlKind::SpeedButton:
        widget = createSpeedButton(parent);
        break;
    case ControlKind::ProgressBar:
        widget = createProgressBar(parent);
        break;
    }
    widget->setObjectName(text(spec.name));
    widget->setToolTip(text(spec.hint));
    widget->move(spec.left, spec.top);
    if (spec.kind != ControlKind::Label) {
        widget->resize(spec.width, spec.height);
    }
    describeControl(spec, widget);
    return widget;
}

} // namespace ui
