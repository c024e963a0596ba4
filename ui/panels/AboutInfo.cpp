#include "AboutInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include "Clipboard.h"
#include "FailureTexts.h"

namespace dustwane {

namespace {
const QString websitePage = QStringLiteral("dustwane/website/index.html");
}

AboutInfo::AboutInfo(std::shared_ptr<UrlOpener> opener, QObject* parent) : QObject(parent), opener_(std::move(opener)) {
    reload();
}

void AboutInfo::setSource(const QString& source) {
    if (source == source_) return;
    source_ = source;
    emit sourceChanged();
    reload();
}

QString AboutInfo::versionLine() const { return tr("Version %1 · Build %2").arg(version_, build_); }

void AboutInfo::reload() {
    const auto dictionary = readDictionary(source_.isEmpty() ? QString::fromLatin1(embeddedDictionary) : source_);
    version_ = valueOrDash(dictionary, "CFBundleShortVersionString");
    build_ = valueOrDash(dictionary, "CFBundleVersion");
    emit changed();
}

void AboutInfo::openWebsite() {
    setWebsiteFailed(false);
    if (!opener_) {
        setWebsiteFailed(true);
        return;
    }
    opener_->open(websiteUrl(), [guard = QPointer<AboutInfo>(this)](bool opened) {
        if (guard && !opened) guard->setWebsiteFailed(true);
    });
}

void AboutInfo::copyWebsiteAddress() const { clipboard::copyAddress(websiteUrl()); }

void AboutInfo::dismissWebsiteFailure() { setWebsiteFailed(false); }

QString AboutInfo::websiteFailure() const { return websiteFailed_ ? failuretexts::websiteFailed() : QString(); }

void AboutInfo::setWebsiteFailed(bool failed) {
    if (failed == websiteFailed_) return;
    websiteFailed_ = failed;
    emit websiteFailureChanged();
}

QString AboutInfo::valueOrDash(const InfoDictionary& dictionary, const char* key) {
    // The reader keeps string values only, so a value of another type is
    // missing here as well.
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) return QStringLiteral("—");
    return QString::fromStdString(found->second);
}

InfoDictionary AboutInfo::readDictionary(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.read(qint64(BoundedPlistReader::maximumFileBytes) + 1);
    if (bytes.size() > qsizetype(BoundedPlistReader::maximumFileBytes)) return {};
    return BoundedPlistReader::parse(bytes.constData(), std::size_t(bytes.size()));
}

QUrl AboutInfo::websiteUrl() {
    QStringList candidates{
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/") + websitePage)};
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation, websitePage);
    if (!located.isEmpty()) candidates.append(located);
#ifdef DUSTWANE_INSTALLED_DATADIR
    candidates.append(QStringLiteral(DUSTWANE_INSTALLED_DATADIR "/") + websitePage);
#endif
    for (const auto& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath());
    }
    return QUrl::fromLocalFile(candidates.constLast());
}

}  // namespace dustwane
