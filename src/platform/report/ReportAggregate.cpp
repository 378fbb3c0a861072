/*
 * Accumulates one aggregate a value at a time; value() reads the result at any point, and reset()
 * starts a new group.
 */
#include "ReportAggregate.h"

#include "ReportValue.h"

void ReportAggregate::add(const QVariant &value)
{
    using F = ReportAggregateCall::Function;
    // Null and invalid values neither count nor change the result.
    if (!value.isValid() || value.isNull())
        return;
    ++m_count;
    switch (m_function) {
    case F::Sum:
    case F::Avg:
        if (m_exact) {
            if (const auto cents = ReportValue::toCents(value)) {
                m_cents += *cents;
                break;
            }
            // The first value without exact cents moves the sum to double once, carrying over the
            // cents gathered so far, and it stays there until reset. For example, 0.10 + 0.20 stay
            // exact as 30 cents.
            m_exact = false;
            m_sum = double(m_cents) / 100.0;
        }
        m_sum += ReportValue::toNumber(value);
        break;
    case F::Min:
        if (!m_min.isValid() || ReportValue::compare(value, m_min) < 0)
            m_min = value;
        break;
    case F::Max:
        if (!m_max.isValid() || ReportValue::compare(value, m_max) > 0)
            m_max = value;
        break;
    case F::Count:
        break;
    }
}

QVariant ReportAggregate::value() const
{
    using F = ReportAggregateCall::Function;
    const double sum = m_exact ? double(m_cents) / 100.0 : m_sum;
    switch (m_function) {
    case F::Sum: return sum;
    // An average of no values is 0.0.
    case F::Avg: return m_count ? QVariant(sum / double(m_count)) : QVariant(0.0);
    case F::Min: return m_min;
    case F::Max: return m_max;
    case F::Count: return m_count;
    }
    return {};
}

void ReportAggregate::reset()
{
    m_count = 0;
    m_cents = 0;
    m_sum = 0;
    m_exact = true;
    m_min = QVariant();
    m_max = QVariant();
}
