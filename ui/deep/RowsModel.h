#pragma once
// A read-only list model of rows whose fields are named once, at creation.
// The report's lists are built whole from the store's records and replaced
// whole when the store publishes new ones.
#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>

namespace dustwane {

class RowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    RowsModel(QList<QByteArray> fieldNames, QObject* parent = nullptr);

    int count() const { return int(rows_.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // One value per field name, in the order given at creation.
    void setRows(QList<QVariantList> rows);
    // Value of a field by name; for tests and for QML code outside a delegate.
    Q_INVOKABLE QVariant value(int row, const QString& field) const;

signals:
    void countChanged();

private:
    QList<QByteArray> fieldNames_;
    QList<QVariantList> rows_;
};

}  // namespace dustwane
