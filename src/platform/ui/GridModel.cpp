/*
 * Turns a flat source model into the grid's view model: it filters, sorts and optionally groups
 * source rows, and maps each shown row back to its source row. m_rows holds the shown source row
 * numbers in display order; Node ranges over it form the group tree, and m_locations maps each
 * source row to its node and position, or to none when hidden. rebuild() recomputes all of this
 * and resets the model. Single-row inserts, removals and whole-row edits are applied in place when
 * there are no groups and no batch is open. beginUpdate()/endUpdate() defer rebuilds so that a
 * batch of changes rebuilds once.
 */
#include "GridModel.h"

#include "NumberFormat.h"
#include "platform/db/Decimal.h"

#include <QColor>
#include <QFont>
#include <QScopedValueRollback>
#include <algorithm>

// A node whose children list is empty is a leaf: its rows are m_rows[begin, end). Otherwise its
// rows are its child groups. Indexes carry as internal pointer the node that contains them, not
// the node they stand for.
struct GridModel::Node {
    Node *parent = nullptr;
    int indexInParent = 0;
    int begin = 0;  // range of m_rows
    int end = 0;
    // The grouping depth of a group node; the root keeps -1.
    int level = -1;
    QString text;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// The shared row styles: how a row of a given kind looks in every grid.
QVariant styledRow(const QString &style, int role)
{
    if (style != QLatin1String("iptal"))
        return QVariant();
    if (role == Qt::ForegroundRole)
        return QColor(0xc0, 0x00, 0x00);
    QFont font;
    font.setStrikeOut(true);
    return font;
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>())
{
}

GridModel::~GridModel() = default;

void GridModel::setSourceModel(QAbstractItemModel *model)
{
    // Drops every connection from the previous source to this model before connecting the new one.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        const auto changed = [this] { requestRebuild(); };
        // Structural changes can move fields to other source columns, so field positions are
        // looked up again before rebuilding.
        const auto reshaped = [this] {
            resolveColumns();
            requestRebuild();
        };
        connect(model, &QAbstractItemModel::modelReset, this, reshaped);
        connect(model, &QAbstractItemModel::headerDataChanged, this, reshaped);
        connect(model, &QAbstractItemModel::columnsInserted, this, reshaped);
        connect(model, &QAbstractItemModel::columnsRemoved, this, reshaped);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { sourceRowsInserted(first, last); });
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { sourceRowsAboutToBeRemoved(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { sourceRowsRemoved(first, last); });
        connect(model, &QAbstractItemModel::rowsMoved, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged);
    }
    resolveColumns();
    rebuild();
}

GridColumn &GridModel::addColumn(const GridColumn &column)
{
    // Adding a column changes the column count, so the whole model is reset. The filter and the
    // source column slot are appended together to keep the three vectors the same length.
    beginResetModel();
    m_columns.push_back(column);
    m_filters.emplace_back();
    m_sourceColumns.push_back(fieldColumn(m_source, column.field()));
    endResetModel();
    return m_columns.back();
}

int GridModel::columnOf(const QString &field) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field().compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void GridModel::resolveColumns()
{
    // Called whenever the source's columns may have changed; fields are matched by name through
    // fieldColumn.
    for (size_t i = 0; i < m_columns.size(); ++i)
        m_sourceColumns[i] = fieldColumn(m_source, m_columns[i].field());
}

void GridModel::setEditable(bool editable)
{
    m_editable = editable;
}

void GridModel::setFilterText(int column, const QString &text)
{
    if (m_filters.at(column).text == text)
        return;
    m_filters.at(column).text = text;
    requestRebuild();
}

QString GridModel::filterText(int column) const
{
    return m_filters.at(column).text;
}

void GridModel::setCheckFilter(int column, Qt::CheckState state)
{
    if (m_filters.at(column).check == state)
        return;
    m_filters.at(column).check = state;
    requestRebuild();
}

void GridModel::setFilterMatch(FilterMatch match)
{
    m_match = match;
    requestRebuild();
}

void GridModel::clearFilters()
{
    for (GridFilter::Condition &filter : m_filters)
        filter = GridFilter::Condition();
    requestRebuild();
}

