/*
 * Supplies a plain surface that always paints itself in the drawing's button-face colour.
 */
#include "ui/schematiccanvas.h"

#include "ui/palette.h"

#include <QPaintEvent>
#include <QPainter>

namespace ui {

SchematicCanvas::SchematicCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("canvas"));
    // The palette's Window colour is set to the same face, so any background Qt fills matches what
    // paintEvent paints.
    QPalette canvasPalette = palette();
    canvasPalette.setColor(QPalette::Window, toQColor(window::Colour::BtnFace));
    setPalette(canvasPalette);
}

void SchematicCanvas::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), toQColor(window::Colour::BtnFace));
}

} // namespace ui
