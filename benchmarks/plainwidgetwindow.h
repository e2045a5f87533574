#pragma once

#include <QWidget>

#include <memory>

namespace perf {

// What Qt alone costs for a window like ours: one plain widget for each of
// the window's controls (QLabel, QFrame, QLineEdit, QPushButton, QToolButton,
// QProgressBar), at the same place and size, with the same texts, fonts and
// colours, but no model, no handler, no custom painting and no timer.
std::unique_ptr<QWidget> makeBaselineWindow();

// The number of child widgets makeBaselineWindow() creates: one per control.
int baselineWidgetCount();

} // namespace perf
