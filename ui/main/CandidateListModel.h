#pragma once
// The candidate rows in their shown order, for a lazily built list. Each
// row's notes-expanded state lives here, keyed by id, so that it survives
// delegates being recycled while scrolling and is dropped with the row.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <set>
#include <string>

#include "Places.h"
#include "RadazarStore.h"
#include "RowsModel.h"

namespace dustwane {

// One candidate as its row shows it. A row's roles are its fields, by the
// same names in QML.
struct CandidateRow {
    enum class Role {
        itemId = Qt::UserRole + 1,
        name,
        path,
        symbol,
        riskText,
        review,
        explanation,
        sizeText,
        checked,
        expanded,
        whatIFound,
        whatHappens,
        canRebuild,
        urlBytes,
        spoken,
    };
    QByteArray itemId;
    QString name;
    QString path;
    QString symbol;
    QString riskText;
    bool review = false;
    QString explanation;
    QString sizeText;
    bool checked = false;
    bool expanded = false;
    QString whatIFound;
    QString whatHappens;
    QString canRebuild;
    QByteArray urlBytes;
    // The row as a screen reader says it: name, size, risk, approved or not.
    QString spoken;

    const QByteArray& key() const { return itemId; }
    bool operator==(const CandidateRow&) const = default;
    QVariant value(Role role) const;
    static QHash<int, QByteArray> roleNames();
};

class CandidateListModel : public Rows<CandidateRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by StandardScreenState")

public:
    // `words` name the platform's tools in the Development Wing's notes.
    explicit CandidateListModel(PlaceWords words, QObject* parent = nullptr);

    // Shows `items`. When `rebuilt` is true (a new scan's items), every row
    // counts as new and loses its expanded notes.
    void update(const RadazarItemList& items, const IdSet& selected, bool rebuilt);

    Q_INVOKABLE void setExpanded(int row, bool expanded);

    // The size a row shows: disk usage or length, a lower bound where the
    // assessment stopped early, the files' lengths beside a disk usage that
    // differs from them.
    static QString sizeText(const RadazarItem& item);

private:
    CandidateRow rowOf(const RadazarItem& item, bool checked, bool expanded) const;

    const PlaceWords words_;
    std::set<std::string> expanded_;
};

}  // namespace dustwane
