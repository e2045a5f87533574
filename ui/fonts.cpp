/*
 * Builds the fonts the control table asks for, and registers substitutions so the table's two face
 * names resolve to fonts that are installed.
 */
#include "ui/fonts.h"

#include "window/drawing.h"

namespace ui {

void installFontSubstitutions() {
    QFont::insertSubstitution(comicFace, "Comic Neue");
    QFont::insertSubstitution(sansFace, "DejaVu Sans");
}

QFont defaultFont() {
    return makeFont(
        {window::Face::Comic, window::defaultFontPixelHeight, false, window::Colour::WindowText});
}

QFont makeFont(const window::FontStyle& style) {
    if (style.face == window::Face::Default) {
        // The Default face ends in defaultFont, which names Comic explicitly, so this call
        // recurses only once.
        return defaultFont();
    }
    QFont font(style.face == window::Face::Comic ? comicFace : sansFace);
    // Pixel size, not point size, so a given height looks the same at any screen dpi.
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    if (style.face == window::Face::Sans) {
        font.setStretch(window::sansStretchPercent);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace ui
