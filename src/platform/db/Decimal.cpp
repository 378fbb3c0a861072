/*
 * Implements exact scaled decimals held as a 64-bit count of units over a power of ten. Text is
 * the main way in: fromString turns digits into units, and fromDouble goes through the shortest
 * decimal text of the double, so binary noise never reaches the rounding. Every change of scale
 * goes through rescaled, which multiplies when the scale grows and rounds half away from zero
 * through shrink when it narrows. Comparison, cents and the QVariant converters all build on
 * rescaled, while splitEvenly works on plain kuruş counts.
 */
#include "platform/db/Decimal.h"

#include <QLocale>
#include <QMetaType>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Divides by 10^n, rounding half away from zero.
qint64 shrink(qint64 units, int n)
{
    // A step of zero or less leaves units as they are. Example shrink(12345, 1): q is 1234 and r
    // is 5, 2*5 >= 10, so 1235; for -12345, r is -5 and the result is -1235.
    if (n <= 0)
        return units;
    const qint64 p = pow10(n);
    const qint64 q = units / p;
    const qint64 r = units % p;
    if (std::llabs(r) * 2 >= p)
        return units < 0 ? q - 1 : q + 1;
    return q;
}

}  // namespace

Decimal Decimal::fromString(const QString &text, int scale, bool *ok)
{
    QString s = text.trimmed();
    s.remove(QLatin1Char(' '));
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s.remove(0, 1);
    }
    // The last '.' or ',' is the decimal separator; no grouping is accepted.
    const qsizetype dot = qMax(s.lastIndexOf(QLatin1Char('.')), s.lastIndexOf(QLatin1Char(',')));
    const QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    // There must be at least one character besides the separator, so an empty text or a lone ','
    // is refused. A separator left in the whole part means two separators, so "1.234,5" is
    // refused.
    bool good = s.size() > (dot < 0 ? 0 : 1) && (dot < 0 || (whole.indexOf(QLatin1Char('.')) < 0 && whole.indexOf(QLatin1Char(',')) < 0));
    for (QChar c : fraction)
        good = good && c.isDigit();
    // Digits past the first one below the scale cannot change a rounding half
    // away from zero; dropping them keeps long fractions within 64 bits.
    const QString kept = fraction.left(scale + 1);
    qint64 units = 0;
    for (QChar c : whole + kept) {
        // A digit is refused once units exceed (max - 9) / 10, so the next multiply-and-add cannot
        // pass qint64's maximum.
        if (!c.isDigit() || units > (std::numeric_limits<qint64>::max() - 9) / 10) {
            good = false;
            break;
        }
        units = units * 10 + c.digitValue();
    }
    if (ok)
        *ok = good;
    if (!good)
        return Decimal(0, scale);
    // Example: "12,345" at scale 2 keeps "345", giving 12345 units at scale 3, which rescale to
    // 1235 at scale 2, that is 12.35.
    Decimal d(negative ? -units : units, int(kept.size()));
    return d.rescaled(scale);
}

Decimal Decimal::fromDouble(double value, int scale)
{
    // The shortest text that reads back as the same double is the amount it
    // stands for: 1.005 is held as 1.00499999..., yet rounds as 1.005.
    bool ok = false;
    const Decimal d = fromString(QString::number(value, 'f', QLocale::FloatingPointShortest), scale, &ok);
    // When the text does not parse, as for NaN, infinity or a number too long for 64 bits, the
    // double is scaled and rounded directly instead.
    return ok ? d : Decimal(qint64(std::llround(value * double(pow10(scale)))), scale);
}

qint64 Decimal::cents() const
{
    return rescaled(2).m_units;
}

double Decimal::toDouble() const
{
    return double(m_units) / double(pow10(m_scale));
}

Decimal Decimal::rescaled(int scale) const
{
    if (scale >= m_scale)
        return Decimal(m_units * pow10(scale - m_scale), scale);
    return Decimal(shrink(m_units, m_scale - scale), scale);
}

QString Decimal::toString() const
{
    const qint64 p = pow10(m_scale);
    // Negating through m_units + 1 keeps the smallest qint64 from overflowing. Example: -5 units
    // at scale 2 print as "0" and ".05", then "-0.05".
    const quint64 absUnits = m_units < 0 ? quint64(-(m_units + 1)) + 1 : quint64(m_units);
    QString s = QString::number(absUnits / quint64(p));
    if (m_scale > 0)
        s += QLatin1Char('.') + QString::number(absUnits % quint64(p)).rightJustified(m_scale, QLatin1Char('0'));
    return m_units < 0 ? QLatin1Char('-') + s : s;
}

bool Decimal::operator==(const Decimal &o) const
{
    return (*this <=> o) == std::strong_ordering::equal;
}

std::strong_ordering Decimal::operator<=>(const Decimal &o) const
{
    const int scale = qMax(m_scale, o.m_scale);
    // Both sides are brought to the larger scale, so 1.5 held as (15, 1) equals 1.50 held as (150,
    // 2).
    return rescaled(scale).m_units <=> o.rescaled(scale).m_units;
}

QList<qint64> splitEvenly(qint64 totalCents, int parts)
{
    QList<qint64> instalments;
    if (parts < 1)
        return instalments;
    qint64 share = totalCents / parts;
    const qint64 rest = totalCents % parts;
    // The exact share is share + rest / parts kuruş; round it half to even.
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    // Example: 10 kuruş in 4 gives share 2 and rest 2, so twice equals parts and the share is
    // even; it stays 2, and the last instalment is 10 - 6 = 4.
    if (twice > parts || (twice == parts && share % 2 != 0))
        share += rest < 0 ? -1 : 1;
    for (int i = 0; i < parts - 1; ++i)
        instalments << share;
    instalments << totalCents - share * (parts - 1);
    return instalments;
}

void registerDecimalType()
{
    // The static local runs this lambda only on the first call. The integer converters round to
    // whole units half away from zero through rescaled(0).
    static const bool done = [] {
        qRegisterMetaType<Decimal>();
        QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
        QMetaType::registerConverter<Decimal, QString>(&Decimal::toString);
        QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal &d) { return qlonglong(d.rescaled(0).units()); });
        QMetaType::registerConverter<Decimal, int>([](const Decimal &d) { return int(d.rescaled(0).units()); });
        return true;
    }();
    Q_UNUSED(done);
}
