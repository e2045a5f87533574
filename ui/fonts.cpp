#include "ui/fonts.h"

namespace ui {

namespace {
constexpr int sansStretch = 88;
} // namespace

void installFontSubstitutions() {
    QFont::insertSubstitution(comicFace, "Comic Neue");
    QFont::insertSubstitution(sansFace, "DejaVu Sans");
}

QFont defaultFont() {
    return makeFont({Face::Comic, 11, false, Colour::WindowText});
}

QFont makeFont(const FontSpec& spec) {
    if (spec.face == Face::Default) {
        return defaultFont();
    }
    QFont font(spec.face == Face::Comic ? comicFace : sansFace);
    font.setPixelSize(spec.pixelHeight);
    font.setBold(spec.bold);
    if (spec.face == Face::Sans) {
        // DejaVu Sans is wider than the bitmap face the schematic was drawn
        // for; narrowed to 88 % it fits the same boxes, so a cell's sixteen
        // characters stay inside its memory column.
        font.setStretch(sansStretch);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace ui
