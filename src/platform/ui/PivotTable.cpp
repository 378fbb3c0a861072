/*
 * Builds a cross-tab from a source item model. The row fields' value combinations become lines, an
 * optional column field's values split the data columns, and ExactSum sums, averages or counts
 * each visible data field. refresh recomputes everything whenever the source or a setting changes;
 * it stores captions in m_columns, raw values and texts in m_values and m_texts, and the bold
 * totals line in m_totalRow. fillView copies the texts into the shown QStandardItemModel, and
 * Table exposes the same results for export.
 */
#include "PivotTable.h"

#include "ExportTable.h"
#include "NumberFormat.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kGrandTotal = QStringLiteral("Genel Toplam");

Decimal summaryOf(const ExactSum &sum, SummaryKind kind)
{
    // Count fields add 1 per row, so their total is the row count; only Average takes the mean.
    return kind == SummaryKind::Average ? sum.average() : sum.total();
}

// Distinct values of one or more fields, in first-seen order, with their raw values.
struct Keys {
    QHash<QString, int> index;
    std::vector<std::vector<QVariant>> raw;

    int find(const std::vector<QVariant> &values)
    {
        // The values are joined into one string key with a control character between them. Equal
        // combinations map to one index, and each new combination gets the next index.
        QString key;
        for (const QVariant &value : values)
            key += valueKey(value) + QChar(0x1F);
        const auto found = index.constFind(key);
        if (found != index.constEnd())
            return found.value();
        index.insert(key, int(raw.size()));
        raw.push_back(values);
        return int(raw.size()) - 1;
    }

    std::vector<int> sortedOrder() const
    {
        // Sorts indexes field by field with compareValues; stable sorting keeps first-seen order
        // among equal keys.
        std::vector<int> order(raw.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            for (size_t f = 0; f < raw[size_t(a)].size(); ++f)
                if (const int c = compareValues(raw[size_t(a)][f], raw[size_t(b)][f]); c != 0)
                    return c < 0;
            return false;
        });
        return order;
    }
};

} // namespace

class PivotTable::Table : public ExportTable {
public:
    // Holds a reference to the pivot, so the exported table must not outlive it, and it reflects
    // the last refresh.
    explicit Table(const PivotTable &pivot) : m_pivot(pivot) {}

    QList<ExportColumn> columns() const override
    {
        QList<ExportColumn> result;
        for (size_t c = 0; c < m_pivot.m_columns.size(); ++c) {
            const ResultColumn &column = m_pivot.m_columns[c];
            // Row field columns come first in m_columns, so index c also selects the row field;
            // every data column is numeric.
            const ColumnKind kind = column.dataField < 0 ? m_pivot.m_rowFields[c].kind() : ColumnKind::Number;
            result.append({column.caption, kind, column.format, m_pivot.m_view->columnWidth(int(c))});
        }
        return result;
    }

    bool forEachLine(const Visitor &visit) const override
    {
        for (size_t r = 0; r < m_pivot.m_values.size(); ++r) {
            ExportLine line;
            line.bold = int(r) == m_pivot.m_totalRow;
            for (size_t c = 0; c < m_pivot.m_columns.size(); ++c) {
                line.values.append(m_pivot.m_values[r][c]);
                line.texts.append(m_pivot.m_texts[r][c]);
            }
            if (line.bold)
                line.values[0] = kGrandTotal;  // a text even under a numeric row field
            // A false from the visitor stops the walk and is passed on.
            if (!visit(line))
                return false;
        }
        return true;
    }

private:
    const PivotTable &m_pivot;
};

PivotTable::PivotTable(QWidget *parent)
    : QWidget(parent), m_view(new QTableView(this)), m_shown(new QStandardItemModel(this))
{
    m_view->setModel(m_shown);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view->horizontalHeader(), &QWidget::customContextMenuRequested, this, &PivotTable::showHeaderMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

PivotTable::~PivotTable() = default;

void PivotTable::setModel(QAbstractItemModel *model)
{
    // Drops every connection from the old source to this widget before switching.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (model) {
        // Any reset, insert, remove or data change recomputes the whole table.
        const auto changed = [this] { refresh(); };
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
    }
    refresh();
}

GridColumn &PivotTable::addRowField(const QString &field, const QString &caption, ColumnKind kind)
{
    m_rowFields.emplace_back(field, caption, 100, kind);
    return m_rowFields.back();
}

GridColumn &PivotTable::setColumnField(const QString &field, const QString &caption, ColumnKind kind)
{
    m_columnField = std::make_unique<GridColumn>(field, caption, 100, kind);
    return *m_columnField;
}

