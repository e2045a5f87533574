#include "ui/shapewidget.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

ShapeWidget::ShapeWidget(Form form, const QColor& fill, const QColor& outline, QWidget* parent)
    : QWidget(parent), form_(form), fill_(fill), outline_(outline) {}

void ShapeWidget::setFill(const QColor& fill) {
    if (fill == fill_) {
        return;
    }
    fill_ = fill;
    update();
}

// Every shape but the circle covers its box, yet the widget is not marked
// opaque (Qt::WA_OpaquePaintEvent). Qt cuts an opaque child out of the region
// it paints beneath it; cut by the window's sixty-odd lines and boxes, that
// region breaks into hundreds of rectangles, copied again for each sibling
// Qt recurses through. Painting the face under a thin line, which the line
// then hides, costs far less than carrying that region.
void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF box = rect();
    switch (form_) {
    case Form::Circle:
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline_, 1.0));
        painter.setBrush(fill_);
        painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    case Form::Line:
        painter.fillRect(box, outline_);
        break;
    case Form::Box:
        painter.fillRect(box, outline_);
        painter.fillRect(box.adjusted(1, 1, -1, -1), fill_);
        break;
    }
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    // Shapes lie over what is drawn before them, so they take the press even
    // when nobody listens: a click never falls through to a label beneath.
    event->accept();
    emit pressed(event->button(), event->modifiers());
}

void ShapeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click's second press is a press like any other for a shape.
    mousePressEvent(event);
}

} // namespace ui
