/*
 * Paints a flat panel in its colour with a raised bevel and, when it has a caption, the caption
 * centred in the font and colour given by setCaptionStyle.
 */
#include "ui/panelwidget.h"

#include "ui/bevel.h"
#include "ui/palette.h"

#include <QPainter>

namespace ui {

PanelWidget::PanelWidget(const QString& caption, const QColor& colour, QWidget* parent)
    : QWidget(parent), caption_(caption), colour_(colour) {
    // paintEvent fills the whole rectangle, so Qt need not paint a background beneath it first.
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
    // Highlight is passed before shadow, which gives the raised look.
    drawBevel(painter, box, toQColor(window::Colour::BtnHighlight),
              toQColor(window::Colour::BtnShadow));
    if (!caption_.isEmpty()) {
        painter.setFont(captionFont_);
        painter.setPen(captionColour_);
        painter.drawText(box, Qt::AlignCenter, caption_);
    }
}

} // namespace ui
