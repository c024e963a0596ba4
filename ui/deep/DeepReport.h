#pragma once
// The finished dive's report as lists the screen can show: largest folders,
// verified duplicates and lead groups, each row carrying its display texts
// and, for revealing, the raw bytes of its path.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "DeepReportRows.h"
#include "PlatformWords.h"

namespace dustwane {

class DeepInspectionStore;

class DeepReport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    // The window's words for the platform's things (the file manager).
    Q_PROPERTY(dustwane::PlatformWords* words READ words CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString foldersSummary READ foldersSummary NOTIFY changed)
    Q_PROPERTY(QString duplicatesSummary READ duplicatesSummary NOTIFY changed)
    Q_PROPERTY(QString duplicatesCheckedText READ duplicatesCheckedText NOTIFY changed)
    // Rows of DeepFolderRow, DeepDuplicateRow and DeepLeadGroupRow (whose
    // leads are rows of DeepLeadRow).
    Q_PROPERTY(dustwane::RowsModel* folders READ folders CONSTANT)
    Q_PROPERTY(dustwane::RowsModel* duplicates READ duplicates CONSTANT)
    Q_PROPERTY(dustwane::RowsModel* leadGroups READ leadGroups CONSTANT)
    // The group of what the system keeps: shown where the profile has it;
    // its rows are DeepSystemRow.
    Q_PROPERTY(bool systemShown READ systemShown NOTIFY changed)
    Q_PROPERTY(QString systemSummary READ systemSummary NOTIFY changed)
    Q_PROPERTY(QString systemNotice READ systemNotice NOTIFY changed)
    Q_PROPERTY(dustwane::RowsModel* systemFindings READ systemFindings CONSTANT)
    Q_PROPERTY(QVariantMap systemWords READ systemWords CONSTANT)

public:
    // `words` name the remnant group's file manager and the leads' reasons.
    DeepReport(DeepInspectionStore* store, PlatformWords* words, QObject* parent = nullptr);

    PlatformWords* words() const { return words_; }

    bool isEmpty() const;
    QString foldersSummary() const;
    QString duplicatesSummary() const;
    QString duplicatesCheckedText() const;
    RowsModel* folders() const { return folders_; }
    RowsModel* duplicates() const { return duplicates_; }
    RowsModel* leadGroups() const { return leadGroups_; }
    bool systemShown() const;
    QString systemSummary() const;
    QString systemNotice() const;
    RowsModel* systemFindings() const { return systemFindings_; }
    // The group's fixed words: title, note, nothing, why, command,
    // commandsInOrder, copy, copyHint.
    QVariantMap systemWords() const;

    // Puts a command shown in the report on the clipboard; it is never run.
    Q_INVOKABLE void copyCommand(const QString& command) const;

    // `bytes` as a part of `largest`, from 0 to 1: the length of a bar
    // beside bars of the same list. 0 when the largest is not above 0.
    static double shareOfLargest(qint64 bytes, qint64 largest);

signals:
    void changed();

private:
    void rebuildFolders();
    void rebuildDuplicates();
    void rebuildLeads();
    void rebuildSystem();

    QPointer<DeepInspectionStore> store_;
    QPointer<PlatformWords> words_;
    DeepFolderRows* folders_;
    DeepDuplicateRows* duplicates_;
    DeepLeadGroupRows* leadGroups_;
    DeepSystemRows* systemFindings_;
    QList<DeepLeadRows*> leadModels_;
};

}  // namespace dustwane
