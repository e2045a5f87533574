#pragma once

#include <QIcon>

namespace ui {

// The program's icon, a memory chip with one red cell, at 16, 32 and 48
// pixels: the installed icon's pictures (packaging/desktop.cmake).
QIcon appIcon();

// The picture on the hint button, a speech balloon with text lines, drawn
// once as window/hintbutton.svg (which the page shows too), and its size.
QIcon hintButtonIcon();
QSize hintButtonIconSize();

} // namespace ui
