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
    return makeFont({window::Face::Comic, 11, false, window::Colour::WindowText});
}

QFont makeFont(const window::FontStyle& style) {
    if (style.face == window::Face::Default) {
        return defaultFont();
    }
    QFont font(style.face == window::Face::Comic ? comicFace : sansFace);
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    if (style.face == window::Face::Sans) {
        // DejaVu Sans is wider than the layout's boxes allow; narrowed to
        // 88 % a cell's sixteen characters take 90 px and stay inside their
        // 105-px memory column.
        font.setStretch(sansStretch);
    }
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace ui
