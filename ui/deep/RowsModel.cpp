/*
 * Serves rows of plain QVariantLists to a view, one field per role. A role number minus
 * Qt::UserRole gives the field's column, and fieldNames_ names each column.
 */
#include "RowsModel.h"

namespace dustwane {

RowsModel::RowsModel(QList<QByteArray> fieldNames, QObject* parent)
    : QAbstractListModel(parent), fieldNames_(std::move(fieldNames))
{
}

int RowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    // For example, role Qt::UserRole + 2 reads column 2. Roles below Qt::UserRole, or past the
    // last name, return empty.
    const int field = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= rows_.size() || field < 0 ||
        field >= fieldNames_.size())
        return {};
    return rows_[index.row()].value(field);
}

QHash<int, QByteArray> RowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < fieldNames_.size(); ++i)
        names.insert(Qt::UserRole + i, fieldNames_[i]);
    return names;
}

void RowsModel::setRows(QList<QVariantList> rows)
{
    // The count is compared before the swap; countChanged fires only when the number of rows
    // differs.
    const bool countChanges = rows.size() != rows_.size();
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

QVariant RowsModel::value(int row, const QString& field) const
{
    // The field name is looked up as UTF-8 bytes among fieldNames_. An unknown name or a row out
    // of range gives an empty QVariant.
    const int column = int(fieldNames_.indexOf(field.toUtf8()));
    if (row < 0 || row >= rows_.size() || column < 0)
        return {};
    return rows_[row].value(column);
}

}  // namespace dustwane