void PivotTable::addDataField(const QString &field, const QString &caption, SummaryKind kind,
                              const QString &format, bool visible)
{
    m_dataFields.push_back({field, caption, kind, format, visible});
}

void PivotTable::setDataFieldVisible(const QString &caption, bool visible)
{
    // Every data field with that caption is changed, and the table is rebuilt at once.
    for (DataField &data : m_dataFields)
        if (data.caption == caption)
            data.visible = visible;
    refresh();
}

void PivotTable::setTotalsVisible(bool visible)
{
    m_totals = visible;
    refresh();
}

void PivotTable::refresh()
{
    m_columns.clear();
    m_values.clear();
    m_texts.clear();
    m_totalRow = -1;

    std::vector<int> data;  // visible data fields
    for (size_t d = 0; d < m_dataFields.size(); ++d)
        if (m_dataFields[d].visible)
            data.push_back(int(d));
    const size_t dataCount = data.size();

    // A negative source column makes raw return a null value, so such a field groups as empty.
    std::vector<int> rowSources;
    for (const GridColumn &field : m_rowFields)
        rowSources.push_back(fieldColumn(m_source, field.field()));
    const int columnSource = m_columnField ? fieldColumn(m_source, m_columnField->field()) : -1;
    std::vector<int> dataSources;
    for (int d : data)
        dataSources.push_back(fieldColumn(m_source, m_dataFields[size_t(d)].field));

    // One accumulator per (line, column value, data field); totals per line, per column value, overall.
    Keys lines;
    Keys columnValues;
    QHash<qint64, std::vector<ExactSum>> cells;
    std::vector<std::vector<ExactSum>> lineTotals;
    std::vector<std::vector<ExactSum>> columnTotals;
    std::vector<ExactSum> grandTotals(dataCount);
    // With no source model there are no rows, so only headers appear and no totals line.
    const int sourceRows = m_source ? m_source->rowCount() : 0;
    const auto raw = [this](int row, int column) {
        return column < 0 ? QVariant() : m_source->index(row, column).data();
    };
    for (int row = 0; row < sourceRows; ++row) {
        std::vector<QVariant> key;
        for (int column : rowSources)
            key.push_back(raw(row, column));
        const int line = lines.find(key);
        const int columnValue = m_columnField ? columnValues.find({raw(row, columnSource)}) : 0;
        // Lines and column values get indexes in first-seen order, so a new index is at most the
        // current size and one resize covers it.
        if (lineTotals.size() <= size_t(line))
            lineTotals.resize(size_t(line) + 1, std::vector<ExactSum>(dataCount));
        if (columnTotals.size() <= size_t(columnValue))
            columnTotals.resize(size_t(columnValue) + 1, std::vector<ExactSum>(dataCount));
        std::vector<ExactSum> &cell = cells[(qint64(line) << 32) | qint64(columnValue)];
        cell.resize(dataCount);
        for (size_t d = 0; d < dataCount; ++d) {
            const auto add = [&](ExactSum &sum) {
                // Count adds 1 at scale 0 for each row, whatever the field holds.
                if (m_dataFields[size_t(data[d])].kind == SummaryKind::Count)
                    sum.add(1, 0);
                else
                    sum.add(raw(row, dataSources[d]));
            };
            // Each row feeds four accumulators: its cell, its line total, its column total and the
            // grand total.
            add(cell[d]);
            add(lineTotals[size_t(line)][d]);
            add(columnTotals[size_t(columnValue)][d]);
            add(grandTotals[d]);
        }
    }

    const std::vector<int> lineOrder = lines.sortedOrder();
    // Without a column field there is one pseudo column value 0, so each data field gets exactly
    // one column.
    const std::vector<int> columnOrder = m_columnField ? columnValues.sortedOrder() : std::vector<int>{0};
    for (const GridColumn &field : m_rowFields)
        m_columns.push_back({field.caption(), -1, QString()});
    for (int columnValue : columnOrder) {
        const QString valueText = m_columnField && size_t(columnValue) < columnValues.raw.size()
            ? m_columnField->displayText(columnValues.raw[size_t(columnValue)][0]) : QString();
        for (int d : data) {
            const DataField &field = m_dataFields[size_t(d)];
            QString caption = field.caption;
            // With one data field, the column is headed by the value text alone; otherwise it
            // reads "value - caption".
            if (m_columnField)
                caption = dataCount == 1 ? valueText : valueText + QStringLiteral(" - ") + field.caption;
            m_columns.push_back({caption, d, field.format});
        }
    }
    // Total columns appear only with a column field; without one, the data columns already hold
    // the line totals.
    const bool totalColumns = m_totals && m_columnField;
    if (totalColumns)
        for (int d : data)
            m_columns.push_back({dataCount == 1 ? kGrandTotal : kGrandTotal + QStringLiteral(" - ") + m_dataFields[size_t(d)].caption,
                                 d, m_dataFields[size_t(d)].format});

    const auto appendRow = [this](std::vector<QVariant> values) {
        std::vector<QString> texts;
        for (size_t c = 0; c < values.size(); ++c) {
            const ResultColumn &column = m_columns[c];
            // Row field columns use the field's display text. Data columns format their Decimal
            // with the column's pattern, and an invalid value shows as empty text.
            if (column.dataField < 0)
                texts.push_back(m_rowFields[c].displayText(values[c]));
            else if (values[c].isValid())
                texts.push_back(NumberFormat(column.format).format(values[c].value<Decimal>().units(),
                                                                     values[c].value<Decimal>().scale()));
            else
                texts.emplace_back();
        }
        m_values.push_back(std::move(values));
        m_texts.push_back(std::move(texts));
    };
    for (int line : lineOrder) {
        std::vector<QVariant> values = lines.raw[size_t(line)];
        for (int columnValue : columnOrder) {
            const auto found = cells.constFind((qint64(line) << 32) | qint64(columnValue));
            // A line with no rows for a column value gets invalid values there.
            for (size_t d = 0; d < dataCount; ++d)
                values.push_back(found == cells.constEnd()
                                     ? QVariant()
                                     : QVariant::fromValue(summaryOf(found.value()[d], m_dataFields[size_t(data[d])].kind)));
        }
        if (totalColumns)
            for (size_t d = 0; d < dataCount; ++d)
                values.push_back(QVariant::fromValue(summaryOf(lineTotals[size_t(line)][d], m_dataFields[size_t(data[d])].kind)));
        appendRow(std::move(values));
    }
    // The totals line is added only when totals are on and the source has rows; its row field
    // values are null.
    if (m_totals && sourceRows > 0) {
        std::vector<QVariant> values(m_rowFields.size());
        for (int columnValue : columnOrder)
            for (size_t d = 0; d < dataCount; ++d)
                values.push_back(QVariant::fromValue(summaryOf(columnTotals[size_t(columnValue)][d], m_dataFields[size_t(data[d])].kind)));
        if (totalColumns)
            for (size_t d = 0; d < dataCount; ++d)
                values.push_back(QVariant::fromValue(summaryOf(grandTotals[d], m_dataFields[size_t(data[d])].kind)));
        // m_totalRow is the index the totals line takes, used for bold text in the view and in
        // export.
        m_totalRow = int(m_values.size());
        appendRow(std::move(values));
        // The first text becomes the label; without row fields, the first column is a data column
        // and keeps its number.
        if (!m_rowFields.empty())
            m_texts.back()[0] = kGrandTotal;
    }
    fillView();
}

