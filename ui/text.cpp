/*
 * Decodes UTF-8 with ConvertInitialBom, so a leading U+FEFF becomes a character instead of being
 * skipped.
 */
#include "ui/text.h"

#include <QStringDecoder>

namespace ui {

QString qstr(std::string_view utf8) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

} // namespace ui
