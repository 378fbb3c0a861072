#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QStandardItemModel;
class Transaction;

// One slice of a distribution chart.
struct ChartSlice {
    QString label;
    int count = 0;
    bool operator==(const ChartSlice &) const = default;
};

// One cell of the monthly table: a month, a status label and its count.
struct MonthlyCell {
    int month = 0;  // 1 to 12
    QString monthName;
    QString status;
    int count = 0;
    bool operator==(const MonthlyCell &) const = default;
};

namespace Statistics {

// The distribution charts, in the order of the navigation list.
enum class Chart {
    Gender,
    Age,
    MotherEducation,
    FatherEducation,
    FatherProfession,
    MotherProfession,
    Guardian,
    School,
    Reference,
    LeavingReasons,
};

QString caption(Chart chart);
QList<Chart> generalCharts();   // "Genel İstatistikler"
QStringList monthNames();       // "Ocak" ... "Aralık"

// Whole years from birth to today; the birthday itself counts (a child born on
// 29 February turns a year older on 1 March in common years).
int ageInYears(const QDate &birth, const QDate &today);

// The statement of a chart (parameter :donem or :iptal) and of the monthly table.
QString chartSql(Chart chart);
QString monthlySql();

// The slices of a chart, each read with one grouped query: term-bound charts
// over `termId`, the parent and guardian charts over every term and branch.
QList<ChartSlice> slices(Transaction &tr, Chart chart, int termId, const QDate &today);

// The monthly table of `year` for the branch's term, from one grouped query:
// "Devam Edenler" (running enrolments recorded by the month's end, no cell when
// none) and "İptal", "Tamamladı", "Dondurdu" (enrolments with that status whose
// leaving date falls in the month, 0 when none). Highest month first.
QList<MonthlyCell> monthly(Transaction &tr, const QString &branchNo, int termId, int year);

// The monthly cells as rows aysayi, ay, durum, sayisi for the cross table.
void fillMonthlyModel(QStandardItemModel &model, const QList<MonthlyCell> &cells);

}