void GridModel::setGroupColumns(const QList<int> &columns)
{
    m_groupColumns = columns;
    requestRebuild();
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    requestRebuild();
}

void GridModel::beginUpdate()
{
    ++m_updateDepth;
}

void GridModel::endUpdate()
{
    // Nested batches count up; only the outermost endUpdate rebuilds, and only when something
    // asked for a rebuild meanwhile.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_pendingRebuild)
        rebuild();
}

void GridModel::requestRebuild()
{
    // Inside a batch the rebuild is only noted, so many changes cost one rebuild at endUpdate.
    if (m_updateDepth > 0)
        m_pendingRebuild = true;
    else
        rebuild();
}

QVariant GridModel::rawValue(int sourceRow, int column) const
{
    const int sourceColumn = m_sourceColumns.at(column);
    // A column whose field has no source column, or a model with no source, reads as an empty
    // value.
    if (!m_source || sourceColumn < 0)
        return QVariant();
    return m_source->index(sourceRow, sourceColumn).data(Qt::DisplayRole);
}

QVariant GridModel::sortValue(int sourceRow, int column) const
{
    return m_columns.at(column).sortValue(rawValue(sourceRow, column));
}

QString GridModel::displayText(int sourceRow, int column) const
{
    return m_columns.at(column).displayText(rawValue(sourceRow, column));
}

void GridModel::rebuild()
{
    m_pendingRebuild = false;
    beginResetModel();
    m_rows.clear();
    m_root = std::make_unique<Node>();
    const int sourceRows = m_source ? m_source->rowCount() : 0;
    m_locations.assign(size_t(sourceRows), Location());

    // The filter is prepared before the loop so that conditions are parsed once rather than once
    // per row.
    m_filter.prepare(*this, m_filters, m_match);
    m_rows.reserve(size_t(sourceRows));
    for (int row = 0; row < sourceRows; ++row)
        if (m_filter.isEmpty() || m_filter.accepts(*this, row))
            m_rows.push_back(row);

    // Sort by the sort column, then (stably) by the group columns so that groups are runs.
    QList<int> keys = m_groupColumns;
    if (m_sortColumn >= 0 && m_sortColumn < int(m_columns.size()))
        keys.append(m_sortColumn);
    if (!keys.isEmpty()) {
        // Sort keys are computed once per shown row and indexed by source row number, so the
        // comparator does not recompute them on every comparison.
        std::vector<std::vector<QVariant>> values(keys.size(), std::vector<QVariant>(size_t(sourceRows)));
        for (int k = 0; k < keys.size(); ++k)
            for (int row : m_rows)
                values[size_t(k)][size_t(row)] = sortValue(row, keys[k]);
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                int order = compareValues(values[size_t(k)][size_t(a)], values[size_t(k)][size_t(b)]);
                // The key at index m_groupColumns.size() is the sort column, so only that key is
                // reversed for descending order; group columns always sort ascending.
                if (k == m_groupColumns.size() && m_sortOrder == Qt::DescendingOrder)
                    order = -order;
                if (order != 0)
                    return order < 0;
            }
            return false;
        });
    }

    m_root->begin = 0;
    m_root->end = int(m_rows.size());
    // Without groups every shown row lives directly under the root at its position in m_rows; with
    // groups, buildGroups sets the locations of the leaf rows.
    if (!m_groupColumns.isEmpty())
        buildGroups(m_root.get(), 0);
    else
        for (int pos = 0; pos < int(m_rows.size()); ++pos)
            m_locations[size_t(m_rows[size_t(pos)])] = {m_root.get(), pos};
    endResetModel();
    Q_EMIT rowsRebuilt();
}

