/*
 * Translates a places-table word by its English text in the places context; empty stays empty.
 */
#include "PlaceTexts.h"

#include <QCoreApplication>
#include <string>

namespace dustwane::texts {

QString placeText(std::string_view english) {
    if (english.empty()) return {};
    return QCoreApplication::translate(placeTextContext, std::string(english).c_str());
}

}  // namespace dustwane::texts
