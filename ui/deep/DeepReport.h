#pragma once
// The finished dive's report as lists the screen can show: largest folders,
// verified duplicates and lead groups, each row carrying its display texts
// and, for revealing, the raw bytes of its path.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "PlatformWords.h"
#include "RowsModel.h"

namespace dustwane {

class DeepInspectionStore;

class DeepReport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* store READ store WRITE setStore NOTIFY storeChanged)
    // The window's words for the platform's things (the file manager).
    Q_PROPERTY(dustwane::PlatformWords* words READ words WRITE setWords NOTIFY wordsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString foldersSummary READ foldersSummary NOTIFY changed)
    Q_PROPERTY(QString duplicatesSummary READ duplicatesSummary NOTIFY changed)
    Q_PROPERTY(QString duplicatesCheckedText READ duplicatesCheckedText NOTIFY changed)
    // name, sizeText, share, pathText, pathBytes, countedText, childEntries
    // (childEntries: list of {name, sizeText, pathBytes}); share is the
    // folder's size as a part of the largest folder's, for its bar.
    Q_PROPERTY(dustwane::RowsModel* folders READ folders CONSTANT)
    // title, share, files (list of {pathText, pathBytes}); share is the
    // group's redundant size as a part of the largest group's.
    Q_PROPERTY(dustwane::RowsModel* duplicates READ duplicates CONSTANT)
    // title, summary, leads (a RowsModel of lead rows)
    Q_PROPERTY(dustwane::RowsModel* leadGroups READ leadGroups CONSTANT)

public:
    explicit DeepReport(QObject* parent = nullptr);

    QObject* store() const;
    void setStore(QObject* store);
    PlatformWords* words() const { return words_; }
    void setWords(PlatformWords* words);

    bool isEmpty() const;
    QString foldersSummary() const;
    QString duplicatesSummary() const;
    QString duplicatesCheckedText() const;
    RowsModel* folders() const { return folders_; }
    RowsModel* duplicates() const { return duplicates_; }
    RowsModel* leadGroups() const { return leadGroups_; }

    // Lead rows: name, sizeText, caution, cautionIsWarning, pathText,
    // pathBytes, whatIFound, beforeRemoval.
    static QList<QByteArray> leadFields();

    // `bytes` as a part of `largest`, from 0 to 1: the length of a bar
    // beside bars of the same list. 0 when the largest is not above 0.
    static double shareOfLargest(qint64 bytes, qint64 largest);

signals:
    void storeChanged();
    void wordsChanged();
    void changed();

private:
    void rebuildFolders();
    void rebuildDuplicates();
    void rebuildLeads();

    QPointer<DeepInspectionStore> store_;
    QPointer<PlatformWords> words_;
    RowsModel* folders_;
    RowsModel* duplicates_;
    RowsModel* leadGroups_;
    QList<RowsModel*> leadModels_;
};

}  // namespace dustwane
