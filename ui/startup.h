#pragma once

class QWidget;

namespace ui {

// Shows the program's window the way it opens at every start: maximised, the
// drawing in its top-left corner. Restoring it gives back the place and size
// the window sets for itself.
void showAtStart(QWidget& window);

} // namespace ui
