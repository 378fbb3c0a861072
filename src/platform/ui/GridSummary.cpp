#include "GridSummary.h"

#include "ExactSum.h"
#include "GridModel.h"

GridSummary::GridSummary(int column, SummaryKind kind, const QString &format)
    : m_column(column), m_kind(kind), m_format(format.isEmpty() ? QStringLiteral("0.######") : format)
{
}

void GridSummary::compute(const GridModel &model)
{
    const std::vector<int> &rows = model.filteredRows();
    if (m_kind == SummaryKind::Count) {
        m_value = Decimal(qint64(rows.size()), 0);
        return;
    }
    ExactSum sum;
    for (int row : rows)
        sum.add(model.rawValue(row, m_column));
    m_value = m_kind == SummaryKind::Average ? sum.average() : sum.total();
}
