/*
 * Combines a GridView, a GridHeader with filter editors, and an optional summary footer over a
 * GridModel proxy that filters, sorts and groups a source model. When the source is a
 * DatasetModel, the grid's current row and the dataset's current row follow each other:
 * followDataset moves the selection to the dataset, currentChanged moves the dataset to the
 * selection, and m_syncing stops each from echoing the other. m_follow defers following to the
 * next turn of the event loop. beginUpdate and endUpdate nest and hold back footer and follow work
 * until the outermost call ends. Column order, visibility and widths are saved through Settings.
 */
#include "DataGrid.h"

#include "ErrorBoundary.h"
#include "GridEditorDelegate.h"
#include "GridFooter.h"
#include "GridHeader.h"
#include "GridToolTips.h"
#include "GridView.h"
#include "Settings.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Keys are prefixed with the grid's object name, or "grid" without one: "grid/visibleColumns".
QString storeKey(const QWidget *grid, const QString &name)
{
    return (grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName()) + QLatin1Char('/') + name;
}

} // namespace

DataGrid::DataGrid(QWidget *parent)
    : QWidget(parent), m_model(new GridModel(this)), m_view(new GridView(this)), m_follow(new QTimer(this))
{
    // The header gets the proxy model so it can place its editors over the right columns.
    m_header = new GridHeader(m_model, m_view);
    m_view->setHeader(m_header);
    m_view->setModel(m_model);
    m_view->setUniformRowHeights(true);
    m_view->setRootIsDecorated(false);
    m_view->setAlternatingRowColors(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setItemDelegate(new GridEditorDelegate(m_model, m_view));
    // The filter lets eventFilter see key presses before the view moves its current cell.
    m_view->installEventFilter(this);
    setFocusProxy(m_view);  // a screen that focuses the grid puts the keyboard in its rows
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    new GridToolTips(m_view, m_header);
    // Single-shot, so several followSoon calls in one event turn give one follow.
    m_follow->setSingleShot(true);
    connect(m_follow, &QTimer::timeout, this, &DataGrid::followDataset);

    m_footer = new GridFooter(m_header, this);
    // The frame width offset lines the footer's cells up with the columns drawn inside the view's
    // frame.
    m_footer->setLeftOffset(m_view->frameWidth());
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);

    connect(m_model, &GridModel::rowsRebuilt, this, &DataGrid::afterRebuild);
    // Footer figures follow single rows by the difference, without a pass over every row.
    connect(m_model, &GridModel::sourceRowsShifted, this, [this](int first, int delta) {
        for (GridSummary &summary : m_summaries)
            summary.sourceRowsShifted(first, delta);
    });
    connect(m_model, &GridModel::rowShown, this, [this](int row) {
        for (GridSummary &summary : m_summaries)
            summary.rowShown(*m_model, row);
        showFooter();
        // A newly shown row may be the dataset's current row, so the selection follows it.
        followSoon();
    });
    connect(m_model, &GridModel::rowHidden, this, [this](int row) {
        for (GridSummary &summary : m_summaries)
            summary.rowHidden(row);
        showFooter();
    });
    connect(m_model, &GridModel::rowValuesChanged, this, [this](int row) {
        for (GridSummary &summary : m_summaries)
            summary.rowChanged(*m_model, row);
        showFooter();
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentChanged(current); });
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        // Rows that have no source row are not reported.
        const int row = m_model->sourceRow(index);
        if (row >= 0)
            Q_EMIT doubleClicked(row);
    });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right-click first makes the clicked row current, so the menu acts on that row.
        const QModelIndex index = m_view->indexAt(pos);
        if (index.isValid())
            m_view->setCurrentIndex(index);
        const QPoint global = m_view->viewport()->mapToGlobal(pos);
        Q_EMIT contextMenuRequested(global);
        if (m_contextMenu)
            m_contextMenu->popup(global);
    });
    connect(m_header, &QWidget::customContextMenuRequested, this, &DataGrid::showColumnMenu);
    connect(m_header, &QHeaderView::sectionMoved, this, [this] {
        // restoreColumns also moves sections; saving then would write the layout back while it is
        // still being restored.
        if (!m_restoring)
            saveColumns();
    });
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        const bool again = m_header->sortIndicatorSection() == column;
        // Clicking the sorted column again flips ascending to descending; a second click on a
        // descending column, or a click on another column, sorts ascending.
        const Qt::SortOrder order = again && m_header->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_header->setSortIndicator(column, order);
        m_model->sort(column, order);
    });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // The header's filter editors and the footer cells are placed by column offsets, which
        // change with horizontal scrolling.
        m_header->placeEditors();
        m_footer->update();
    });
}

