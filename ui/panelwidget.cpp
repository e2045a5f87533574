#include "ui/panelwidget.h"

#include "ui/palette.h"

#include <QPainter>

namespace ui {

PanelWidget::PanelWidget(const QString& caption, const QColor& colour, QWidget* parent)
    : QWidget(parent), caption_(caption), colour_(colour) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelWidget::setCaptionStyle(const QFont& font, const QColor& colour) {
    captionFont_ = font;
    captionColour_ = colour;
    update();
}

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, colour_);
    const QColor highlight = toQColor(Colour::BtnHighlight);
    const QColor shadow = toQColor(Colour::BtnShadow);
    painter.fillRect(QRect(0, 0, box.width(), 1), highlight);
    painter.fillRect(QRect(0, 0, 1, box.height()), highlight);
    painter.fillRect(QRect(0, box.height() - 1, box.width(), 1), shadow);
    painter.fillRect(QRect(box.width() - 1, 0, 1, box.height()), shadow);
    if (!caption_.isEmpty()) {
        painter.setFont(captionFont_);
        painter.setPen(captionColour_);
        painter.drawText(box, Qt::AlignCenter, caption_);
    }
}

} // namespace ui
