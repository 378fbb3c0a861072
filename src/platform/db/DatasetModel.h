#pragma once

#include <QAbstractTableModel>
#include <exception>

class Dataset;

// A table model over a Dataset for grids. It holds no copy of the rows; the
// display role gives the raw value (formatting belongs to the grid) and the edit
// role writes through Dataset::setValue. A view follows the dataset's current row
// through Dataset::afterScroll / currentRow(). An edit the dataset refuses with an
// exception makes setData return false and is handed on through editFailed (the
// grid shows it); nothing is thrown into the view that called setData.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void setReadOnly(bool readOnly);
    int columnOf(const QString &field) const;

Q_SIGNALS:
    void editFailed(const std::exception_ptr &error);

private:
    Dataset *m_dataset;
    bool m_readOnly = true;
};