DataGrid::~DataGrid()
{
    saveColumns();  // widths change too often to store on every move
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    // Signals from the previous dataset must stop reaching this grid.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_source = model;
    auto *datasetModel = qobject_cast<DatasetModel *>(model);
    m_dataset = datasetModel ? datasetModel->dataset() : nullptr;
    if (datasetModel) {
        // The new source model takes the grid's current read-only state.
        datasetModel->setReadOnly(isReadOnly());
        connect(datasetModel, &DatasetModel::editFailed, this, &showError);
    }
    if (m_dataset)
        connect(m_dataset, &Dataset::afterScroll, this, &DataGrid::followSoon);
    m_model->setSourceModel(model);
}

QAbstractItemModel *DataGrid::model() const
{
    return m_source;
}

Dataset *DataGrid::dataset() const
{
    return m_dataset;
}

GridColumn &DataGrid::addColumn(const QString &field, const QString &caption, int width, ColumnKind kind)
{
    GridColumn &column = m_model->addColumn(GridColumn(field, caption, width, kind));
    // The column just added is the last declared one.
    const int index = m_model->columnCountDeclared() - 1;
    m_header->resizeSection(index, width);
    m_header->rebuildEditors();
    return column;
}

void DataGrid::setBand(const QString &caption)
{
    // Every declared column, including ones added before, gets the same band caption.
    for (int c = 0; c < m_model->columnCountDeclared(); ++c)
        m_model->column(c).band(caption);
    m_header->rebuildEditors();
}

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setEditable(!readOnly);
    // The source model, when it is a DatasetModel, must also refuse edits.
    if (auto *datasetModel = qobject_cast<DatasetModel *>(m_source.data()))
        datasetModel->setReadOnly(readOnly);
    m_view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                           | QAbstractItemView::AnyKeyPressed);
}

bool DataGrid::isReadOnly() const
{
    return !m_model->isEditable();
}

void DataGrid::setFilterRowVisible(bool visible)
{
    m_header->setFilterRowVisible(visible);
}

void DataGrid::setFilterMatch(FilterMatch match)
{
    m_model->setFilterMatch(match);
}

void DataGrid::setFilterText(const QString &field, const QString &text)
{
    const int column = m_model->columnOf(field);
    // An unknown field is ignored.
    if (column < 0)
        return;
    m_model->setFilterText(column, text);
    // The header's filter editor is updated too, so the editor text and the filter agree.
    m_header->setFilterEditorText(column, text);
}

void DataGrid::clearFilters()
{
    m_model->clearFilters();
    m_header->rebuildEditors();
}

