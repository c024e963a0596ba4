#pragma once
// The rows of the Deep Inspection report's lists, each with its display
// texts and, for revealing, the raw bytes of its path. A row's roles are
// its fields, by the same names in QML.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "RowsModel.h"

namespace dustwane {

// One of the largest folders; share is its size as a part of the largest
// folder's, for its bar.
struct DeepFolderRow {
    enum class Role { name = Qt::UserRole + 1, sizeText, share, pathText, pathBytes, countedText, childEntries };
    QString name;
    QString sizeText;
    double share = 0;
    QString pathText;
    QByteArray pathBytes;
    QString countedText;
    QVariantList childEntries;  // each {name, sizeText, pathBytes}

    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

// A group of verified duplicates; share is its redundant size as a part of
// the largest group's.
struct DeepDuplicateRow {
    enum class Role { title = Qt::UserRole + 1, share, files };
    QString title;
    double share = 0;
    QVariantList files;  // each {pathText, pathBytes}

    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

// One lead of a lead group.
struct DeepLeadRow {
    enum class Role {
        name = Qt::UserRole + 1,
        sizeText,
        caution,
        cautionIsWarning,
        pathText,
        pathBytes,
        whatIFound,
        beforeRemoval,
    };
    QString name;
    QString sizeText;
    QString caution;
    bool cautionIsWarning = false;
    QString pathText;
    QByteArray pathBytes;
    QString whatIFound;
    QString beforeRemoval;

    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

// A group of leads with its own list of lead rows, owned by the report.
struct DeepLeadGroupRow {
    enum class Role { title = Qt::UserRole + 1, summary, leads };
    QString title;
    QString summary;
    RowsModel* leads = nullptr;

    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

// One finding of the group of what the system keeps.
struct DeepSystemRow {
    enum class Role {
        title = Qt::UserRole + 1,
        summary,
        sizeText,
        reason,
        commands,
        items,
        moreText,
        pathText,
        pathBytes,
    };
    QString title;
    QString summary;
    QString sizeText;
    QString reason;
    QVariantList commands;  // each {text}: a shell line to copy
    QVariantList items;     // each {name, sizeText}, the largest few
    QString moreText;       // "and 12 more", or empty
    QString pathText;
    QByteArray pathBytes;

    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

using DeepFolderRows = Rows<DeepFolderRow>;
using DeepSystemRows = Rows<DeepSystemRow>;
using DeepDuplicateRows = Rows<DeepDuplicateRow>;
using DeepLeadRows = Rows<DeepLeadRow>;
using DeepLeadGroupRows = Rows<DeepLeadGroupRow>;

}  // namespace dustwane
