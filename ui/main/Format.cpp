/*
 * Hands each QML call straight to the shared byte and digit formats.
 */
#include "Format.h"

#include "Formats.h"

namespace dustwane {

QString Format::bytes(qint64 count) const { return formats::bytes(count); }
QString Format::plain(qint64 count) const { return formats::plain(count); }

}  // namespace dustwane