void PivotTable::fillView()
{
    // clear also removes the header labels, so the column count and labels are set again.
    m_shown->clear();
    m_shown->setColumnCount(int(m_columns.size()));
    QStringList labels;
    for (const ResultColumn &column : m_columns)
        labels << column.caption;
    m_shown->setHorizontalHeaderLabels(labels);
    for (size_t r = 0; r < m_texts.size(); ++r) {
        QList<QStandardItem *> items;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            auto *item = new QStandardItem(m_texts[r][c]);
            if (m_columns[c].dataField >= 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (int(r) == m_totalRow) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
            }
            items.append(item);
        }
        m_shown->appendRow(items);
    }
}

void PivotTable::showHeaderMenu(const QPoint &pos)
{
    QMenu menu(this);
    for (const DataField &data : m_dataFields) {
        QAction *action = menu.addAction(data.caption);
        action->setCheckable(true);
        action->setChecked(data.visible);
        // The caption is copied into the lambda; toggling an entry rebuilds the table while the
        // menu runs modally.
        const QString caption = data.caption;
        connect(action, &QAction::toggled, this, [this, caption](bool on) { setDataFieldVisible(caption, on); });
    }
    menu.exec(m_view->horizontalHeader()->mapToGlobal(pos));
}

int PivotTable::rowCount() const
{
    return int(m_values.size());
}

int PivotTable::columnCount() const
{
    return int(m_columns.size());
}

QStringList PivotTable::captions() const
{
    QStringList result;
    for (const ResultColumn &column : m_columns)
        result << column.caption;
    return result;
}

QString PivotTable::text(int row, int column) const
{
    return m_texts.at(size_t(row)).at(size_t(column));
}

QVariant PivotTable::value(int row, int column) const
{
    return m_values.at(size_t(row)).at(size_t(column));
}

std::unique_ptr<ExportTable> PivotTable::exportTable() const
{
    return std::make_unique<Table>(*this);
}
