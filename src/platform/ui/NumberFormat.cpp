/*
 * Turns a pattern into up to three parsed sections and renders scaled integers through them.
 * parseSection pulls each section's prefix, suffix, grouping and digit counts. format picks a
 * section by the sign of the rounded value, and digits builds the grouped integer and the trimmed
 * fraction. toScaledNumber converts QVariant values to the units/scale pair that format takes, and
 * spreadsheetFormat writes the sections back in spreadsheet syntax.
 */
#include "NumberFormat.h"

#include "platform/db/Decimal.h"

#include <cmath>

namespace {

qint64 power10(int exponent)
{
    qint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// units / 10^scale rescaled to `decimals`, half away from zero.
qint64 rescale(qint64 units, int scale, int decimals)
{
    // Growing the scale is exact: 12,5 (units 125, scale 1) at 2 decimals becomes 1250.
    if (decimals >= scale)
        return units * power10(decimals - scale);
    const qint64 divisor = power10(scale - decimals);
    const qint64 quotient = units / divisor;
    const qint64 remainder = units % divisor;
    // The remainder's magnitude is compared with half the divisor. For 12345 at scale 3 to 2
    // decimals, the quotient is 1234 and the remainder 5; 10 >= 10 rounds up to 1235. Division
    // truncates toward zero, so -12345 gives -1235.
    if (2 * std::llabs(remainder) >= divisor)
        return quotient + (units < 0 ? -1 : 1);
    return quotient;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

QString quoted(const QString &literal)
{
    if (literal.isEmpty())
        return literal;
    QString escaped = literal;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

bool toScaledNumber(const QVariant &value, qint64 *units, int *scale)
{
    if (value.isNull() || !value.isValid())
        return false;
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        const Decimal d = value.value<Decimal>();
        *units = d.units();
        *scale = d.scale();
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        *units = value.toLongLong();
        *scale = 0;
        return true;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Floating values are kept to six decimals: 0.1 becomes units 100000, scale 6. Infinities
        // and NaN count as no number.
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return false;
        *scale = 6;
        *units = std::llround(d * 1e6);
        return true;
    }
    case QMetaType::QString: {
        QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        // A comma is read as the decimal mark, so "12,50" parses as 12.5.
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return false;
        // The scale is the count of characters after the point, capped at 9: "12.50" gives scale 2
        // and units 1250, keeping the written trailing zero.
        const int dot = text.indexOf(QLatin1Char('.'));
        *scale = dot < 0 ? 0 : qMin(int(text.size() - dot - 1), 9);
        *units = std::llround(d * double(power10(*scale)));
        return true;
    }
    default:
        return false;
    }
}

NumberFormat::NumberFormat(const QString &pattern) : m_pattern(pattern)
{
    // Sections split on ';' outside quotes.
    QStringList parts;
    QString current;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            parts << current;
            current.clear();
            continue;
        }
        // Quote characters stay in the part text, so parseSection can still tell quoted literals.
        current += c;
    }
    parts << current;
    // Sections past the third are ignored. An empty first section, from an empty pattern or one
    // starting with ';', falls back to "0".
    for (int i = 0; i < qMin(3, int(parts.size())); ++i)
        m_sections[i] = parseSection(parts.at(i));
    if (!m_sections[0].present)
        m_sections[0] = parseSection(QStringLiteral("0"));
}

NumberFormat::Section NumberFormat::parseSection(const QString &text)
{
    Section section;
    if (text.isEmpty())
        return section;
    section.present = true;
    // The number is the first run of placeholder characters holding a digit place.
    QString literal;
    QChar quote;
    bool numberDone = false;
    bool afterPoint = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                literal += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        // A run of only '.' and ',' is plain text, so a period in a sentence does not start the
        // number. Once the number is found, later placeholders are literal.
        if (!numberDone && isPlaceholder(c)) {
            int end = i;
            while (end < text.size() && isPlaceholder(text.at(end)))
                ++end;
            const QString run = text.mid(i, end - i);
            if (run.contains(QLatin1Char('0')) || run.contains(QLatin1Char('#'))) {
                for (QChar p : run) {
                    if (p == QLatin1Char('.'))
                        afterPoint = true;
                    else if (p == QLatin1Char(','))
                        section.thousands = section.thousands || !afterPoint;
                    else if (afterPoint) {
                        ++section.maxDecimals;
                        // A '0' after the point raises the minimum to the digits so far: "0.0#"
                        // shows one to two decimals, and in "0.#0" both become two.
                        if (p == QLatin1Char('0'))
                            section.minDecimals = section.maxDecimals;
                    } else if (p == QLatin1Char('0')) {
                        ++section.minIntegerDigits;
                    }
                }
                section.prefix = literal;
                literal.clear();
                numberDone = true;
                i = end - 1;
                continue;
            }
        }
        literal += c;
    }
    // A section without a number keeps all its text as prefix; digits then writes the integer part
    // without decimals.
    if (numberDone)
        section.suffix = literal;
    else
        section.prefix = literal;
    return section;
}

