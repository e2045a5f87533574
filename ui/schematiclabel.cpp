/*
 * Adapts QLabel for the schematic. The setters skip work when the value is unchanged. paintEvent
 * fills the label's box in its own colour before QLabel draws the text. The three mouse handlers
 * together turn a left press and a later release inside the box into clicked, carrying 1 for a
 * single click or 2 for a double click's second press.
 */
#include "ui/schematiclabel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

SchematicLabel::SchematicLabel(const QString& caption, bool fixedSize, QWidget* parent)
    : QLabel(caption, parent), fixedSize_(fixedSize) {
    setMargin(0);
    setIndent(0);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SchematicLabel::setCaption(const QString& caption) {
    if (caption == text()) {
        return;
    }
    setText(caption);
    if (!fixedSize_) {
        // Only labels that are not fixed-size grow or shrink to fit their new caption.
        resize(sizeHint());
    }
}

void SchematicLabel::setColour(const QColor& colour) {
    if (colour == colour_) {
        return;
    }
    colour_ = colour;
    update();
}

void SchematicLabel::setTransparent(bool transparent) {
    if (transparent == transparent_) {
        return;
    }
    transparent_ = transparent;
    update();
}

void SchematicLabel::setSelected(bool selected) {
    // This is set before the equality check, so even a first call with false marks the label as
    // selectable.
    selectable_ = true;
    if (selected == selected_) {
        return;
    }
    selected_ = selected;
    // Only the selected flag is reported as changed to assistive technology.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent stateEvent(this, changed);
    QAccessible::updateAccessibility(&stateEvent);
}

void SchematicLabel::paintEvent(QPaintEvent* event) {
    // A default, invalid colour paints nothing here and leaves only QLabel's own drawing.
    if (!transparent_ && colour_.isValid()) {
        QPainter(this).fillRect(rect(), colour_);
    }
    QLabel::paintEvent(event);
}

void SchematicLabel::mousePressEvent(QMouseEvent* event) {
    // Taking the press keeps the release here, where the click is decided.
    pressed_ = event->button() == Qt::LeftButton;
    pressNumber_ = 1;
    event->accept();
}

void SchematicLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the box, or a press that did not start here with the left button, is not a
    // click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked(pressNumber_);
    }
}

void SchematicLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click.
    pressed_ = event->button() == Qt::LeftButton;
    // The release that follows reports clicked(2).
    pressNumber_ = 2;
    event->accept();
}

} // namespace ui
