/*
 * Turns report values into display text under a memo's display format. fromItem reads the kind,
 * the format string and the separators from the memo's attributes. apply then routes each value by
 * kind: numbers go to formatPrintf when the format holds '%' and to formatPicture otherwise, and
 * dates and times go to formatDateTime. Both number paths end in the helper fixed, which rounds,
 * trims, pads and groups the digits.
 */
#include "ReportDisplayFormat.h"

#include "ReportItem.h"
#include "ReportValue.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Puts the separator before every digit that leaves a multiple of three digits to its right. For
// "1234567", n is 7, so it goes before index 1 and index 4, giving "1.234.567". Expects bare
// digits with no sign; an empty string stays empty.
QString groupDigits(const QString &digits, QChar thousands)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += thousands;
        out += digits[i];
    }
    return out;
}

// value rounded to maxDecimals, trailing zeros trimmed down to minDecimals.
QString fixed(double value, int minDecimals, int maxDecimals, int minIntDigits, bool group,
              QChar decimal, QChar thousands)
{
    QString s = QString::number(std::abs(value), 'f', maxDecimals);
    QString intPart = s.section(QLatin1Char('.'), 0, 0);
    QString frac = s.section(QLatin1Char('.'), 1);
    // Trailing zeros go only as far as minDecimals: 3.10 with min 0 and max 2 becomes "3.1", and
    // with min 2 it stays "3.10".
    while (frac.size() > minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // A lone zero vanishes when no integer digit is required, so 0.5 under "#.##" prints as ",5".
    if (intPart == QLatin1String("0") && minIntDigits == 0)
        intPart.clear();
    while (intPart.size() < minIntDigits)
        intPart.prepend(QLatin1Char('0'));
    if (group)
        intPart = groupDigits(intPart, thousands);
    QString out = intPart;
    if (!frac.isEmpty())
        out += decimal + frac;
    // The sign is decided on the rounded magnitude, so -0.004 at two decimals prints "0" under
    // "0.##" rather than "-0".
    const bool negative = value < 0 && std::round(-value * std::pow(10.0, maxDecimals)) != 0;
    return negative ? QLatin1Char('-') + out : out;
}

} // namespace

// Attributes that are not set keep the defaults, and a kind other than the two named ones leaves
// Kind::None. A missing thousands separator is chosen to differ from the decimal one: ',' gives
// '.', anything else gives ','. An empty format string turns formatting off whatever kind was
// named.
ReportDisplayFormat ReportDisplayFormat::fromItem(const ReportItem &memo)
{
    ReportDisplayFormat f;
    const QString kind = memo.attribute(QStringLiteral("DisplayFormat.Kind"));
    f.m_format = memo.attribute(QStringLiteral("DisplayFormat.FormatStr"));
    if (kind == QLatin1String("fkNumeric"))
        f.m_kind = Kind::Numeric;
    else if (kind == QLatin1String("fkDateTime"))
        f.m_kind = Kind::DateTime;
    const QString dec = memo.attribute(QStringLiteral("DisplayFormat.DecimalSeparator"));
    if (!dec.isEmpty())
        f.m_decimal = dec[0];
    const QString th = memo.attribute(QStringLiteral("DisplayFormat.ThousandSeparator"));
    f.m_thousands = !th.isEmpty() ? th[0]
                    : f.m_decimal == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    if (f.m_format.isEmpty())
        f.m_kind = Kind::None;
    return f;
}

QString ReportDisplayFormat::apply(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (m_kind) {
    case Kind::Numeric: {
        // Strings count as numbers when they parse with either ',' or '.' as the decimal mark;
        // "1.234,5" becomes "1.234.5", which fails and comes back unchanged. Values that are
        // neither numbers nor strings print as plain text.
        const bool number = ReportValue::isNumber(value);
        if (!number && value.userType() != QMetaType::QString)
            return ReportValue::toText(value);
        bool ok = true;
        if (!number) {
            QString s = value.toString().trimmed();
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            s.toDouble(&ok);
        }
        if (!ok)
            return value.toString();
        if (m_format.contains(QLatin1Char('%')))
            return formatPrintf(m_format, value, m_decimal, m_thousands);
        return formatPicture(m_format, ReportValue::toNumber(value), m_decimal, m_thousands);
    }
    case Kind::DateTime:
        if (value.userType() == QMetaType::QString) {
            const QDate d = QDate::fromString(value.toString(), QStringLiteral("dd.MM.yyyy"));
            if (d.isValid())
                return formatDateTime(m_format, d);
        }
        return formatDateTime(m_format, value);
    case Kind::None:
        break;
    }
    return ReportValue::toText(value);
}

// A non-empty second section serves negatives and receives the value made positive, so its own
// text supplies any sign. A non-empty third section serves exactly zero. Example: "#,##0.00 TL"
// with 1234.5 gives minDec 2, maxDec 2, minInt 1 and grouping, printing "1.234,50 TL". With a
// single section, a negative value keeps the minus that fixed adds.
QString ReportDisplayFormat::formatPicture(const QString &picture, double value, QChar decimal,
                                           QChar thousands)
{
    const QStringList sections = picture.split(QLatin1Char(';'));
    QString section = sections.value(0);
    bool signDone = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        value = -value;
        signDone = true;
    } else if (value == 0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    // Split into literal prefix, the number pattern and literal suffix.
    QString prefix, pattern, suffix;
    bool inQuote = false;
    QChar quote;
    // Quoted characters are literal and lose their quotes; an unclosed quote makes the rest of the
    // section literal. Pattern characters count only until the suffix has begun, so a '0' after "
    // TL" is literal text.
    for (const QChar c : section) {
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            else
                (pattern.isEmpty() ? prefix : suffix) += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            inQuote = true;
            quote = c;
        } else if (QStringLiteral("0#.,").contains(c) && suffix.isEmpty()) {
            pattern += c;
        } else {
            (pattern.isEmpty() ? prefix : suffix) += c;
        }
    }
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = point < 0 ? pattern : pattern.left(point);
    const QString fracPattern = point < 0 ? QString() : pattern.mid(point + 1);
    // '0' marks a required digit and '#' an optional one. A ',' anywhere before the point turns
    // grouping on: "0.0#" gives one or two decimals and at least one integer digit.
    const int minDec = int(fracPattern.count(QLatin1Char('0')));
    const int maxDec = int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int minInt = int(intPattern.count(QLatin1Char('0')));
    const bool group = intPattern.contains(QLatin1Char(','));
    QString number = fixed(value, minDec, maxDec, minInt, group, decimal, thousands);
    if (signDone && number.startsWith(QLatin1Char('-')))
        number.remove(0, 1);
    return prefix + number + suffix;
}

