#pragma once
// The report's read-only lists. RowsModel is what QML sees: the count and
// the roles. Rows<Row> holds one list's rows, each list with its own row
// type whose roles are an enum class (see DeepReportRows.h). The lists are
// built whole from the store's records and replaced whole when the store
// publishes new ones.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>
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
// `static QHash<int, QByteArray> roleNames()`.
template <typename Row>
class Rows final : public RowsModel {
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
