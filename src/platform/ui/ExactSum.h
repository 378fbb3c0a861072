#pragma once

#include "platform/db/Decimal.h"

#include <QVariant>

// Adds numbers exactly as scaled integers (kuruş for money): never floating
// point, so 10,000 amounts of 0,10 make exactly 1.000,00.
class ExactSum {
public:
    bool add(const QVariant &value);  // false (and nothing added) for null or non-numbers
    void add(qint64 units, int scale);
    void remove(qint64 units, int scale);  // takes back a value added before

    qint64 count() const { return m_count; }
    Decimal total() const { return Decimal(m_total, m_scale); }
    Decimal average() const;  // four more places than the values, half away from zero

private:
    qint64 m_total = 0;
    int m_scale = 0;
    qint64 m_count = 0;
};
