#pragma once

#include "window/controltable.h"

#include <QColor>

namespace ui {

// The colour a control of the drawing shows for a named colour. System
// colours (button face, highlight, shadow, window, window text) come from the
// application palette while they keep the drawing legible, else from the
// classic light set (window/colours.h); the rest are fixed. `inherited`
// answers Colour::Inherit.
QColor toQColor(window::Colour colour, const QColor& inherited = {});

// The progress bar's blocks, chosen the same way.
QColor drawingHighlight();

} // namespace ui
