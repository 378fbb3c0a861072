#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// The display formats users see everywhere: day.month.year dates, hh:mm times and
// money with a thousands dot, a decimal comma and two decimals ("-1.234,50").
namespace TurkishFormat {

enum class Currency { None, TL };  // "1.234,50" or "1.234,50 TL"

QString money(const Decimal &value, Currency currency = Currency::None);
// "" reads as a null QVariant; "1.234,5", "1234,50", "-12", "1.234.567" and "12.5"
// read as money (dots between groups of three digits are thousands dots, a lone
// dot before one or two digits is taken as the decimal separator); a trailing
// "TL" is ignored. Anything else, or more than 16 whole digits, sets *ok to false.
QVariant parseMoney(const QString &text, bool *ok);
// Decimal out of whatever a column holds (Decimal, integer, double, text); null stays null.
QVariant toMoney(const QVariant &value);

QString date(const QDate &value);          // "05.03.2026", empty for a null date
QDate parseDate(const QString &text, bool *ok);  // "5.3.2026", "05032026", "5.3.26"; "" is a valid null
QString time(const QTime &value);          // "09:05"
QTime parseTime(const QString &text, bool *ok);  // "9:05", "0905", "9"; "" is a valid null
QString dateTime(const QDateTime &value);  // "05.03.2026 09:05"

}  // namespace TurkishFormat
