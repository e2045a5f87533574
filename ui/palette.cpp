#include "ui/palette.h"

#include <QApplication>
#include <QPalette>

namespace ui {

QColor toQColor(window::Colour colour, const QColor& inherited) {
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case window::Colour::Inherit:
        return inherited.isValid() ? inherited : palette.color(QPalette::Window);
    case window::Colour::BtnFace:
        return palette.color(QPalette::Window);
    case window::Colour::BtnHighlight:
        return palette.color(QPalette::Light);
    case window::Colour::BtnShadow:
        return palette.color(QPalette::Dark);
    case window::Colour::Window:
        return palette.color(QPalette::Base);
    case window::Colour::WindowText:
        return palette.color(QPalette::WindowText);
    case window::Colour::Navy:
        return QColor(0, 0, 128);
    case window::Colour::Red:
        return QColor(255, 0, 0);
    case window::Colour::Lime:
        return QColor(0, 255, 0);
    case window::Colour::Cream:
        return QColor(255, 251, 240);
    case window::Colour::White:
        return QColor(255, 255, 255);
    case window::Colour::Black:
        return QColor(0, 0, 0);
    }
    return {};
}

} // namespace ui
