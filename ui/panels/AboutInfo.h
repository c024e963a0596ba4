#pragma once
// The About panel's facts: version and build from the application's own
// information dictionary, and the product's web page.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "InfoDictionaryReader.h"
#include "UrlOpener.h"

namespace dustwane {

class AboutInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    // Where the dictionary is read from; empty means the one built into the
    // application (":/dustwane/Info.plist").
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(QString build READ build NOTIFY changed)
    Q_PROPERTY(QString versionLine READ versionLine NOTIFY changed)
    // What went wrong when no browser opened the website; empty while
    // nothing did.
    Q_PROPERTY(QString websiteFailure READ websiteFailure NOTIFY websiteFailureChanged)

public:
    static constexpr const char* embeddedDictionary = ":/dustwane/Info.plist";

    // `opener` opens the web page; the application passes the desktop's.
    explicit AboutInfo(std::shared_ptr<UrlOpener> opener, QObject* parent = nullptr);

    QString source() const { return source_; }
    void setSource(const QString& source);
    QString version() const { return version_; }
    QString build() const { return build_; }
    QString versionLine() const;

    // Reads the dictionary again; each presentation of the panel calls it.
    Q_INVOKABLE void reload();
    // Opens the product's web page with the desktop's handler; returns at
    // once, and says so in websiteFailure when no handler took it.
    Q_INVOKABLE void openWebsite();
    // Puts the web page's address on the clipboard.
    Q_INVOKABLE void copyWebsiteAddress() const;
    Q_INVOKABLE void dismissWebsiteFailure();
    QString websiteFailure() const;

    // A value of the dictionary, or "—" when the key is missing.
    static QString valueOrDash(const InfoDictionary& dictionary, const char* key);
    static InfoDictionary readDictionary(const QString& path);
    // The page shipped with the application, looked up beside the executable
    // first (an installed or build tree), then in the data folders.
    static QUrl websiteUrl();

signals:
    void sourceChanged();
    void changed();
    void websiteFailureChanged();

private:
    void setWebsiteFailed(bool failed);

    std::shared_ptr<UrlOpener> opener_;
    QString source_;
    QString version_;
    QString build_;
    bool websiteFailed_ = false;
};

}  // namespace dustwane