// Splits node's range of m_rows into runs of equal sort value in this level's group column, which
// the rebuild's sort makes contiguous. It recurses until the last group column, where the rows are
// given their leaf node and position within it.
void GridModel::buildGroups(Node *node, int level)
{
    const int column = m_groupColumns.at(level);
    const bool leafLevel = level + 1 == m_groupColumns.size();
    int start = node->begin;
    while (start < node->end) {
        const int first = m_rows[size_t(start)];
        const QVariant value = sortValue(first, column);
        int stop = start + 1;
        while (stop < node->end && compareValues(sortValue(m_rows[size_t(stop)], column), value) == 0)
            ++stop;
        auto child = std::make_unique<Node>();
        child->parent = node;
        child->indexInParent = int(node->children.size());
        child->begin = start;
        child->end = stop;
        child->level = level;
        // The caption, the shown value of the run's first row and the run's row count: a caption
        // "City" with 4 rows of "Ankara" gives "City: Ankara (4)".
        child->text = QStringLiteral("%1: %2 (%3)")
                          .arg(m_columns[size_t(column)].caption().trimmed(),
                               displayText(first, column))
                          .arg(stop - start);
        if (leafLevel)
            for (int pos = start; pos < stop; ++pos)
                m_locations[size_t(m_rows[size_t(pos)])] = {child.get(), pos - start};
        else
            buildGroups(child.get(), level + 1);
        node->children.push_back(std::move(child));
        start = stop;
    }
}

bool GridModel::rebuildsEverything() const
{
    // Row-by-row updates are made only on an ungrouped model outside a batch, because positions in
    // m_locations are flat positions under the root.
    return m_updateDepth > 0 || !m_groupColumns.isEmpty();
}

void GridModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_updateDepth > 0) {
        m_pendingRebuild = true;
        return;
    }
    // A change counts as whole-row only when it spans every source column; only then are filtering
    // and sort order checked again. Narrower changes just repaint the rows already shown.
    const bool wholeRows = m_source && topLeft.column() <= 0 && bottomRight.column() >= m_source->columnCount() - 1;
    if (wholeRows && rebuildsEverything()) {
        requestRebuild();
        return;
    }
    const int last = columnCount() - 1;
    for (int row = topLeft.row(); row <= bottomRight.row() && row < sourceRowCount() && last >= 0; ++row) {
        const bool shown = m_locations[size_t(row)].node != nullptr;
        // A changed row may now fail or pass the filter, so it is hidden or shown instead of only
        // being repainted.
        if (wholeRows) {
            const bool passes = m_filter.isEmpty() || m_filter.accepts(*this, row);
            if (shown && !passes) {
                hideRow(row);
                continue;
            }
            if (!shown) {
                if (passes)
                    showRow(row);
                continue;
            }
            // With a sort column the row's key may have changed, so it is moved to its sorted
            // place before the change is announced.
            if (m_sortColumn >= 0)
                reposition(row);
        } else if (!shown) {
            continue;
        }
        const QModelIndex first = indexOfSourceRow(row, 0);
        Q_EMIT dataChanged(first, first.siblingAtColumn(last));
        Q_EMIT rowValuesChanged(row);
    }
}

void GridModel::sourceRowsInserted(int first, int last)
{
    // Only a single inserted row is handled in place; several rows, groups or an open batch cause
    // a full rebuild.
    if (rebuildsEverything() || last > first) {
        requestRebuild();
        return;
    }
    // Every stored source row at or after the insert point moves down by one, and m_locations gets
    // an empty slot at the new row so the later indexes stay aligned.
    for (int &row : m_rows)
        if (row >= first)
            ++row;
    m_locations.insert(m_locations.begin() + first, Location());
    Q_EMIT sourceRowsShifted(first, 1);
    showRow(first);
}

void GridModel::sourceRowsAboutToBeRemoved(int first, int last)
{
    // The rows leave while the source still holds them, so their values can be read.
    if (!rebuildsEverything() && first == last && first < sourceRowCount() && m_locations[size_t(first)].node)
        hideRow(first);
}

void GridModel::sourceRowsRemoved(int first, int last)
{
    // The removed row was already taken out of m_rows before the removal, so only rows after it
    // need their numbers lowered by one.
    if (rebuildsEverything() || last > first) {
        requestRebuild();
        return;
    }
    for (int &row : m_rows)
        if (row > first)
            --row;
    m_locations.erase(m_locations.begin() + first);
    Q_EMIT sourceRowsShifted(first, -1);
}

bool GridModel::sortsBefore(int a, int b) const
{
    int order = compareValues(sortValue(a, m_sortColumn), sortValue(b, m_sortColumn));
    if (m_sortOrder == Qt::DescendingOrder)
        order = -order;
    return order != 0 ? order < 0 : a < b;  // equal keys keep the source order, as the full sort does
}

