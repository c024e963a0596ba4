#pragma once
// What the Deep Inspection screen shows, derived from the store's published
// flags and figures at each change. The screen binds to these and keeps no
// state of its own; the window's content owns it beside the store.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <vector>

#include "LocalDisks.h"

namespace dustwane {

class DeepInspectionStore;
class FolderChooser;

// Where a dive may go besides the profile's areas.
struct DiveChoices {
    std::shared_ptr<FolderChooser> chooser;
    std::function<std::vector<mounts::LocalDisk>()> localDisks;
};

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
    // The mounted local disks, each {name, detail, pointBytes}, read again
    // by refreshDisks().
    Q_PROPERTY(QVariantList localDisks READ localDisks NOTIFY disksChanged)
    Q_PROPERTY(bool folderChoiceAvailable READ folderChoiceAvailable CONSTANT)
    // A chosen dive stays on its folder's file system unless this is off.
    Q_PROPERTY(bool oneFileSystem READ oneFileSystem WRITE setOneFileSystem NOTIFY changed)
    // What the last or running dive walks: the chosen folder or disk, or
    // empty for the profile's areas.
    Q_PROPERTY(QString chosenAreaText READ chosenAreaText NOTIFY changed)

public:
    explicit DeepScreenState(DeepInspectionStore* store, DiveChoices choices = {}, QObject* parent = nullptr);
    ~DeepScreenState() override;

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

    QVariantList localDisks() const { return disks_; }
    bool folderChoiceAvailable() const;
    bool oneFileSystem() const { return oneFileSystem_; }
    void setOneFileSystem(bool one);
    QString chosenAreaText() const;

    Q_INVOKABLE void begin();
    Q_INVOKABLE void refreshDisks();
    // Asks for a folder (its own modal loop, after the click) and dives into it.
    Q_INVOKABLE void diveIntoAnotherFolder();
    Q_INVOKABLE void diveInto(const QByteArray& folder);
    Q_INVOKABLE void callBack();
    Q_INVOKABLE void clearReport();

signals:
    void changed();
    void disksChanged();

private:
    QPointer<DeepInspectionStore> store_;
    DiveChoices choices_;
    QVariantList disks_;
    bool oneFileSystem_ = true;
};

}  // namespace dustwane
