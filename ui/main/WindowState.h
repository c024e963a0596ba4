#pragma once
// What the window shows over both screens: which screen is in front, which
// sheet is open, and what went wrong when the file manager did not show an
// item (either screen asks it to).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>

#include "Revealer.h"

namespace dustwane {

class WindowState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(bool showingDeepInspection READ showingDeepInspection WRITE setShowingDeepInspection NOTIFY
                   showingDeepInspectionChanged)
    Q_PROPERTY(bool showButlersNotebook READ showButlersNotebook WRITE setShowButlersNotebook NOTIFY
                   showButlersNotebookChanged)
    Q_PROPERTY(bool showAboutDustwane READ showAboutDustwane WRITE setShowAboutDustwane NOTIFY showAboutDustwaneChanged)
    // What went wrong when the file manager did not show an item; empty
    // while nothing did.
    Q_PROPERTY(QString revealFailure READ revealFailure NOTIFY revealFailureChanged)

public:
    explicit WindowState(std::shared_ptr<Revealer> revealer, QObject* parent = nullptr);

    bool showingDeepInspection() const { return showingDeepInspection_; }
    void setShowingDeepInspection(bool value);
    bool showButlersNotebook() const { return showButlersNotebook_; }
    void setShowButlersNotebook(bool value);
    bool showAboutDustwane() const { return showAboutDustwane_; }
    void setShowAboutDustwane(bool value);
    QString revealFailure() const;

    Q_INVOKABLE void enterDeepInspection();
    Q_INVOKABLE void openNotebook();
    Q_INVOKABLE void openAbout();
    Q_INVOKABLE void revealPath(const QByteArray& path);
    // Puts the path that could not be shown on the clipboard.
    Q_INVOKABLE void copyUnrevealedPath();
    Q_INVOKABLE void dismissRevealFailure();

signals:
    void showingDeepInspectionChanged();
    void showButlersNotebookChanged();
    void showAboutDustwaneChanged();
    void revealFailureChanged();

private:
    void setUnrevealedPath(std::optional<std::string> path);

    std::shared_ptr<Revealer> revealer_;
    bool showingDeepInspection_ = false;
    bool showButlersNotebook_ = false;
    bool showAboutDustwane_ = false;
    std::optional<std::string> unrevealedPath_;
};

}  // namespace dustwane