// Only the first conversion is replaced, and the text around it is kept; a format with none comes
// back unchanged. Without a precision, d uses 0 and the other types use 2. Example: "Toplam:
// %10.2f" with 3.14159 right-justifies "3,14" in ten characters, and "%-10.2f" pads on the right
// instead.
QString ReportDisplayFormat::formatPrintf(const QString &format, const QVariant &value,
                                          QChar decimal, QChar thousands)
{
    static const QRegularExpression conversion(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?([dfnmegsDFNMEGS])"));
    const auto m = conversion.match(format);
    if (!m.hasMatch())
        return format;
    const QChar type = m.captured(4).at(0).toLower();
    // A mistyped format must not ask for gigabytes of padding or digits.
    constexpr int kMaxWidth = 255;
    const int width = std::min(m.captured(2).toInt(), kMaxWidth);
    const int precision = m.captured(3).isEmpty() ? (type == QLatin1Char('d') ? 0 : 2)
                                                  : std::min(m.captured(3).toInt(), kMaxWidth);
    const double v = ReportValue::toNumber(value);
    QString text;
    switch (type.unicode()) {
    // For d the precision is the least number of digits: 7 under "%.3d" prints "007".
    case 'd':
        text = QString::number(qint64(std::llround(v)));
        while (text.size() < precision)
            text.prepend(QLatin1Char('0'));
        break;
    case 'f':
        text = fixed(v, precision, precision, 1, false, decimal, thousands);
        break;
    case 'n':
        text = fixed(v, precision, precision, 1, true, decimal, thousands);
        break;
    case 'm':
        text = fixed(v, precision, precision, 1, true, decimal, thousands) + QStringLiteral(" TL");
        break;
    case 'e':
        text = QString::number(v, 'E', precision).replace(QLatin1Char('.'), decimal);
        break;
    case 'g':
        text = QString::number(v, 'g', precision ? precision : 15).replace(QLatin1Char('.'), decimal);
        break;
    default:
        text = ReportValue::toText(value);
    }
    if (text.size() < width)
        text = m.captured(1).isEmpty() ? text.rightJustified(width) : text.leftJustified(width);
    return format.left(m.capturedStart()) + text + format.mid(m.capturedEnd());
}

// Walks the picture in case-insensitive runs of one letter and turns each run into a date or time
// part; unknown runs are copied as they stand. A time alone gets a fixed date so that date letters
// still print something. An h run sets afterHour, and the next m or mm prints minutes and clears
// it. So "hh:mm" shows minutes while "dd.mm.yyyy" shows the month, and three or more m spell the
// month out in Turkish.
QString ReportDisplayFormat::formatDateTime(const QString &picture, const QVariant &value)
{
    if (!ReportValue::isDate(value) && value.userType() != QMetaType::QTime)
        return ReportValue::toText(value);
    const QDateTime dt = value.userType() == QMetaType::QTime
                             ? QDateTime(QDate(1899, 12, 30), value.toTime())
                             : value.toDateTime();
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    const QString p = picture;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p[i].toLower();
        qsizetype run = 1;
        while (i + run < p.size() && p[i + run].toLower() == c)
            ++run;
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        // Quoted text is copied without its quotes up to the next quote of the same kind, or to
        // the end when there is none.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = p.indexOf(p[i], i + 1);
            out += p.mid(i + 1, (end < 0 ? p.size() : end) - i - 1);
            i = end < 0 ? p.size() : end + 1;
            continue;
        }
        if (c == QLatin1Char('d')) {
            out += run == 1 ? QString::number(d.day()) : run == 2 ? two(d.day())
                   : run == 3 ? turkish.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                              : turkish.dayName(d.dayOfWeek());
        } else if (c == QLatin1Char('m') && afterHour && run <= 2) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
            afterHour = false;
        } else if (c == QLatin1Char('m')) {
            out += run == 1 ? QString::number(d.month()) : run == 2 ? two(d.month())
                   : run == 3 ? turkish.monthName(d.month(), QLocale::ShortFormat)
                              : turkish.monthName(d.month());
        } else if (c == QLatin1Char('y')) {
            out += run <= 2 ? two(d.year() % 100) : QString::number(d.year());
        } else if (c == QLatin1Char('h')) {
            out += run == 1 ? QString::number(t.hour()) : two(t.hour());
            afterHour = true;
        } else if (c == QLatin1Char('n')) {
            out += run == 1 ? QString::number(t.minute()) : two(t.minute());
        } else if (c == QLatin1Char('s')) {
            out += run == 1 ? QString::number(t.second()) : two(t.second());
        } else {
            out += p.mid(i, run);
        }
        i += run;
    }
    return out;
}
