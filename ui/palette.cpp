#include "ui/palette.h"

#include <QApplication>
#include <QPalette>

namespace ui {

QColor toQColor(Colour colour, const QColor& inherited) {
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case Colour::Inherit:
        return inherited.isValid() ? inherited : palette.color(QPalette::Window);
    case Colour::BtnFace:
        return palette.color(QPalette::Window);
    case Colour::BtnHighlight:
        return palette.color(QPalette::Light);
    case Colour::BtnShadow:
        return palette.color(QPalette::Dark);
    case Colour::Window:
        return palette.color(QPalette::Base);
    case Colour::WindowText:
        return palette.color(QPalette::WindowText);
    case Colour::Navy:
        return QColor(0, 0, 128);
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::Lime:
        return QColor(0, 255, 0);
    case Colour::Cream:
        return QColor(255, 251, 240);
    case Colour::White:
        return QColor(255, 255, 255);
    case Colour::Black:
        return QColor(0, 0, 0);
    }
    return {};
}

} // namespace ui
