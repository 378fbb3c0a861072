#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>

// An exact scaled decimal as Firebird stores NUMERIC/DECIMAL: value = units / 10^scale.
// Money columns are NUMERIC(18,2), so money is held in kuruş (cents) and sums are exact.
class Decimal {
public:
    Decimal() = default;
    Decimal(qint64 units, int scale) : m_units(units), m_scale(scale) {}
    static Decimal fromCents(qint64 cents) { return Decimal(cents, 2); }
    // Rounds half away from zero to the scale; "12,5" and "12.5" both parse.
    static Decimal fromString(const QString &text, int scale = 2, bool *ok = nullptr);
    static Decimal fromDouble(double value, int scale = 2);

    qint64 units() const { return m_units; }
    int scale() const { return m_scale; }
    qint64 cents() const;               // rescaled to two places, half away from zero
    double toDouble() const;
    Decimal rescaled(int scale) const;  // half away from zero when the scale shrinks
    QString toString() const;           // plain "1234.50", '.' separator, for SQL and files

    bool operator==(const Decimal &o) const;
    std::strong_ordering operator<=>(const Decimal &o) const;

private:
    qint64 m_units = 0;
    int m_scale = 2;
};

Q_DECLARE_METATYPE(Decimal)

// An amount in kuruş spread over `parts` instalments: parts - 1 of total / parts,
// rounded half to even, and a last one that takes the remainder, so they add up
// exactly (1000,00 in 3: 333,33, 333,33, 333,34). Empty for parts < 1.
QList<qint64> splitEvenly(qint64 totalCents, int parts);

// Registers the QVariant conversions Decimal <-> double/QString/qlonglong once per process.
void registerDecimalType();
