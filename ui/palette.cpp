/*
 * Maps the drawing's named colours to QColor values. System colours are read from the application
 * palette and passed through window::drawingColours. That result is cached until the palette
 * changes. toQColor resolves any named colour against the cached set, and drawingHighlight hands
 * out its highlight.
 */
#include "ui/palette.h"

#include "window/colours.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

window::Rgb toRgb(const QColor& colour) {
    return {colour.red(), colour.green(), colour.blue()};
}

QColor fromRgb(window::Rgb rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The system colours the drawing uses under the application's palette,
// worked out again only when the palette changes.
const window::SystemColours& drawingColours() {
    // Both statics are shared by every caller, and the set is worked out again only when the
    // palette's cacheKey no longer matches the key stored here.
    static qint64 key = -1;
    static window::SystemColours colours;
    const QPalette palette = QApplication::palette();
    if (palette.cacheKey() != key) {
        key = palette.cacheKey();
        // Palette roles stand in for the system colours: Window for button face, Light for
        // highlight, Dark for shadow, Base for window, WindowText for window text, and Highlight
        // for highlight.
        colours = window::drawingColours({
            .btnFace = toRgb(palette.color(QPalette::Window)),
            .btnHighlight = toRgb(palette.color(QPalette::Light)),
            .btnShadow = toRgb(palette.color(QPalette::Dark)),
            .window = toRgb(palette.color(QPalette::Base)),
            .windowText = toRgb(palette.color(QPalette::WindowText)),
            .highlight = toRgb(palette.color(QPalette::Highlight)),
        });
    }
    return colours;
}

} // namespace

QColor toQColor(window::Colour colour, const QColor& inherited) {
    // Inherit with no valid inherited colour (the default argument) falls through and is resolved
    // like any other named colour.
    if (colour == window::Colour::Inherit && inherited.isValid()) {
        return inherited;
    }
    return fromRgb(window::resolve(colour, drawingColours()));
}

QColor drawingHighlight() {
    return fromRgb(drawingColours().highlight);
}

} // namespace ui
