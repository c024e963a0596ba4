#include "FailureTexts.h"

namespace dustwane::failuretexts {

QString revealFailed(const QString& name)
{
    return QStringLiteral("My apologies: %1 did not answer, so I could not show you “%2”. "
                          "I can copy its path instead.")
        .arg(QString::fromUtf8(fileManager), name);
}

QString websiteFailed()
{
    return QStringLiteral("My apologies: %1 did not answer, so the website did not open. "
                          "I can copy its address instead.")
        .arg(QString::fromUtf8(webBrowser));
}

}  // namespace dustwane::failuretexts
