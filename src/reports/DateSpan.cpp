/*
 * Orders the two dates, subtracts days, months and years with 30-day and 12-month borrows, and
 * negates every member when the dates came reversed.
 */
#include "reports/DateSpan.h"

DateSpan dateSpan(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return {};
    const bool reversed = to < from;
    const QDate &first = reversed ? to : from;
    const QDate &last = reversed ? from : to;

    int days = last.day() - first.day();
    int borrowedMonth = 0;
    if (days < 0) {
        days += 30;
        borrowedMonth = 1;
    }
    int months = last.month() - first.month() - borrowedMonth;
    int borrowedYear = 0;
    if (months < 0) {
        months += 12;
        borrowedYear = 1;
    }
    int years = last.year() - first.year() - borrowedYear;
    // An exact anniversary is shown as twelve months of the year before: two years to the day
    // gives years 2 → 1 and months 0 → 12.
    const bool anniversary = last.year() > first.year() && first.month() == last.month()
                             && first.day() == last.day();
    if (anniversary) {
        years -= 1;
        months = 12;
    }

    DateSpan span;
    span.totalDays = years * 360 + months * 30 + days;
    span.years = years;
    // days reaches 30 only from day 1 to day 31, and is then shown as one more month.
    span.months = days == 30 ? months + 1 : months;
    span.days = days == 30 ? 0 : days;
    if (reversed) {
        span.years = -span.years;
        span.months = -span.months;
        span.days = -span.days;
        span.totalDays = -span.totalDays;
    }
    return span;
}
