/*
 * Adapts a Dataset to Qt's flat table model. Rows and columns are read straight from the dataset,
 * and its shape and value signals are passed on as the matching begin/end and dataChanged
 * notifications. Edits are applied to the dataset's current row. The model starts read-only, so
 * setData refuses every cell until setReadOnly(false) is called.
 */
#include "platform/db/DatasetModel.h"

#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Each announce signal maps to Qt's begin call and each completion to the end call, so views
    // see a reset, insert or removal only in the order the dataset reports it.
    connect(dataset, &Dataset::rowsAboutToReset, this, &DatasetModel::beginResetModel);
    connect(dataset, &Dataset::rowsReset, this, &DatasetModel::endResetModel);
    connect(dataset, &Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::endInsertRows);
    connect(dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::endRemoveRows);
    connect(dataset, &Dataset::valueChanged, this, [this](int row, int column) {
        const QModelIndex at = index(row, column);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        // With no columns there is no valid index range to report, because index(row, -1) would be
        // invalid.
        if (columnCount() > 0)
            Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole, Qt::EditRole});
    });
}

Dataset *DatasetModel::dataset() const
{
    return m_dataset;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, and a flat table has none.
    return parent.isValid() ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset->fieldCount();
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    try {
        return m_dataset->value(index.row(), index.column());
    } catch (const DbError &) {
        return QVariant();  // a note or picture read on demand failed: a painting view shows it empty
    }
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        // setValue acts on the current row, so the dataset is moved to that row first.
        // setCurrentRow refuses while a row is being edited, so writing into another row during an
        // edit returns false and leaves both rows as they were.
        if (index.row() != m_dataset->currentRow() && !m_dataset->setCurrentRow(index.row()))
            return false;
        m_dataset->setValue(m_dataset->field(index.column()).name, value);
        return true;
    } catch (...) {
        Q_EMIT editFailed(std::current_exception());
        return false;
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Headers show the field's upper-case name, not the caption set on the dataset.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_dataset->fieldCount())
        return m_dataset->field(section).name;
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !m_readOnly && !m_dataset->field(index.column()).readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

void DatasetModel::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

int DatasetModel::columnOf(const QString &field) const
{
    return m_dataset->fieldIndex(field);
}
