/*
 * Computes the cash book's week, month and year-to-date ranges from a given day. Month ends come
 * from daysInMonth.
 */
#include "cash/CashPeriod.h"

namespace {

QDate lastOfMonth(const QDate &day)
{
    return QDate(day.year(), day.month(), day.daysInMonth());
}

} // namespace

CashPeriod CashPeriod::week(const QDate &today)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday steps back six days to its
    // Monday.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    return {monday, monday.addDays(6)};
}

CashPeriod CashPeriod::month(const QDate &today)
{
    return {QDate(today.year(), today.month(), 1), lastOfMonth(today)};
}

CashPeriod CashPeriod::yearToDate(const QDate &today)
{
    return {QDate(today.year(), 1, 1), lastOfMonth(today)};
}