QString NumberFormat::digits(const Section &section, qint64 units, int scale)
{
    // Works on the magnitude; format adds the sign. With ",0.00" and units 1234567 at scale 3, the
    // rounded value is 123457, giving integer "1.234", fraction "57" and the result "1.234,57".
    const qint64 rounded = std::llabs(rescale(units, scale, section.maxDecimals));
    const qint64 divisor = power10(section.maxDecimals);
    QString integer = QString::number(rounded / divisor);
    // With no '0' before the point, a zero integer is dropped: "#.##" shows 0,5 as ",5".
    if (integer == QLatin1String("0") && section.minIntegerDigits == 0)
        integer.clear();
    while (integer.size() < section.minIntegerDigits)
        integer.prepend(QLatin1Char('0'));
    if (section.thousands)
        for (int pos = int(integer.size()) - 3; pos > 0; pos -= 3)
            integer.insert(pos, QLatin1Char('.'));
    QString fraction = section.maxDecimals > 0
        ? QString::number(rounded % divisor).rightJustified(section.maxDecimals, QLatin1Char('0'))
        : QString();
    // Trailing zeros beyond minDecimals are trimmed, so "0.##" shows 2,50 as "2,5" and 2,00 as
    // "2".
    while (fraction.size() > section.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (integer.isEmpty() && fraction.isEmpty())
        integer = QStringLiteral("0");
    return fraction.isEmpty() ? integer : integer + QLatin1Char(',') + fraction;
}

QString NumberFormat::format(qint64 units, int scale) const
{
    const Section &positive = m_sections[0];
    const qint64 rounded = rescale(units, scale, positive.maxDecimals);
    // The zero test uses the positive section's rounding, so 0,004 under "0.00" counts as zero. A
    // negative value that rounds to zero takes the positive path and shows no minus.
    if (rounded == 0 && m_sections[2].present)
        return m_sections[2].prefix + digits(m_sections[2], 0, 0) + m_sections[2].suffix;
    if (rounded < 0) {
        if (m_sections[1].present)
            return m_sections[1].prefix + digits(m_sections[1], units, scale) + m_sections[1].suffix;
        return QLatin1Char('-') + positive.prefix + digits(positive, units, scale) + positive.suffix;
    }
    return positive.prefix + digits(positive, units, scale) + positive.suffix;
}

QString NumberFormat::format(const QVariant &value) const
{
    qint64 units = 0;
    int scale = 0;
    if (!toScaledNumber(value, &units, &scale))
        return value.isNull() ? QString() : value.toString();
    return format(units, scale);
}

QString NumberFormat::spreadsheetSection(const Section &section)
{
    // Grouping is written as "#,##" before at least one '0', so ",0.00" becomes "#,##0.00";
    // optional decimals become '#'.
    QString number = section.thousands ? QStringLiteral("#,##") : QString();
    number += QString(qMax(1, section.minIntegerDigits), QLatin1Char('0'));
    if (section.maxDecimals > 0)
        number += QLatin1Char('.') + QString(section.minDecimals, QLatin1Char('0'))
            + QString(section.maxDecimals - section.minDecimals, QLatin1Char('#'));
    // Prefix and suffix are double-quoted, with inner quotes backslash-escaped; empty ones add
    // nothing.
    return quoted(section.prefix) + number + quoted(section.suffix);
}

QString NumberFormat::spreadsheetFormat() const
{
    QString result = spreadsheetSection(m_sections[0]);
    for (int i = 1; i < 3; ++i)
        if (m_sections[i].present)
            result += QLatin1Char(';') + spreadsheetSection(m_sections[i]);
    return result;
}
