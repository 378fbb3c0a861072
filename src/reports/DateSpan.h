#pragma once

#include <QDate>

// A span between two dates counted in 30-day months and 360-day years, as ages
// are shown on the student screens. All four numbers are negative when `to`
// lies before `from`. A null date gives an empty span.
struct DateSpan {
    int years = 0;
    int months = 0;
    int days = 0;
    int totalDays = 0;
    bool operator==(const DateSpan &) const = default;
};

DateSpan dateSpan(const QDate &from, const QDate &to);
