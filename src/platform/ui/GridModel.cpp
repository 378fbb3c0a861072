#include "GridModel.h"

#include "NumberFormat.h"
#include "platform/db/Decimal.h"

#include <QCollator>
#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

struct GridModel::Node {
    Node *parent = nullptr;
    int indexInParent = 0;
    int begin = 0;  // range of m_rows
    int end = 0;
    int level = -1;
    QString text;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

struct PreparedFilter {
    int column = -1;
    QString folded;
    bool isNumber = false;
    qint64 units = 0;
    int scale = 0;
    QDate date;
    Qt::CheckState check = Qt::PartiallyChecked;
};

// "1.234,56", "12,5" and "12.5" as typed by a user.
bool parseTypedNumber(QString text, qint64 *units, int *scale)
{
    text = text.trimmed();
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (text.contains(QLatin1Char(',')) || grouped.match(text).hasMatch())
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    return number.match(text).hasMatch() && toScaledNumber(text, units, scale);
}

bool sameNumber(qint64 a, int scaleA, qint64 b, int scaleB)
{
    while (scaleA < scaleB) {
        a *= 10;
        ++scaleA;
    }
    while (scaleB < scaleA) {
        b *= 10;
        ++scaleB;
    }
    return a == b;
}

QDate dateOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
}

} // namespace

QString foldTurkish(const QString &text)
{
    QString folded = text;
    folded.replace(QChar(0x0130), QLatin1Char('i')).replace(QLatin1Char('I'), QChar(0x0131));
    return folded.toLower();
}

GridModel::GridModel(QObject *parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>())
{
}

GridModel::~GridModel() = default;

void GridModel::setSourceModel(QAbstractItemModel *model)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        const auto changed = [this] { requestRebuild(); };
        const auto reshaped = [this] {
            resolveColumns();
            requestRebuild();
        };
        connect(model, &QAbstractItemModel::modelReset, this, reshaped);
        connect(model, &QAbstractItemModel::headerDataChanged, this, reshaped);
        connect(model, &QAbstractItemModel::columnsInserted, this, reshaped);
        connect(model, &QAbstractItemModel::columnsRemoved, this, reshaped);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::rowsMoved, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, &GridModel::sourceDataChanged);
    }
    resolveColumns();
    rebuild();
}

GridColumn &GridModel::addColumn(const GridColumn &column)
{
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
    for (ColumnFilter &filter : m_filters)
        filter = ColumnFilter();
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
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_pendingRebuild)
        rebuild();
}

void GridModel::requestRebuild()
{
    if (m_updateDepth > 0)
        m_pendingRebuild = true;
    else
        rebuild();
}

