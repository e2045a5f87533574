/*
 * Turns one row of the control table into a Qt widget. createControl chooses a builder by the
 * row's kind, then applies what every kind shares: the object name, the tooltip, the position and,
 * for every kind except labels, the table's size. Labels size themselves, either from the table
 * when the fixed-size flag is set or from their own size hint. Colours are named in the table and
 * converted by toQColor. A label whose row names no colour shows `inherited`, the colour of its
 * holder.
 */
#include "ui/controlfactory.h"

#include "ui/artwork.h"
#include "ui/fonts.h"
#include "ui/palette.h"
#include "ui/panelwidget.h"
#include "ui/schematiclabel.h"
#include "ui/segmentedprogressbar.h"
#include "ui/shapewidget.h"
#include "ui/text.h"
#include "window/drawing.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace ui {

namespace {

QWidget* createLabel(const window::ControlRow& row, const QString& caption, QWidget* parent,
                     const QColor& inherited) {
    auto* label = new SchematicLabel(caption, (row.flags & window::FixedSize) != 0, parent);
    label->setFont(makeFont(row.font));
    QPalette palette = label->palette();
    // The font's colour becomes the palette's text colour, while setColour takes the row's
    // background colour and falls back to `inherited`.
    palette.setColor(QPalette::WindowText, toQColor(row.font.colour));
    label->setPalette(palette);
    label->setColour(toQColor(row.colour, inherited));
    label->setTransparent((row.flags & window::Transparent) != 0);
    if (row.flags & window::Centred) {
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    label->setWordWrap((row.flags & window::WordWrap) != 0);
    // The font, alignment and wrap must already be set at this point, because sizeHint measures
    // the caption with them.
    if (label->isFixedSize()) {
        label->resize(row.width, row.height);
    } else {
        label->resize(label->sizeHint());
    }
    return label;
}

ShapeWidget::Form shapeForm(const window::ControlRow& row) {
    if ((row.flags & window::Circle) != 0) {
        return ShapeWidget::Form::Circle;
    }
    // The circle flag is checked first, so it wins over the line test; any other shape is drawn as
    // a box.
    return window::isLine(row) ? ShapeWidget::Form::Line : ShapeWidget::Form::Box;
}

QWidget* createPanel(const window::ControlRow& row, QWidget* parent) {
    auto* panel = new PanelWidget(qstr(row.caption), toQColor(row.colour), parent);
    panel->setCaptionStyle(makeFont(row.font), toQColor(row.font.colour));
    return panel;
}

QWidget* createEdit(const window::ControlRow& row, QWidget* parent) {
    auto* edit = new QLineEdit(qstr(row.caption), parent);
    edit->setMaxLength(window::answerMaxLength); // the same limit in every edition
    edit->setFont(makeFont(row.font));
    edit->setFocusPolicy(Qt::StrongFocus);
    return edit;
}

QWidget* createButton(const window::ControlRow& row, QWidget* parent) {
    auto* button = new QPushButton(qstr(row.caption), parent);
    button->setFont(makeFont(row.font));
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
    button->setIconSize(hintButtonIconSize());
    // Without focus, clicking the hint button leaves the keyboard focus where it was, for example
    // in the answer box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* createProgressBar(QWidget* parent) {
    auto* bar = new SegmentedProgressBar(parent);
    bar->setOrientation(Qt::Horizontal);
    // The bar starts empty; the window's setProgress moves it later within
    // 0..window::progressMaximum.
    bar->setRange(0, window::progressMaximum);
    bar->setValue(0);
    return bar;
}

} // namespace

QWidget* createControl(int rowNumber, QWidget* parent, const QColor& inherited) {
    // rowNumber must be a valid index into the table, because it is used unchecked.
    const window::ControlRow& row = window::controlTable()[static_cast<std::size_t>(rowNumber)];
    QWidget* widget = nullptr;
    switch (row.kind) {
    case window::ControlKind::Label:
        // A label's first caption comes from window::startCaption, whereas panels, edits and
        // buttons take row.caption directly.
        widget = createLabel(row, qstr(window::startCaption(rowNumber)), parent, inherited);
        break;
    case window::ControlKind::Shape:
        widget =
            new ShapeWidget(shapeForm(row), toQColor(row.colour), toQColor(row.penColour), parent);
        break;
    case window::ControlKind::Panel:
        widget = createPanel(row, parent);
        break;
    case window::ControlKind::Edit:
        widget = createEdit(row, parent);
        break;
    case window::ControlKind::Button:
        widget = createButton(row, parent);
        break;
    case window::ControlKind::SpeedButton:
        widget = createSpeedButton(parent);
        break;
    case window::ControlKind::ProgressBar:
        widget = createProgressBar(parent);
        break;
    }
    // The accessibility layer passes this name to window::isLiveRegion to choose a label's role.
    widget->setObjectName(qstr(row.name));
    widget->setToolTip(qstr(row.hint));
    widget->move(row.left, row.top);
    // Labels are skipped here because createLabel has already sized them, and resizing would undo
    // a size hint.
    if (row.kind != window::ControlKind::Label) {
        widget->resize(row.width, row.height);
    }
    return widget;
}

} // namespace ui
