#pragma once

#include <QDate>

// The cash book's period buttons, for the day passed in (the caller's clock).
struct CashPeriod {
    QDate from;
    QDate to;

    // "Haftalık": Monday to Sunday of the week that holds today, also across the
    // turn of a year (31.12.2025, a Wednesday, gives 29.12.2025 to 04.01.2026).
    static CashPeriod week(const QDate &today);
    // "Aylık": the first to the last day of today's month.
    static CashPeriod month(const QDate &today);
    // "Yıllık": 1 January to the last day of today's month (the year so far).
    static CashPeriod yearToDate(const QDate &today);
};
