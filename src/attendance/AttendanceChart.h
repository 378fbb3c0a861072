#pragma once

#include <QDate>
#include <QVariant>

class QStandardItemModel;
class Transaction;

// A class's absences over a span of days as one sheet: a row per student, a
// column per school day (and per weekend day that has an absence), the kind's
// first letter in each cell, and the totals by kind at the end.
struct AttendanceChartFilter {
    QDate from;
    QDate to;           // inclusive
    QVariant classId;   // SINIFLAR.ID, null for every class
    QVariant typeId;    // OGRENIMSEKLI.ID, null for every education type
};

namespace AttendanceChart {

// The longest span one sheet covers, in days.
constexpr int maxDays = 92;

// A Turkish message when the span cannot be listed, else empty.
QString checkSpan(const QDate &from, const QDate &to);

// Fills the sheet from one query. Columns (header labels are field names):
// okulno, adi, soyadi, sinifi, one per day (dayField), then izinli, raporlu,
// mazeretsiz, saat.
void fill(Transaction &tr, QStandardItemModel &sheet, const AttendanceChartFilter &filter);

// The field name of a day's column.
QString dayField(const QDate &day);

}
