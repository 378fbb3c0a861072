#pragma once

#include <QVariant>

#include "ReportExpression.h"

// One SUM/MIN/MAX/AVG/COUNT as it is fed row by row. Sums of values with at
// most two decimals are kept in integer cents, so money adds up exactly.
class ReportAggregate {
public:
    explicit ReportAggregate(ReportAggregateCall::Function function) : m_function(function) {}

    void add(const QVariant &value);
    void addRow() { ++m_count; }     // COUNT
    QVariant value() const;
    void reset();

private:
    ReportAggregateCall::Function m_function;
    qint64 m_count = 0;
    qint64 m_cents = 0;
    double m_sum = 0;
    bool m_exact = true;
    QVariant m_min;
    QVariant m_max;
};
