#pragma once

#include "GridColumn.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <deque>
#include <memory>
#include <vector>

// How the filter row matches text columns.
enum class FilterMatch { Contains, StartsWith };

// The rows a DataGrid shows: the declared columns of a source model, narrowed by
// the filter row, sorted, and grouped into a tree by one or more columns. Group
// rows show "Caption: value (count)". Every source row that passes the filter is
// reachable under exactly one group. Display texts come from the columns' formats;
// the edit role gives the raw value.
class GridModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const { return m_source; }

    GridColumn &addColumn(const GridColumn &column);
    int columnCountDeclared() const { return int(m_columns.size()); }
    const GridColumn &column(int index) const { return m_columns.at(index); }
    GridColumn &column(int index) { return m_columns.at(index); }
    int columnOf(const QString &field) const;  // -1 when not declared
    int sourceColumn(int column) const { return m_sourceColumns.at(column); }

    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }

    // Filter row: empty text (or PartiallyChecked for check columns) means no filter.
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void setCheckFilter(int column, Qt::CheckState state);
    void setFilterMatch(FilterMatch match);
    void clearFilters();

    void setGroupColumns(const QList<int> &columns);
    QList<int> groupColumns() const { return m_groupColumns; }

    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Bulk changes: source changes are collected and applied once at the end.
    void beginUpdate();
    void endUpdate();

    // Source rows that pass the filter, in display order (groups flattened).
    const std::vector<int> &filteredRows() const { return m_rows; }
    QVariant rawValue(int sourceRow, int column) const;
    QString displayText(int sourceRow, int column) const;

    bool isGroupRow(const QModelIndex &index) const;
    int sourceRow(const QModelIndex &index) const;  // -1 for group rows
    QModelIndex indexOfSourceRow(int sourceRow, int column = 0) const;  // invalid when filtered out
    QString groupText(const QModelIndex &index) const;
    int groupLevel(const QModelIndex &index) const;  // 0 for top-level groups

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void rowsRebuilt();                 // the row set (filter, grouping, source rows) changed
    void valuesChanged();               // values of shown rows changed

private:
    struct Node;
    struct Location {
        Node *node = nullptr;
        int position = -1;
    };

    void rebuild();
    void requestRebuild();
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void resolveColumns();
    bool accepts(int sourceRow) const;
    void buildGroups(Node *node, int level);
    Node *nodeOf(const QModelIndex &index) const;  // the node an index lives in

    QPointer<QAbstractItemModel> m_source;
    std::deque<GridColumn> m_columns;
    std::vector<int> m_sourceColumns;
    struct ColumnFilter {
        QString text;
        Qt::CheckState check = Qt::PartiallyChecked;
    };
    std::vector<ColumnFilter> m_filters;
    FilterMatch m_match = FilterMatch::Contains;
    QList<int> m_groupColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_editable = false;
    int m_updateDepth = 0;
    bool m_pendingRebuild = false;

    std::vector<int> m_rows;
    std::unique_ptr<Node> m_root;
    std::vector<Location> m_locations;  // by source row
};

// Turkish case folding for case-blind matching: "İ" -> "i", "I" -> "ı".
QString foldTurkish(const QString &text);