QVariant GridModel::rawValue(int sourceRow, int column) const
{
    const int sourceColumn = m_sourceColumns.at(column);
    if (!m_source || sourceColumn < 0)
        return QVariant();
    return m_source->index(sourceRow, sourceColumn).data(Qt::DisplayRole);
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

    std::vector<PreparedFilter> filters;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const ColumnFilter &filter = m_filters[c];
        const GridColumn &column = m_columns[c];
        PreparedFilter prepared;
        prepared.column = int(c);
        if (column.kind() == ColumnKind::Check) {
            if (filter.check == Qt::PartiallyChecked)
                continue;
            prepared.check = filter.check;
        } else {
            if (filter.text.isEmpty())
                continue;
            prepared.folded = foldTurkish(filter.text);
            if (column.isNumeric())
                prepared.isNumber = parseTypedNumber(filter.text, &prepared.units, &prepared.scale);
            else if (column.kind() == ColumnKind::Date || column.kind() == ColumnKind::DateTime)
                prepared.date = QDate::fromString(filter.text.trimmed(), QStringLiteral("d.M.yyyy"));
        }
        filters.push_back(prepared);
    }

    const auto accepts = [&](int row) {
        for (const PreparedFilter &filter : filters) {
            const QVariant raw = rawValue(row, filter.column);
            if (filter.check != Qt::PartiallyChecked) {
                if (GridColumn::isChecked(raw) != (filter.check == Qt::Checked))
                    return false;
                continue;
            }
            if (filter.isNumber) {
                qint64 units = 0;
                int scale = 0;
                if (!toScaledNumber(raw, &units, &scale) || !sameNumber(units, scale, filter.units, filter.scale))
                    return false;
                continue;
            }
            if (filter.date.isValid()) {
                if (dateOf(raw) != filter.date)
                    return false;
                continue;
            }
            const QString text = foldTurkish(m_columns[size_t(filter.column)].plainText(raw));
            const bool match = m_match == FilterMatch::StartsWith ? text.startsWith(filter.folded)
                                                                   : text.contains(filter.folded);
            if (!match)
                return false;
        }
        return true;
    };
    m_rows.reserve(size_t(sourceRows));
    for (int row = 0; row < sourceRows; ++row)
        if (filters.empty() || accepts(row))
            m_rows.push_back(row);

    // Sort by the sort column, then (stably) by the group columns so that groups are runs.
    QList<int> keys = m_groupColumns;
    if (m_sortColumn >= 0 && m_sortColumn < int(m_columns.size()))
        keys.append(m_sortColumn);
    if (!keys.isEmpty()) {
        std::vector<std::vector<QVariant>> values(keys.size(), std::vector<QVariant>(size_t(sourceRows)));
        for (int k = 0; k < keys.size(); ++k)
            for (int row : m_rows)
                values[size_t(k)][size_t(row)] = rawValue(row, keys[k]);
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                int order = compareValues(values[size_t(k)][size_t(a)], values[size_t(k)][size_t(b)]);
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
    if (!m_groupColumns.isEmpty())
        buildGroups(m_root.get(), 0);
    else
        for (int pos = 0; pos < int(m_rows.size()); ++pos)
            m_locations[size_t(m_rows[size_t(pos)])] = {m_root.get(), pos};
    endResetModel();
    Q_EMIT rowsRebuilt();
}

void GridModel::buildGroups(Node *node, int level)
{
    const int column = m_groupColumns.at(level);
    const bool leafLevel = level + 1 == m_groupColumns.size();
    int start = node->begin;
    while (start < node->end) {
        const QVariant value = rawValue(m_rows[size_t(start)], column);
        int stop = start + 1;
        while (stop < node->end && compareValues(rawValue(m_rows[size_t(stop)], column), value) == 0)
            ++stop;
        auto child = std::make_unique<Node>();
        child->parent = node;
        child->indexInParent = int(node->children.size());
        child->begin = start;
        child->end = stop;
        child->level = level;
        child->text = QStringLiteral("%1: %2 (%3)")
                          .arg(m_columns[size_t(column)].caption().trimmed(),
                               m_columns[size_t(column)].displayText(value))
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

void GridModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_updateDepth > 0) {
        m_pendingRebuild = true;
        return;
    }
    const int last = columnCount() - 1;
    for (int row = topLeft.row(); row <= bottomRight.row() && last >= 0; ++row) {
        const QModelIndex first = indexOfSourceRow(row, 0);
        if (first.isValid())
            Q_EMIT dataChanged(first, first.siblingAtColumn(last));
    }
    Q_EMIT valuesChanged();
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
    const int count = node->children.empty() ? node->end - node->begin : int(node->children.size());
    return row < count ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex GridModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    if (!node || node == m_root.get())
        return QModelIndex();
    return createIndex(node->indexInParent, 0, node->parent);
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_root->children.empty() ? m_root->end - m_root->begin : int(m_root->children.size());
    if (parent.column() > 0 || !isGroupRow(parent))
        return 0;
    const Node *node = nodeOf(parent)->children[size_t(parent.row())].get();
    return node->children.empty() ? node->end - node->begin : int(node->children.size());
}

int GridModel::columnCount(const QModelIndex &) const
{
    return int(m_columns.size());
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
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return column.displayText(rawValue(row, index.column()));
    case Qt::EditRole: {
        const QVariant raw = rawValue(row, index.column());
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
    if (isGroupRow(index) || !m_editable)
        return result;
    const GridColumn &column = m_columns[size_t(index.column())];
    if (m_sourceColumns[size_t(index.column())] < 0 || column.isReadOnly())
        return result;
    const Qt::ItemFlags sourceFlags =
        m_source->flags(m_source->index(sourceRow(index), m_sourceColumns[size_t(index.column())]));
    if (!(sourceFlags & Qt::ItemIsEditable))
        return result;
    return result | (column.kind() == ColumnKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}
