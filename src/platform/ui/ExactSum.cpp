/*
 * Keeps the total as an integer at the finest scale added so far.
 */
#include "ExactSum.h"

#include "NumberFormat.h"

#include <cstdlib>

namespace {

qint64 scaleUp(qint64 units, int by)
{
    for (int i = 0; i < by; ++i)
        units *= 10;
    return units;
}

} // namespace

bool ExactSum::add(const QVariant &value)
{
    qint64 units = 0;
    int scale = 0;
    if (!toScaledNumber(value, &units, &scale))
        return false;
    add(units, scale);
    return true;
}

void ExactSum::add(qint64 units, int scale)
{
    if (scale > m_scale) {
        m_total = scaleUp(m_total, scale - m_scale);
        m_scale = scale;
    }
    m_total += scaleUp(units, m_scale - scale);
    ++m_count;
}

void ExactSum::remove(qint64 units, int scale)
{
    add(-units, scale);
    // add() counted one more value, so taking two leaves the count one lower than before.
    m_count -= 2;
}

Decimal ExactSum::average() const
{
    if (m_count == 0)
        return Decimal(0, m_scale);
    const qint64 scaled = scaleUp(m_total, 4);
    const qint64 quotient = scaled / m_count;
    const qint64 remainder = scaled % m_count;
    // Four extra places, then half away from zero: a total of 2 at scale 0 over 3 values gives
    // 20000/3 = 6666 remainder 2, and 4 >= 3 rounds it to 6667, that is 0,6667.
    const qint64 rounded = quotient + (2 * std::llabs(remainder) >= m_count ? (scaled < 0 ? -1 : 1) : 0);
    return Decimal(rounded, m_scale + 4);
}
