#pragma once

#include "window/controltable.h"

#include <QColor>

namespace ui {

// The colour a control shows for a named colour. System colours (button
// face, highlight, shadow, window, window text) come from the application
// palette so the schematic sits in the desktop's theme; the rest are fixed.
// `inherited` answers Colour::Inherit.
QColor toQColor(window::Colour colour, const QColor& inherited = {});

} // namespace ui