void DataGrid::setMultiSelection(bool multi)
{
    m_view->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DataGrid::setRowsFitText(bool fit)
{
    // Fitting rows to text needs per-row heights, so the uniform-height shortcut is turned off.
    m_view->setUniformRowHeights(!fit);
    m_view->setWordWrap(fit);
}

void DataGrid::addSummary(const QString &field, SummaryKind kind, const QString &format)
{
    const int column = m_model->columnOf(field);
    // A summary must refer to a declared column; an unknown field only logs a warning.
    if (column < 0) {
        qWarning("DataGrid: summary over the undeclared field %s", qPrintable(field));
        return;
    }
    m_summaries.emplace_back(column, kind, format);
    computeFooter();
}

Decimal DataGrid::summaryValue(const QString &field, SummaryKind kind) const
{
    const int column = m_model->columnOf(field);
    // A summary already shown in the footer returns its kept value.
    for (const GridSummary &summary : m_summaries)
        if (summary.column() == column && summary.kind() == kind)
            return summary.value();
    // Otherwise the value is computed once and not kept; for an unknown field it is an uncomputed
    // summary's value.
    GridSummary adHoc(column, kind, QString());
    if (column >= 0)
        adHoc.compute(*m_model);
    return adHoc.value();
}

QString DataGrid::footerText(const QString &field) const
{
    return m_footer->text(m_model->columnOf(field));
}

void DataGrid::computeFooter()
{
    // Inside beginUpdate/endUpdate nothing is computed; the outermost endUpdate computes
    // everything once.
    if (m_updateDepth > 0)
        return;
    for (GridSummary &summary : m_summaries)
        summary.compute(*m_model);
    showFooter();
}

void DataGrid::showFooter()
{
    if (m_updateDepth > 0)
        return;
    QMap<int, QStringList> texts;
    QSet<int> rightAligned;
    for (const GridSummary &summary : m_summaries) {
        // Several summaries on one column stack into one list of lines.
        texts[summary.column()].append(summary.text());
        // Numeric columns' footer cells are right-aligned.
        if (m_model->column(summary.column()).isNumeric())
            rightAligned.insert(summary.column());
    }
    m_footer->setTexts(texts, rightAligned);
    Q_EMIT footerChanged();
}

void DataGrid::groupBy(const QStringList &fields)
{
    QList<int> columns;
    // Unknown fields are dropped; an empty list ungroups the grid.
    for (const QString &field : fields)
        if (const int column = m_model->columnOf(field); column >= 0)
            columns.append(column);
    // Expand arrows are shown only while grouping.
    m_view->setRootIsDecorated(!columns.isEmpty());
    m_model->setGroupColumns(columns);
}

void DataGrid::expandAll()
{
    m_view->expandAll();
}

void DataGrid::afterRebuild()
{
    // Group rows span all columns, so their caption is not cut off at the first column's width.
    std::function<void(const QModelIndex &)> spanGroups = [&](const QModelIndex &parent) {
        const int rows = m_model->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (!m_model->isGroupRow(index))
                return;  // a level holds either groups or rows
            m_view->setFirstColumnSpanned(row, parent, true);
            spanGroups(index);
        }
    };
    if (!m_model->groupColumns().isEmpty())
        spanGroups(QModelIndex());
    computeFooter();
    // A rebuild may drop the selection; it goes back to the dataset's current row.
    followDataset();
}

void DataGrid::followSoon()
{
    // A zero-delay timer runs after the current event is handled.
    if (!m_follow->isActive())
        m_follow->start(0);
}

void DataGrid::followDataset()
{
    // A direct call also cancels a pending follow.
    m_follow->stop();
    // No following while this grid is already moving rows, during updates, or without a dataset.
    if (!m_dataset || m_syncing || m_updateDepth > 0)
        return;
    QModelIndex index = m_model->indexOfSourceRow(m_dataset->currentRow());
    if (!index.isValid())
        return;
    // The current cell keeps its column; in a single-selection grid the
    // highlighted row is the current one too.
    const QModelIndex current = m_view->currentIndex();
    const bool single = m_view->selectionMode() == QAbstractItemView::SingleSelection;
    // Nothing to do when the current cell is already on the dataset's row and, in single
    // selection, that row is selected.
    if (current.isValid() && current.row() == index.row() && current.parent() == index.parent()
        && (!single || m_view->selectionModel()->isRowSelected(index.row(), index.parent())))
        return;
    if (current.isValid())
        index = index.siblingAtColumn(current.column());
    // setCurrentIndex fires currentRowChanged; m_syncing keeps currentChanged from moving the
    // dataset back.
    m_syncing = true;
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->scrollTo(index);
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex &current)
{
    // Changes made by followDataset or during the model's own row changes are not the user's
    // choice of row.
    if (m_syncing || m_model->isChangingRows())
        return;
    const int row = m_model->sourceRow(current);
    if (row < 0)
        return;
    // Emitted even without a dataset, for grids over plain models.
    Q_EMIT currentRowChanged(row);
    if (!m_dataset || m_dataset->currentRow() == row)
        return;
    bool moved = false;
    guarded([&] {
        // A pending edit is posted before leaving the row, but only when m_postOnRowChange is set
        // and the grid is editable.
        if (m_postOnRowChange && !isReadOnly() && m_dataset->isEditing())
            m_dataset->post();
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        moved = m_dataset->setCurrentRow(row);  // details of the dataset reopen here
    });
    if (!moved)
        followDataset();  // a failed post, or a row being edited: its row stays selected
    // A mouse press selects the clicked row after this change of the current
    // one; the grid must end on the dataset's row, so it follows again once the
    // event is done.
    followSoon();
}

