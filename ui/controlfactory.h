#pragma once

#include "ui/controltable.h"

#include <QColor>

class QWidget;

namespace ui {

// Builds the widget of one control row under `parent`: its kind, name, place,
// size, caption, font, colours and hint, and what assistive technology reads
// of it (ui/accessibility.h). Wiring to handlers is the window's
// business. `inherited` is the colour of the holding control, shown by
// labels that name no colour of their own.
QWidget* createControl(const ControlSpec& spec, QWidget* parent, const QColor& inherited);

} // namespace ui
