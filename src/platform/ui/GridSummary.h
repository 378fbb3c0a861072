#pragma once

#include "NumberFormat.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

class GridModel;

enum class SummaryKind { Count, Sum, Average };

// One footer figure under a grid column over the rows that pass the filter.
// Sums are exact: values are added as scaled integers (kuruş for money), never
// as floating point.
class GridSummary {
public:
    GridSummary(int column, SummaryKind kind, const QString &format);

    int column() const { return m_column; }
    SummaryKind kind() const { return m_kind; }
    void compute(const GridModel &model);
    Decimal value() const { return m_value; }  // the count as a scale-0 Decimal
    QString text() const { return m_format.format(m_value.units(), m_value.scale()); }

private:
    int m_column;
    SummaryKind m_kind;
    NumberFormat m_format;
    Decimal m_value;
};
