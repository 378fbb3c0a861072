/*
 * Keeps one footer figure (a count, sum or average) in step with the rows the grid shows.
 * compute() starts afresh over filteredRows(). After that, rowShown, rowHidden and rowChanged add
 * or take back one row's scaled value. sourceRowsShifted keeps m_counted lined up with source row
 * numbers after inserts and removes.
 */
#include "GridSummary.h"

#include "GridModel.h"

GridSummary::GridSummary(int column, SummaryKind kind, const QString &format)
    : m_column(column), m_kind(kind), m_format(format.isEmpty() ? QStringLiteral("0.######") : format)
{
}

void GridSummary::compute(const GridModel &model)
{
    m_rows = 0;
    m_sum = ExactSum();
    // Gives each source row a slot for what it added. Count keeps the vector empty, since it
    // records nothing per row.
    m_counted.assign(m_kind == SummaryKind::Count ? 0 : size_t(model.sourceRowCount()), Counted());
    for (int row : model.filteredRows())
        add(model, row);
}

void GridSummary::add(const GridModel &model, int sourceRow)
{
    ++m_rows;
    if (m_kind == SummaryKind::Count)
        return;
    Counted counted;
    int scale = 0;
    // When the value is not a number, scale stays -1, so the row counts towards m_rows but adds
    // nothing to the sum.
    if (toScaledNumber(model.rawValue(sourceRow, m_column), &counted.units, &scale)) {
        counted.scale = qint8(scale);
        m_sum.add(counted.units, scale);
    }
    if (size_t(sourceRow) < m_counted.size())
        m_counted[size_t(sourceRow)] = counted;
}

void GridSummary::rowShown(const GridModel &model, int sourceRow)
{
    add(model, sourceRow);
}

void GridSummary::rowHidden(int sourceRow)
{
    --m_rows;
    if (size_t(sourceRow) >= m_counted.size())
        return;
    Counted &counted = m_counted[size_t(sourceRow)];
    // Only a row that added a number is taken back. The reset means a second hide takes nothing
    // back.
    if (counted.scale >= 0)
        m_sum.remove(counted.units, counted.scale);
    counted = Counted();
}

void GridSummary::rowChanged(const GridModel &model, int sourceRow)
{
    if (m_kind == SummaryKind::Count)
        return;
    // A change takes back the old value and adds the new one; m_rows drops and rises again, so it
    // ends unchanged.
    rowHidden(sourceRow);
    add(model, sourceRow);
}

void GridSummary::sourceRowsShifted(int first, int delta)
{
    if (m_kind == SummaryKind::Count || first > int(m_counted.size()))
        return;
    if (delta > 0)
        m_counted.insert(m_counted.begin() + first, size_t(delta), Counted());
    else
        m_counted.erase(m_counted.begin() + first, m_counted.begin() + qMin(int(m_counted.size()), first - delta));
}

Decimal GridSummary::value() const
{
    switch (m_kind) {
    case SummaryKind::Count:
        return Decimal(m_rows, 0);
    case SummaryKind::Sum:
        return m_sum.total();
    case SummaryKind::Average:
        return m_sum.average();
    }
    return Decimal();
}
