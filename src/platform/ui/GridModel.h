#pragma once

#include <functional>

#include "GridColumn.h"
#include "GridFilter.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <deque>
#include <memory>
#include <vector>

// The rows a DataGrid shows: the declared columns of a source model, narrowed by
// the filter row, sorted, and grouped into a tree by one or more columns. Group
// rows show "Caption: value (count)". Every source row that passes the filter is
// reachable under exactly one group. Display texts come from the columns' formats;
// the edit role gives the raw value.
//
// A change of one source row is applied in place, so a large list stays quick:
//  - an inserted row is shown at its place in the order, filter or not (a new,
//    still empty row must be visible to be typed into);
//  - a change of a whole row (a post, a cancel, a refresh) decides again whether
//    the row passes the filter and where it sorts: it leaves, joins or moves;
//  - a change of single cells (typing) repaints the row and leaves it in place;
//  - a removed row leaves.
// Grouped rows, several rows at once and resets rebuild everything.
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

    // Rows drawn in one of the program's shared row styles ("iptal": cancelled
    // rows, red and struck through) when `applies` says so for the source row.
    void setRowStyle(const QString &style, std::function<bool(int sourceRow)> applies);
    QString rowStyle(int sourceRow) const;  // empty when the row is drawn plainly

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

    // Source rows shown (those that pass the filter, and new ones), in display
    // order with groups flattened.
    const std::vector<int> &filteredRows() const { return m_rows; }
    int sourceRowCount() const { return int(m_locations.size()); }
    // True while shown rows are inserted, removed or moved one by one (the view's
    // current row moves with them; that is no choice of the user).
    bool isChangingRows() const { return m_changingRows; }
    QVariant rawValue(int sourceRow, int column) const;
    QString displayText(int sourceRow, int column) const;
    QVariant sortValue(int sourceRow, int column) const;  // what sorting and grouping compare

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
    void rowsRebuilt();                 // the row set (filter, grouping, source rows) was built afresh
    // One row at a time, between rebuilds:
    void sourceRowsShifted(int first, int delta);  // source rows from first renumbered (+inserted, -removed)
    void rowShown(int sourceRow);                  // the row joined the shown rows
    void rowHidden(int sourceRow);                 // the row left them (still readable in the source)
    void rowValuesChanged(int sourceRow);          // values of a shown row changed

private:
    struct Node;
    struct Location {
        Node *node = nullptr;
        int position = -1;
    };

    void rebuild();
    void requestRebuild();
    bool rebuildsEverything() const;  // grouped, or inside beginUpdate()
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceRowsInserted(int first, int last);
    void sourceRowsAboutToBeRemoved(int first, int last);
    void sourceRowsRemoved(int first, int last);
    void resolveColumns();
    void buildGroups(Node *node, int level);
    Node *nodeOf(const QModelIndex &index) const;  // the node an index lives in

    // One shown row at a time, in the ungrouped list.
    bool sortsBefore(int a, int b) const;
    int placeFor(int sourceRow) const;  // where the row belongs among m_rows
    void showRow(int sourceRow);
    void hideRow(int sourceRow);
    void reposition(int sourceRow);
    void renumber(int fromPosition);

    QPointer<QAbstractItemModel> m_source;
    std::deque<GridColumn> m_columns;
    std::vector<int> m_sourceColumns;
    std::vector<GridFilter::Condition> m_filters;
    FilterMatch m_match = FilterMatch::Contains;
    GridFilter m_filter;
    QList<int> m_groupColumns;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_editable = false;
    QString m_rowStyle;
    std::function<bool(int)> m_rowStyleApplies;
    int m_updateDepth = 0;
    bool m_pendingRebuild = false;
    bool m_changingRows = false;

    std::vector<int> m_rows;
    std::unique_ptr<Node> m_root;
    std::vector<Location> m_locations;  // by source row
};