// Finds the insert position by binary search: by source row number when unsorted, since m_rows is
// then in source order, and by sortsBefore otherwise.
int GridModel::placeFor(int sourceRow) const
{
    if (m_sortColumn < 0)
        return int(std::lower_bound(m_rows.begin(), m_rows.end(), sourceRow) - m_rows.begin());
    return int(std::lower_bound(m_rows.begin(), m_rows.end(), sourceRow,
                                [this](int a, int b) { return sortsBefore(a, b); })
               - m_rows.begin());
}

void GridModel::renumber(int fromPosition)
{
    for (int pos = fromPosition; pos < int(m_rows.size()); ++pos)
        m_locations[size_t(m_rows[size_t(pos)])] = {m_root.get(), pos};
}

void GridModel::showRow(int sourceRow)
{
    const int pos = placeFor(sourceRow);
    // m_changingRows is held true until the insertion ends and is restored when the scope exits.
    const QScopedValueRollback<bool> changing(m_changingRows, true);
    beginInsertRows(QModelIndex(), pos, pos);
    m_rows.insert(m_rows.begin() + pos, sourceRow);
    m_root->end = int(m_rows.size());
    renumber(pos);
    endInsertRows();
    Q_EMIT rowShown(sourceRow);
}

void GridModel::hideRow(int sourceRow)
{
    // The stored position is the row's flat index in m_rows, which holds only while the model is
    // ungrouped.
    const int pos = m_locations[size_t(sourceRow)].position;
    const QScopedValueRollback<bool> changing(m_changingRows, true);
    beginRemoveRows(QModelIndex(), pos, pos);
    m_rows.erase(m_rows.begin() + pos);
    m_root->end = int(m_rows.size());
    m_locations[size_t(sourceRow)] = Location();
    renumber(pos);
    endRemoveRows();
    Q_EMIT rowHidden(sourceRow);
}

void GridModel::reposition(int sourceRow)
{
    // The row is taken out first so placeFor does not compare it with itself, then put back so
    // m_rows is unchanged until beginMoveRows is called.
    const int from = m_locations[size_t(sourceRow)].position;
    m_rows.erase(m_rows.begin() + from);
    const int to = placeFor(sourceRow);
    m_rows.insert(m_rows.begin() + from, sourceRow);
    if (to == from)
        return;
    const QScopedValueRollback<bool> changing(m_changingRows, true);
    // Qt counts the destination before the row is removed, so a downward move adds one: moving
    // from 2 to 5 passes 6.
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
    m_rows.erase(m_rows.begin() + from);
    m_rows.insert(m_rows.begin() + to, sourceRow);
    // Every position from the smaller of the two indexes onward may have shifted, so locations are
    // renumbered from there.
    renumber(qMin(from, to));
    endMoveRows();
}

GridModel::Node *GridModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

bool GridModel::isGroupRow(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node && !node->children.empty();
}

int GridModel::sourceRow(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    if (!node || !node->children.empty())
        return -1;
    // The index's node is a leaf here, so its row is an offset into that node's range of m_rows.
    return m_rows[size_t(node->begin + index.row())];
}

QModelIndex GridModel::indexOfSourceRow(int sourceRow, int column) const
{
    if (sourceRow < 0 || sourceRow >= int(m_locations.size()))
        return QModelIndex();
    const Location &location = m_locations[size_t(sourceRow)];
    if (!location.node)
        return QModelIndex();
    return createIndex(location.position, column, location.node);
}

QString GridModel::groupText(const QModelIndex &index) const
{
    return isGroupRow(index) ? nodeOf(index)->children[size_t(index.row())]->text : QString();
}

int GridModel::groupLevel(const QModelIndex &index) const
{
    return isGroupRow(index) ? nodeOf(index)->children[size_t(index.row())]->level : -1;
}

