#pragma once

#include <QString>
#include <QVariant>

class ReportItem;

// A memo's display format, applied to the value of each [ ] part, in the
// Turkish way: decimal comma, thousands dot, dates dd.mm.yyyy.
class ReportDisplayFormat {
public:
    enum class Kind { None, Numeric, DateTime };

    ReportDisplayFormat() = default;
    static ReportDisplayFormat fromItem(const ReportItem &memo);

    Kind kind() const { return m_kind; }
    QString apply(const QVariant &value) const;

    // Pictures: "#,##0.00", "0.##", sections "pos;neg;zero"; ',' groups, '.' is the decimal point.
    static QString formatPicture(const QString &picture, double value, QChar decimal = QLatin1Char(','),
                                 QChar thousands = QLatin1Char('.'));
    // printf-like: %2.2f plain, %2.2n grouped, %2.2m money, %d, %s.
    static QString formatPrintf(const QString &format, const QVariant &value,
                                QChar decimal = QLatin1Char(','), QChar thousands = QLatin1Char('.'));
    // dd.mm.yyyy hh:nn:ss, mmmm / dddd spelled out in Turkish; m after h means minutes.
    static QString formatDateTime(const QString &picture, const QVariant &value);

private:
    Kind m_kind = Kind::None;
    QString m_format;
    QChar m_decimal = QLatin1Char(',');
    QChar m_thousands = QLatin1Char('.');
};
