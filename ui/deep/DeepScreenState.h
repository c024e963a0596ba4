#pragma once
// What the Deep Inspection screen shows, derived from the store's published
// flags and figures at each change. The screen binds to these and keeps no
// state of its own; the window's content owns it beside the store.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace dustwane {

class DeepInspectionStore;

class DeepScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool beginEnabled READ beginEnabled NOTIFY changed)
    Q_PROPERTY(bool callBackVisible READ callBackVisible NOTIFY changed)
    Q_PROPERTY(bool clearEnabled READ clearEnabled NOTIFY changed)
    Q_PROPERTY(bool progressVisible READ progressVisible NOTIFY changed)
    Q_PROPERTY(bool reportVisible READ reportVisible NOTIFY changed)
    Q_PROPERTY(QString statusIcon READ statusIcon NOTIFY changed)
    Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
    Q_PROPERTY(QString countsText READ countsText NOTIFY changed)
    Q_PROPERTY(bool verificationVisible READ verificationVisible NOTIFY changed)
    Q_PROPERTY(QString verificationText READ verificationText NOTIFY changed)
    Q_PROPERTY(QString currentArea READ currentArea NOTIFY changed)
    Q_PROPERTY(bool footstepsVisible READ footstepsVisible NOTIFY changed)
    Q_PROPERTY(QString footstepsText READ footstepsText CONSTANT)

public:
    explicit DeepScreenState(DeepInspectionStore* store, QObject* parent = nullptr);

    bool running() const;
    bool finished() const;
    bool beginEnabled() const { return !running(); }
    bool callBackVisible() const { return running(); }
    bool clearEnabled() const { return !running() && finished(); }
    bool progressVisible() const { return running() || finished(); }
    bool reportVisible() const { return finished(); }
    QString statusIcon() const;
    QString statusTitle() const;
    QString countsText() const;
    bool verificationVisible() const;
    QString verificationText() const;
    QString currentArea() const;
    bool footstepsVisible() const { return running(); }
    QString footstepsText() const;

    Q_INVOKABLE void begin();
    Q_INVOKABLE void callBack();
    Q_INVOKABLE void clearReport();

signals:
    void changed();

private:
    QPointer<DeepInspectionStore> store_;
};

}  // namespace dustwane