QModelIndex GridModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= columnCount())
        return QModelIndex();
    Node *node = m_root.get();
    if (parent.isValid()) {
        if (!isGroupRow(parent))
            return QModelIndex();
        node = nodeOf(parent)->children[size_t(parent.row())].get();
    }
    // Group nodes count their child groups; leaf nodes count the shown rows in their range.
    const int count = node->children.empty() ? node->end - node->begin : int(node->children.size());
    return row < count ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex GridModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    if (!node || node == m_root.get())
        return QModelIndex();
    // A child's parent index is the group row that holds it: its position among its siblings,
    // inside its own parent node.
    return createIndex(node->indexInParent, 0, node->parent);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root->children.empty() ? m_root->end - m_root->begin : int(m_root->children.size());
    // Only the first column of a group row has children, as tree views expect.
    if (parent.column() > 0 || !isGroupRow(parent))
        return 0;
    const Node *node = nodeOf(parent)->children[size_t(parent.row())].get();
    return node->children.empty() ? node->end - node->begin : int(node->children.size());
}

int GridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
}

void GridModel::setRowStyle(const QString &style, std::function<bool(int sourceRow)> applies)
{
    m_rowStyle = style;
    m_rowStyleApplies = std::move(applies);
}

QString GridModel::rowStyle(int sourceRow) const
{
    return m_rowStyleApplies && sourceRow >= 0 && m_rowStyleApplies(sourceRow) ? m_rowStyle : QString();
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (isGroupRow(index)) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return groupText(index);
        if (role == Qt::FontRole) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return QVariant();
    }
    const int row = sourceRow(index);
    const GridColumn &column = m_columns[size_t(index.column())];
    // Colour and font come from the row style alone and apply to every column of the row.
    if (role == Qt::ForegroundRole || role == Qt::FontRole)
        return styledRow(rowStyle(row), role);
    switch (role) {
    case Qt::DisplayRole:
        return column.displayText(rawValue(row, index.column()));
    case Qt::EditRole: {
        const QVariant raw = rawValue(row, index.column());
        // Decimal values are handed to editors as doubles; every other type is passed on
        // unchanged.
        return raw.metaType() == QMetaType::fromType<Decimal>() ? QVariant(raw.value<Decimal>().toDouble()) : raw;
    }
    case Qt::UserRole:
        return rawValue(row, index.column());
    case Qt::DecorationRole:
        if (column.kind() == ColumnKind::Icon)
            return column.icon(rawValue(row, index.column()));
        return QVariant();
    case Qt::CheckStateRole:
        if (column.kind() == ColumnKind::Check)
            return GridColumn::isChecked(rawValue(row, index.column())) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        if (column.isNumeric())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (column.kind() == ColumnKind::Check)
            return int(Qt::AlignCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_editable || !m_source || isGroupRow(index) || !index.isValid())
        return false;
    const int sourceColumn = m_sourceColumns[size_t(index.column())];
    if (sourceColumn < 0)
        return false;
    const QModelIndex target = m_source->index(sourceRow(index), sourceColumn);
    if (role == Qt::CheckStateRole && m_columns[size_t(index.column())].kind() == ColumnKind::Check) {
        const bool checked = value.toInt() == Qt::Checked;
        // A check column writes "1" or "0" when the source currently holds text there, and 1 or 0
        // otherwise, so the stored type stays the same.
        const bool asText = target.data().typeId() == QMetaType::QString;
        return m_source->setData(target, asText ? QVariant(checked ? QStringLiteral("1") : QStringLiteral("0"))
                                                : QVariant(checked ? 1 : 0));
    }
    if (role != Qt::EditRole)
        return false;
    return m_source->setData(target, value, Qt::EditRole);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].caption();
    return QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isGroupRow(index))
        return result;
    result |= Qt::ItemNeverHasChildren;  // spares the view a look-up per row when it lays rows out
    if (!m_editable)
        return result;
    const GridColumn &column = m_columns[size_t(index.column())];
    if (m_sourceColumns[size_t(index.column())] < 0 || column.isReadOnly())
        return result;
    // The source decides per cell whether it can be edited; the grid only narrows that through its
    // own editable flag and read-only columns.
    const Qt::ItemFlags sourceFlags =
        m_source->flags(m_source->index(sourceRow(index), m_sourceColumns[size_t(index.column())]));
    if (!(sourceFlags & Qt::ItemIsEditable))
        return result;
    // Check columns are toggled through CheckStateRole instead of an editor, so they get the
    // checkable flag instead of the editable one.
    return result | (column.kind() == ColumnKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}
