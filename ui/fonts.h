#pragma once

#include "ui/controltable.h"

#include <QFont>

namespace ui {

inline constexpr const char* comicFace = "Comic Sans MS";
inline constexpr const char* sansFace = "MS Sans Serif";

// Maps the schematic's two faces onto fonts Debian ships (Comic Neue, DejaVu
// Sans), so the code can keep naming the faces it was drawn with. Idempotent.
void installFontSubstitutions();

// The window's default font: Comic, 11 pixels, regular.
QFont defaultFont();

// A font of the control table. Heights are character heights in pixels, so
// the layout keeps its proportions whatever the screen's dpi.
QFont makeFont(const FontSpec& spec);

} // namespace ui
