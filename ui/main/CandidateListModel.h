#pragma once
// The candidate rows in their shown order, for a lazily built list. Each
// row's notes-expanded state lives here, keyed by id, so that it survives
// delegates being recycled while scrolling and is dropped with the row.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <set>
#include <string>

#include "Places.h"
#include "RadazarStore.h"

namespace dustwane {

class CandidateListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ContentView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        NameRole,
        PathRole,
        SymbolRole,
        RiskTextRole,
        ReviewRole,
        ExplanationRole,
        SizeTextRole,
        CheckedRole,
        ExpandedRole,
        WhatIFoundRole,
        WhatHappensRole,
        CanRebuildRole,
        UrlBytesRole,
        // The row as a screen reader says it: name, size, risk, approved or not.
        SpokenRole,
    };

    // `words` name the platform's tools in the Development Wing's notes.
    explicit CandidateListModel(PlaceWords words, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(rows_.size()); }

    // Shows `rows`. When `rebuilt` is true (a new scan's items), every row
    // counts as new and loses its expanded notes.
    void update(const RadazarItemList& rows, const IdSet& selected, bool rebuilt);

    Q_INVOKABLE void setExpanded(int row, bool expanded);
    Q_INVOKABLE int rowOf(const QByteArray& id) const;

signals:
    void countChanged();

private:
    static QString sizeText(const RadazarItem& item);
    const PlaceWords words_;
    RadazarItemList rows_;
    IdSet selected_;
    std::set<std::string> expanded_;
};

}  // namespace dustwane
