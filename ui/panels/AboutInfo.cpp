/*
 * Supplies the About panel's version line and the address of the web page shipped with the
 * application, and reports when that page could not be opened. openWebsite clears any earlier
 * failure and hands the address from websiteUrl to the opener, whose answer may arrive later.
 * setWebsiteFailed is the only place the flag changes, and it emits only on a real change.
 */
#include "AboutInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include "Clipboard.h"
#include "FailureTexts.h"

namespace dustwane {

namespace {
// Relative path of the page, joined to each folder websiteUrl tries.
const QString websitePage = QStringLiteral("dustwane/website/index.html");
}

AboutInfo::AboutInfo(std::shared_ptr<UrlOpener> opener, QObject* parent)
    : QObject(parent), opener_(std::move(opener)) {}

// Both values are macros set at build time; QStringLiteral needs them to expand to string
// literals.
QString AboutInfo::version() { return QStringLiteral(DUSTWANE_VERSION); }
QString AboutInfo::build() { return QStringLiteral(DUSTWANE_BUILD_NUMBER); }
QString AboutInfo::versionLine() const { return tr("Version %1 · Build %2").arg(version(), build()); }

void AboutInfo::openWebsite() {
    // Cleared first so a retry hides the old message while the new attempt is under way.
    setWebsiteFailed(false);
    if (!opener_) {
        setWebsiteFailed(true);
        return;
    }
    // The guard reads null if the panel is destroyed before the opener answers, so a late answer
    // does nothing; only a false answer sets the failure.
    opener_->open(websiteUrl(), [guard = QPointer<AboutInfo>(this)](bool opened) {
        if (guard && !opened) guard->setWebsiteFailed(true);
    });
}

void AboutInfo::copyWebsiteAddress() const { clipboard::copyAddress(websiteUrl()); }

void AboutInfo::dismissWebsiteFailure() { setWebsiteFailed(false); }

QString AboutInfo::websiteFailure() const { return websiteFailed_ ? failuretexts::websiteFailed() : QString(); }

void AboutInfo::setWebsiteFailed(bool failed) {
    // Dismissing when nothing failed emits nothing.
    if (failed == websiteFailed_) return;
    websiteFailed_ = failed;
    emit websiteFailureChanged();
}

QUrl AboutInfo::websiteUrl() {
    QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + websitePage)};
    // locate returns an empty string when no data folder holds the page, so only a hit is added.
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation, websitePage);
    if (!located.isEmpty()) candidates.append(located);
#ifdef DUSTWANE_INSTALLED_DATADIR
    candidates.append(QStringLiteral(DUSTWANE_INSTALLED_DATADIR "/") + websitePage);
#endif
    for (const auto& candidate : candidates) {
        // The first candidate that is a file wins, canonicalised so the "../share" step and any
        // links are resolved.
        if (QFileInfo(candidate).isFile()) return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath());
    }
    // When no candidate exists, the address still points at the last path added rather than being
    // empty.
    return QUrl::fromLocalFile(candidates.constLast());
}

}  // namespace dustwane
