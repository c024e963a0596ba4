#pragma once
// What the ledger shows of the store's last receipt, read afresh each time.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "RadazarStore.h"

namespace dustwane {

class LedgerView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString estimateLine READ estimateLine NOTIFY changed)
    Q_PROPERTY(QStringList movedNames READ movedNames NOTIFY changed)
    // One per moved name: "inTrash", "putBack" or "refused", and the sentence
    // that says what became of putting it back ("" while untouched).
    Q_PROPERTY(QStringList putBackStates READ putBackStates NOTIFY changed)
    Q_PROPERTY(QStringList putBackLines READ putBackLines NOTIFY changed)
    Q_PROPERTY(QStringList notConfirmedNames READ notConfirmedNames NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    // What to do about a refusal, and the button that goes with it: where
    // choosing a folder grants access, choosing it; elsewhere, which folders
    // need which permission and how to check them.
    Q_PROPERTY(QString accessGuidance READ accessGuidance NOTIFY changed)
    Q_PROPERTY(QString accessButton READ accessButton CONSTANT)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)

public:
    explicit LedgerView(RadazarStore* store, QObject* parent = nullptr);

    bool present() const;
    QString summary() const;
    QString estimateLine() const;
    QStringList movedNames() const;
    QStringList putBackStates() const;
    QStringList putBackLines() const;
    QStringList notConfirmedNames() const;
    bool hasError() const;
    QString errorLine() const;
    QString accessGuidance() const;
    QString accessButton() const;
    QString dateText() const;

signals:
    void changed();

private:
    QPointer<RadazarStore> store_;
};

// The ledger's advice after the Trash refused items in `refusedFolders`.
QString accessGuidance(const PlaceWords& words, const std::vector<std::string>& refusedFolders);

}  // namespace dustwane
