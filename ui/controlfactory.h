#pragma once

#include "window/controltable.h"

#include <QColor>

class QWidget;

namespace ui {

// Builds the widget of one control row under `parent`: its kind, name, place,
// size, caption at start, font, colours and hint. Wiring to the window's
// rules is the window's business. `inherited` is the colour of the holding control, shown by
// labels that name no colour of their own.
QWidget* createControl(int row, QWidget* parent, const QColor& inherited);

} // namespace ui
