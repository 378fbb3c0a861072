#include "ReportValue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

namespace {

// Bool and QString are not listed, so true or "12" never count as numbers through isNumber;
// toNumber has its own fallbacks for them.
bool isBuiltinNumber(int type)
{
    switch (type) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Exact decimals of foreign types convert to text like "1234.50".
std::optional<double> foreignNumber(const QVariant &value)
{
    if (value.userType() < QMetaType::User || !value.canConvert<double>())
        return std::nullopt;
    bool ok = false;
    const double d = value.toString().toDouble(&ok);
    if (ok)
        return d;
    // A foreign value whose text does not parse still gets the plain double conversion.
    return value.toDouble();
}

} // namespace

bool ReportValue::isNumber(const QVariant &value)
{
    return isBuiltinNumber(value.userType()) || foreignNumber(value).has_value();
}

double ReportValue::toNumber(const QVariant &value)
{
    if (isBuiltinNumber(value.userType()))
        return value.toDouble();
    if (const auto d = foreignNumber(value))
        return *d;
    if (value.userType() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    // Text such as " 12,5 " is trimmed and its comma becomes a point, giving 12.5; text that still
    // fails to parse gives 0, as does any other type.
    if (value.userType() == QMetaType::QString) {
        QString s = value.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s.toDouble();
    }
    return 0;
}

std::optional<qint64> ReportValue::toCents(const QVariant &value)
{
    const int type = value.userType();
    // Beyond 9e15 cents a double no longer holds every cent.
    constexpr double kMaxCents = 9e15;
    // Whole-number types skip the double path, so 7 gives exactly 700; a LongLong of 1e14 would be
    // 1e16 cents, above kMaxCents, and gives nothing.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || type == QMetaType::Short || type == QMetaType::UShort) {
        const qint64 whole = value.toLongLong();
        if (std::abs(double(whole)) * 100 > kMaxCents)
            return std::nullopt;
        return whole * 100;
    }
    // Null or invalid values of other types count as 0 cents rather than nothing.
    if (!value.isValid() || value.isNull())
        return qint64(0);
    const double d = toNumber(value);
    const double scaled = d * 100;
    const double rounded = std::round(scaled);
    // Only a hundredfold within a relative 1e-6 of a whole number passes: 12.345 scales to 1234.5
    // and is refused, while 0.1 scales to 10.000000000000002 and rounds to 10. The negated
    // comparison also refuses NaN.
    if (std::abs(scaled - rounded) > 1e-6 * std::max(1.0, std::abs(scaled)) || !(std::abs(rounded) <= kMaxCents))
        return std::nullopt;
    return qint64(rounded);
}

bool ReportValue::toBool(const QVariant &value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return toNumber(value) != 0;
    const QString s = value.toString();
    // Text counts as true only when it reads "True" in any letter case; the string "1" is not a
    // number here and gives false.
    return s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool ReportValue::isDate(const QVariant &value)
{
    const int t = value.userType();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

QString ReportValue::toText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.userType()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits drop binary noise, so 0.1 + 0.2 is written as 0,3.
        QString s = QString::number(value.toDouble(), 'g', 15);
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    default:
        break;
    }
    // Foreign numbers keep their own text, so "1234.50" becomes "1234,50" with its trailing zero.
    if (value.userType() >= QMetaType::User && isNumber(value)) {
        QString s = value.toString();
        s.replace(QLatin1Char('.'), QLatin1Char(','));
        return s;
    }
    return value.toString();
}

int ReportValue::compare(const QVariant &a, const QVariant &b)
{
    // A number against a date or against non-numeric text falls through to text order, so 10
    // against the string "9" compares "10" with "9" and gives a negative result.
    if (isNumber(a) && isNumber(b)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (isDate(a) && isDate(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(toText(a), toText(b));
}
