/*
 * Implements the display formats. Money is written through NumberFormat and read by rewriting the
 * user's text into the plain "-1234.5" form. Dates and times are read with fixed patterns and
 * checked by QDate and QTime. Each parse function sets *ok to true first and returns a null value
 * for blank text. It sets *ok to false for text that matches no pattern or names an impossible
 * date or time.
 */
#include "platform/ui/TurkishFormat.h"

#include "platform/ui/NumberFormat.h"

#include <QRegularExpression>

namespace TurkishFormat {

namespace {

// Rewrites the user's text into the plain form Decimal::fromString reads ("-1234.5").
bool normaliseMoney(QString text, QString *plain)
{
    // Example: " 1.234,50 TL" loses its suffix and spaces, then splits into sign "", whole "1.234"
    // and fraction "50".
    text = text.trimmed();
    if (text.endsWith(QLatin1String("TL"), Qt::CaseInsensitive))
        text.chop(2);
    text.remove(QLatin1Char(' '));
    static const QRegularExpression shape(QStringLiteral("^([-+]?)([0-9.]*)(?:,([0-9]*))?$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    QString whole = m.captured(2);
    QString fraction = m.captured(3);
    const bool hasComma = text.contains(QLatin1Char(','));
    // Thousands dots are dropped ("1.234.567" becomes "1234567"). Without a comma, one dot before
    // one or two digits is the decimal point ("12.5" becomes "12" and "5"). Any other dot, as in
    // "1.2345" or "12.5,3", rejects the text.
    if (whole.contains(QLatin1Char('.'))) {
        static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
        static const QRegularExpression decimalDot(QStringLiteral("^[0-9]*\\.[0-9]{1,2}$"));
        if (grouped.match(whole).hasMatch()) {
            whole.remove(QLatin1Char('.'));
        } else if (!hasComma && decimalDot.match(whole).hasMatch()) {
            const int dot = whole.indexOf(QLatin1Char('.'));
            fraction = whole.mid(dot + 1);
            whole.truncate(dot);
        } else {
            return false;
        }
    }
    // Rejects a bare sign or a lone comma; ",5" still reads as "0.5".
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    // Money columns are NUMERIC(18,2): more whole digits would overflow the kuruş count.
    static const QRegularExpression leadingZeros(QStringLiteral("^0+"));
    // Leading zeros do not count toward the 16 digits, so "00012" counts as 2.
    if (QString(whole).remove(leadingZeros).size() > 16)
        return false;
    *plain = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole)
        + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    return true;
}

// Puts a two-digit year in the 2000s unless that is more than 20 years ahead. With a current year
// of 2030, 50 gives 2050 and 51 gives 1951.
int pivotYear(int twoDigits)
{
    const int thisYear = QDate::currentDate().year();
    const int candidate = 2000 + twoDigits;
    return candidate <= thisYear + 20 ? candidate : 1900 + twoDigits;
}

}  // namespace

QString money(const Decimal &value, Currency currency)
{
    static const NumberFormat plain(QStringLiteral(",0.00;-,0.00"));
    static const NumberFormat withTL(QStringLiteral(",0.00 TL;-,0.00 TL"));
    // Both formats are built once; the value's units and scale are passed on unchanged.
    return (currency == Currency::TL ? withTL : plain).format(value.units(), value.scale());
}

QVariant parseMoney(const QString &text, bool *ok)
{
    *ok = true;
    // Blank text is a valid null, so *ok stays true.
    if (text.trimmed().isEmpty())
        return {};
    QString plain;
    if (!normaliseMoney(text, &plain)) {
        *ok = false;
        return {};
    }
    const Decimal value = Decimal::fromString(plain, 2, ok);
    return *ok ? QVariant::fromValue(value) : QVariant();
}

QVariant toMoney(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value;
    // Integers become whole amounts with two decimals (12 becomes 12.00). Every other type, text
    // included, is read as a user would type it, and anything unreadable becomes null.
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QVariant::fromValue(Decimal::fromDouble(value.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QVariant::fromValue(Decimal(value.toLongLong(), 0).rescaled(2));
    default: {
        bool ok = false;
        const QVariant parsed = parseMoney(value.toString(), &ok);
        return ok ? parsed : QVariant();
    }
    }
}

QString date(const QDate &value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDate(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return {};
    // The separated form allows ".", "/" or "-" in each gap independently, with a one- or
    // two-digit day and month. The packed form needs a two-digit day and month, as in "05032026"
    // or "050326".
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{2}|\\d{4})$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = separated.match(t);
    if (!m.hasMatch())
        m = packed.match(t);
    QDate result;
    if (m.hasMatch()) {
        const QString yearText = m.captured(3);
        const int year = yearText.size() == 2 ? pivotYear(yearText.toInt()) : yearText.toInt();
        // QDate checks the day: "31.02.2026" matches the pattern but gives an invalid date, so *ok
        // turns false.
        result = QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
    }
    *ok = result.isValid();
    return result;
}

QString time(const QTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("HH:mm")) : QString();
}

QTime parseTime(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.isEmpty())
        return {};
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})(?:[:.](\\d{1,2}))?$"));
    static const QRegularExpression packed(QStringLiteral("^(\\d{2})(\\d{2})$"));
    QRegularExpressionMatch m = packed.match(t);
    if (!m.hasMatch())
        m = separated.match(t);
    QTime result;
    // A lone hour reads as minute zero ("9" gives 09:00). Three digits such as "905" match neither
    // pattern and are rejected, and QTime rejects "25:00".
    if (m.hasMatch())
        result = QTime(m.captured(1).toInt(), m.captured(2).isEmpty() ? 0 : m.captured(2).toInt());
    *ok = result.isValid();
    return result;
}

QString dateTime(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
}

}  // namespace TurkishFormat
