#pragma once

#include <QString>

#include <string_view>

namespace ui {

// A UTF-8 text of the core as a QString, every character kept: a leading
// U+FEFF too, which QString::fromUtf8 would drop as a byte order mark (the
// answer box, written back upper-cased before it is judged, must still hold
// what the learner typed).
QString qstr(std::string_view utf8);

} // namespace ui
