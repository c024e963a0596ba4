#pragma once
// What a screen reader is told of a deep run while it goes on, politely: the
// start, each new phase and the end at once, and the running tally no more
// often than every `interval` milliseconds, only when it changed. The screen
// shows it as the name of a status line, which never takes the focus.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "DeepScreenState.h"

namespace dustwane {

class ProgressAnnouncement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(dustwane::DeepScreenState* screenState READ screenState WRITE setScreenState NOTIFY screenStateChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    static constexpr int defaultInterval = 10'000;

    explicit ProgressAnnouncement(QObject* parent = nullptr);

    DeepScreenState* screenState() const { return screenState_; }
    void setScreenState(DeepScreenState* state);
    int interval() const { return timer_.interval(); }
    void setInterval(int milliseconds);
    QString text() const { return text_; }

signals:
    void screenStateChanged();
    void intervalChanged();
    void textChanged();

private:
    void follow();
    void tell();
    void tellTheEnd();
    void announce(const QString& text);
    QString tally() const;

    QPointer<DeepScreenState> screenState_;
    QTimer timer_;
    QString text_;
    bool wasRunning_ = false;
    bool wasVerifying_ = false;
    bool wasFinished_ = false;
};

}  // namespace dustwane
