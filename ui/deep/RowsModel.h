#pragma once
// The screens' lists. RowsModel is what QML sees: the count and the roles.
// Rows<Row> holds one list's rows, each list with its own row type whose
// roles are an enum class (see DeepReportRows.h, CandidateRow.h). The lists
// are built whole from the store's records; the report's are replaced whole
// when the store publishes new ones, the candidates' are brought up to date
// row by row.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
#include <set>
#include <utility>

namespace dustwane {

class RowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

signals:
    void countChanged();
};

// `Row` gives `enum class Role`, `QVariant value(Role) const` and
// `static QHash<int, QByteArray> roleNames()`; for updateRows, also `key()`
// (what stays the same while the row is listed) and `==`.
template <typename Row>
class Rows : public RowsModel {
public:
    explicit Rows(QObject* parent = nullptr) : RowsModel(parent) {}

    const QList<Row>& rows() const { return rows_; }

    void setRows(QList<Row> rows) {
        const bool countChanges = rows.size() != rows_.size();
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        if (countChanges) emit countChanged();
    }

    // Shows `rows` by removing, inserting and moving rows instead of a
    // reset, so that the list keeps its scroll position and surviving rows
    // keep their delegates; a row whose values changed is announced.
    void updateRows(const QList<Row>& rows) {
        const qsizetype before = rows_.size();
        std::set<std::decay_t<decltype(rows.front().key())>> wanted;
        for (const Row& row : rows) wanted.insert(row.key());
        for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
            if (wanted.count(rows_.at(i).key())) continue;
            beginRemoveRows({}, int(i), int(i));
            rows_.removeAt(i);
            endRemoveRows();
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Row& row = rows.at(i);
            qsizetype found = -1;
            for (qsizetype j = i; j < rows_.size(); ++j)
                if (rows_.at(j).key() == row.key()) {
                    found = j;
                    break;
                }
            if (found < 0) {
                beginInsertRows({}, int(i), int(i));
                rows_.insert(i, row);
                endInsertRows();
                continue;
            }
            if (found != i) {
                beginMoveRows({}, int(found), int(found), {}, int(i));
                rows_.move(found, i);
                endMoveRows();
            }
            setRow(int(i), row);
        }
        if (before != rows_.size()) emit countChanged();
    }

    // Replaces one row, announcing it when its values changed.
    void setRow(int i, const Row& row) {
        if (i < 0 || i >= rows_.size() || rows_.at(i) == row) return;
        rows_[i] = row;
        emit dataChanged(index(i), index(i));
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
        return rows_[index.row()].value(static_cast<typename Row::Role>(role));
    }

    QHash<int, QByteArray> roleNames() const override { return Row::roleNames(); }

private:
    QList<Row> rows_;
};

}  // namespace dustwane
