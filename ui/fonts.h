#pragma once

#include "window/controltable.h"

#include <QFont>

namespace ui {

inline constexpr const char* comicFace = "Comic Sans MS";
inline constexpr const char* sansFace = "MS Sans Serif";

// Maps the schematic's two faces onto fonts Debian ships (Comic Neue, DejaVu
// Sans), so the code names the faces the layout is measured in. Idempotent.
void installFontSubstitutions();

// The window's default font: Comic, window::defaultFontPixelHeight pixels,
// regular.
QFont defaultFont();

// A font of the control table. Heights are character heights in pixels, so
// the layout keeps its proportions whatever the screen's dpi.
QFont makeFont(const window::FontStyle& style);

} // namespace ui
