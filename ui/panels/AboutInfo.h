#pragma once
// The About panel's facts: the version and build the application was built
// as, and the product's web page.
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "UrlOpener.h"

namespace dustwane {

class AboutInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // What went wrong when no browser opened the website; empty while
    // nothing did.
    Q_PROPERTY(QString websiteFailure READ websiteFailure NOTIFY websiteFailureChanged)

public:
    // `opener` opens the web page; the application passes the desktop's.
    explicit AboutInfo(std::shared_ptr<UrlOpener> opener, QObject* parent = nullptr);

    static QString version();
    static QString build();
    QString versionLine() const;

    // Opens the product's web page with the desktop's handler; returns at
    // once, and says so in websiteFailure when no handler took it.
    Q_INVOKABLE void openWebsite();
    // Puts the web page's address on the clipboard.
    Q_INVOKABLE void copyWebsiteAddress() const;
    Q_INVOKABLE void dismissWebsiteFailure();
    QString websiteFailure() const;

    // The page shipped with the application, looked up beside the executable
    // first (an installed or build tree), then in the data folders.
    static QUrl websiteUrl();

signals:
    void websiteFailureChanged();

private:
    void setWebsiteFailed(bool failed);

    std::shared_ptr<UrlOpener> opener_;
    bool websiteFailed_ = false;
};

}  // namespace dustwane
