#pragma once
// A report as a readable table for the terminal, made from the same JSON
// document --format=json prints, so that both always say the same.
#include <QJsonObject>
#include <QString>

namespace dustwane {

// `width` is the terminal's; 0 cuts nothing.
QString reportText(const QJsonObject& document, int width);

}  // namespace dustwane
