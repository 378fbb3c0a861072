#pragma once

#include "GridColumn.h"
#include "GridModel.h"
#include "GridSummary.h"

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <vector>

class Dataset;
class GridFooter;
class GridHeader;
class QMenu;
class QTimer;
class QTreeView;

// The grid of every list and detail screen: declared columns over a model
// (usually a DatasetModel), read-only or edited in place, with a filter row,
// band captions, footer summaries, grouping, columns the user can show or hide
// (remembered in the screen's settings store) and export of all rows.
// Over a DatasetModel the grid follows the dataset's current row and moving the
// selection moves the dataset. The grid catches up with the dataset's row when
// the event loop next runs, so code walking a dataset through many rows pays
// nothing for the grid; currentSourceRow() already answers with that row.
// Texts cut by a narrow column show whole in a tool tip, and a column is never
// narrower than its caption unless the user made it so.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;
    Dataset *dataset() const;  // when the model is a DatasetModel

    GridColumn &addColumn(const QString &field, const QString &caption, int width = 100,
                          ColumnKind kind = ColumnKind::Text);
    void setBand(const QString &caption);  // one band over every column declared so far

    void setReadOnly(bool readOnly);  // read-only by default
    bool isReadOnly() const;
    void setFilterRowVisible(bool visible);
    void setFilterMatch(FilterMatch match);
    void setFilterText(const QString &field, const QString &text);  // as if typed in the filter row
    void clearFilters();
    void setMultiSelection(bool multi);
    void setRowsFitText(bool fit);  // rows grow to show multi-line texts whole
    // Editable grids over a dataset, as in-place definition lists: Insert, or Down
    // on the last row, appends a row (Down on a new row posts it first); moving
    // to another row posts the edited one.
    void setAppendRows(bool on) { m_appendRows = on; }
    void setPostOnRowChange(bool on) { m_postOnRowChange = on; }

    // Footer figure under a column, e.g. (Count, "Öğrenci Sayısı: 0.") or (Sum, ",0.00").
    void addSummary(const QString &field, SummaryKind kind, const QString &format = {});
    Decimal summaryValue(const QString &field, SummaryKind kind) const;
    QString footerText(const QString &field) const;

    void groupBy(const QStringList &fields);  // empty ends grouping
    void expandAll();

    // Visible columns are stored under this name and restored at once.
    void setSettingsStore(const QString &storeName);
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;

    // Bulk changes: no rebuilding or repainting until the matching endUpdate().
    void beginUpdate();
    void endUpdate();

    int rowCount() const;  // rows passing the filter, all groups included
    int currentSourceRow() const;
    void setCurrentSourceRow(int sourceRow);
    // Puts the keyboard in the first visible cell of the dataset's current row
    // (a row just appended), ready for typing.
    void focusFirstCell();
    QList<int> selectedSourceRows() const;
    void setContextMenu(QMenu *menu);  // shown on right click over the rows

    GridModel *gridModel() const { return m_model; }
    QTreeView *view() const { return m_view; }
    GridHeader *header() const { return m_header; }
    QList<int> visibleColumnsInOrder() const;  // logical columns, left to right

Q_SIGNALS:
    void doubleClicked(int sourceRow);
    void contextMenuRequested(const QPoint &globalPos);
    void currentRowChanged(int sourceRow);
    void footerChanged();  // summaries were computed again (filter, rows or values changed)

private:
    void computeFooter();  // every summary afresh
    void showFooter();     // the summaries' texts under their columns
    void afterRebuild();
    void followDataset();
    void followSoon();     // the dataset moved: follow it at the next turn of the event loop
    void currentChanged(const QModelIndex &current);
    void showColumnMenu(const QPoint &pos);
    void applyInitialVisibility() const;  // columns declared hidden() since the last call
    void saveColumns() const;
    void restoreColumns();
    void fitCaptions();  // declared widths grow to show their captions whole

    GridModel *m_model;
    QTreeView *m_view;
    GridHeader *m_header;
    GridFooter *m_footer;
    QPointer<QAbstractItemModel> m_source;
    QPointer<Dataset> m_dataset;
    std::vector<GridSummary> m_summaries;
    QPointer<QMenu> m_contextMenu;
    QString m_store;
    QTimer *m_follow;
    QSet<int> m_storedWidths;  // columns whose width the user chose
    bool m_captionsFitted = false;
    bool m_syncing = false;
    bool m_restoring = false;  // moving sections back from the store saves nothing
    bool m_appendRows = false;
    bool m_postOnRowChange = false;
    int m_updateDepth = 0;
    mutable int m_layoutApplied = 0;  // declared columns whose first visibility is set

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
