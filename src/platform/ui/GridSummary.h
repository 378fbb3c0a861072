#pragma once

#include "ExactSum.h"
#include "NumberFormat.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

class GridModel;

enum class SummaryKind { Count, Sum, Average };

// One footer figure under a grid column over the rows the grid shows. Sums are
// exact: values are added as scaled integers (kuruş for money), never as
// floating point. After compute() the figure follows single rows: a row joining
// or leaving adds or takes back its value, a changed row the difference, so a
// one-row change costs the same on ten rows as on two hundred thousand.
class GridSummary {
public:
    GridSummary(int column, SummaryKind kind, const QString &format);

    int column() const { return m_column; }
    SummaryKind kind() const { return m_kind; }
    void compute(const GridModel &model);  // afresh over every shown row

    void rowShown(const GridModel &model, int sourceRow);
    void rowHidden(int sourceRow);
    void rowChanged(const GridModel &model, int sourceRow);
    void sourceRowsShifted(int first, int delta);

    Decimal value() const;  // the count as a scale-0 Decimal
    QString text() const
    {
        const Decimal v = value();
        return m_format.format(v.units(), v.scale());
    }

private:
    struct Counted {
        qint64 units = 0;
        qint8 scale = -1;  // -1: the row added nothing (empty or not a number)
    };
    void add(const GridModel &model, int sourceRow);

    int m_column;
    SummaryKind m_kind;
    NumberFormat m_format;
    qint64 m_rows = 0;
    ExactSum m_sum;
    std::vector<Counted> m_counted;  // by source row: what each shown row added
};
