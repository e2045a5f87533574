#pragma once

class QCoreApplication;

namespace ui {

// Puts Qt's own texts in French whatever the locale: the context menus of the
// answer box and of the scroll bars, the buttons of the error box. The
// program's texts are French and a menu in another language beside them would
// puzzle a learner. Call it once, right after the application is created.
// False when Qt's French translation is not installed: Qt's texts then stay
// in English and the program works as before.
[[nodiscard]] bool installQtFrenchTranslation(QCoreApplication& application);

} // namespace ui