int DataGrid::rowCount() const
{
    return int(m_model->filteredRows().size());
}

int DataGrid::currentSourceRow() const
{
    // A follow still pending selects the dataset's row at the next turn of the event loop.
    if (m_follow->isActive() && m_dataset && m_model->indexOfSourceRow(m_dataset->currentRow()).isValid())
        return m_dataset->currentRow();
    // Outside a pending follow, the view's current row; -1 when it has no source row.
    return m_model->sourceRow(m_view->currentIndex());
}

void DataGrid::setCurrentSourceRow(int sourceRow)
{
    // A source row that is filtered out or unknown changes nothing.
    const QModelIndex index = m_model->indexOfSourceRow(sourceRow);
    if (index.isValid()) {
        m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    }
}

void DataGrid::focusFirstCell()
{
    followDataset();
    // The first visible column in the user's visual order, not the first declared one.
    const QList<int> columns = visibleColumnsInOrder();
    const QModelIndex row = m_view->currentIndex();
    if (row.isValid() && !columns.isEmpty())
        m_view->selectionModel()->setCurrentIndex(row.siblingAtColumn(columns.first()),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view->setFocus();
}

QList<int> DataGrid::selectedSourceRows() const
{
    QList<int> rows;
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        if (const int row = m_model->sourceRow(index); row >= 0)
            rows.append(row);
    // Returned in ascending source order, whatever order the rows were selected in; rows without a
    // source row are left out.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::setContextMenu(QMenu *menu)
{
    m_contextMenu = menu;
}

void DataGrid::beginUpdate()
{
    // Only the outermost call stops repainting.
    if (m_updateDepth++ == 0)
        m_view->setUpdatesEnabled(false);
    m_model->beginUpdate();
}

void DataGrid::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored.
    if (m_updateDepth == 0)
        return;
    --m_updateDepth;
    m_model->endUpdate();
    if (m_updateDepth == 0) {
        m_view->setUpdatesEnabled(true);
        computeFooter();
        followDataset();
    }
}

void DataGrid::applyInitialVisibility() const
{
    // m_layoutApplied counts columns that already got their initial visibility, so each column
    // gets it once and later columns get it on the next call, even from const methods.
    for (; m_layoutApplied < m_model->columnCountDeclared(); ++m_layoutApplied)
        m_header->setSectionHidden(m_layoutApplied, !m_model->column(m_layoutApplied).initiallyVisible());
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A pending follow runs first so arrow keys start from the dataset's row.
    if (watched == m_view && event->type() == QEvent::KeyPress && m_follow->isActive())
        followDataset();  // keys move from the row the dataset stands on
    // Only key presses on an editable grid over an open dataset with m_appendRows set can add
    // rows.
    if (watched != m_view || event->type() != QEvent::KeyPress || !m_appendRows || isReadOnly() || !m_dataset
        || !m_dataset->isOpen())
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool atEnd = !m_view->indexBelow(m_view->currentIndex()).isValid();
    // Insert always appends; Down appends only from the last visible row.
    if (key == Qt::Key_Insert || (key == Qt::Key_Down && atEnd)) {
        // Down on a new last row stores it first; the next Down starts another.
        guarded([&] {
            if (key == Qt::Key_Down && m_dataset->state() == Dataset::State::Insert) {
                m_dataset->post();
            } else {
                m_dataset->append();
                focusFirstCell();
            }
        });
        // The key is consumed, so the view does not move after the append or post.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DataGrid::showEvent(QShowEvent *event)
{
    // Initial visibility comes first, so only shown columns' captions decide the fit.
    applyInitialVisibility();
    fitCaptions();
    m_header->placeEditors();
    QWidget::showEvent(event);
}

QList<int> DataGrid::visibleColumnsInOrder() const
{
    applyInitialVisibility();
    QList<int> columns;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            columns.append(logical);
    }
    return columns;
}

void DataGrid::setColumnVisible(const QString &field, bool visible)
{
    applyInitialVisibility();
    const int column = m_model->columnOf(field);
    // Nothing to do for an unknown field or a column already in the requested state.
    if (column < 0 || m_header->isSectionHidden(column) == !visible)
        return;
    if (!visible && visibleColumnsInOrder().size() <= 1)
        return;  // a grid keeps at least one column
    m_header->setSectionHidden(column, !visible);
    m_header->placeEditors();
    m_footer->update();
    saveColumns();
}

bool DataGrid::isColumnVisible(const QString &field) const
{
    applyInitialVisibility();
    const int column = m_model->columnOf(field);
    return column >= 0 && !m_header->isSectionHidden(column);
}

void DataGrid::showColumnMenu(const QPoint &pos)
{
    QMenu menu(this);
    applyInitialVisibility();
    for (int c = 0; c < m_model->columnCountDeclared(); ++c) {
        const GridColumn &column = m_model->column(c);
        // An empty or blank caption shows the field name instead.
        const QString caption = column.caption().trimmed().isEmpty() ? column.field() : column.caption().trimmed();
        QAction *action = menu.addAction(caption);
        action->setCheckable(true);
        action->setChecked(!m_header->isSectionHidden(c));
        const QString field = column.field();
        // Unticking the last visible column leaves it shown: setColumnVisible refuses.
        connect(action, &QAction::toggled, this, [this, field](bool on) { setColumnVisible(field, on); });
    }
    menu.exec(m_header->mapToGlobal(pos));
}

void DataGrid::setSettingsStore(const QString &storeName)
{
    m_store = storeName;
    // Initial visibility is applied before restoring, so a saved layout overrides it.
    applyInitialVisibility();
    restoreColumns();
    m_header->placeEditors();
}

void DataGrid::saveColumns() const
{
    if (m_store.isEmpty())
        return;
    QStringList fields;
    QVariantMap widths;
    // Only visible columns are saved, in visual order; a hidden column is left out and so comes
    // back hidden.
    for (int column : visibleColumnsInOrder()) {
        fields << m_model->column(column).field();
        widths.insert(m_model->column(column).field(), m_header->sectionSize(column));
    }
    Settings store(m_store);
    store.setValue(storeKey(this, QStringLiteral("visibleColumns")), fields);
    store.setValue(storeKey(this, QStringLiteral("columnWidths")), widths);
    store.sync();
}

void DataGrid::restoreColumns()
{
    if (m_store.isEmpty())
        return;
    const Settings store(m_store);
    const QVariant saved = store.value(storeKey(this, QStringLiteral("visibleColumns")));
    // With nothing saved yet, the declared layout stays.
    if (!saved.isValid())
        return;
    const QStringList fields = saved.toStringList();
    const QVariantMap widths = store.value(storeKey(this, QStringLiteral("columnWidths"))).toMap();
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    int visual = 0;
    for (const QString &field : fields) {
        const int column = m_model->columnOf(field);
        if (column < 0)
            continue;
        // Saved fields take visual positions 0, 1, 2...: saved "AD","SOYAD" over declared NO, AD,
        // SOYAD puts AD first, SOYAD second and hides NO. Fields no longer declared are skipped.
        m_header->moveSection(m_header->visualIndex(column), visual++);
        if (const int width = widths.value(field).toInt(); width > 0) {
            m_header->resizeSection(column, width);
            // Restored widths are remembered so fitCaptions does not change them.
            m_storedWidths.insert(column);
        }
    }
    for (int c = 0; c < m_model->columnCountDeclared(); ++c)
        m_header->setSectionHidden(c, !fields.contains(m_model->column(c).field(), Qt::CaseInsensitive));
}

void DataGrid::fitCaptions()
{
    // Once shown, when the skin's header font is known.
    if (m_captionsFitted)
        return;
    m_captionsFitted = true;
    // Only widens: a column 60 pixels wide whose caption needs 85 becomes 85, and a wider column
    // keeps its width.
    for (int c = 0; c < m_model->columnCountDeclared(); ++c)
        if (!m_storedWidths.contains(c))
            m_header->resizeSection(c, qMax(m_header->sectionSize(c), m_header->captionWidth(c)));
}
