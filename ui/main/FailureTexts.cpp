/*
 * Builds the two apologies shown when the desktop does not take a request. The program's name is
 * translated apart from the sentence that holds it.
 */
#include "FailureTexts.h"

#include <QCoreApplication>

namespace dustwane::failuretexts {

QString revealFailed(const QString& name) {
    // The program name fills %1, translated from its marked source text; the item name fills %2
    // exactly as given.
    return QCoreApplication::translate("FailureTexts",
                                       "My apologies: %1 did not answer, so I could not show you “%2”. "
                                       "I can copy its path instead.")
        .arg(QCoreApplication::translate("FailureTexts", fileManager), name);
}

QString websiteFailed() {
    return QCoreApplication::translate("FailureTexts",
                                       "My apologies: %1 did not answer, so the website did not open. "
                                       "I can copy its address instead.")
        .arg(QCoreApplication::translate("FailureTexts", webBrowser));
}

}  // namespace dustwane::failuretexts
