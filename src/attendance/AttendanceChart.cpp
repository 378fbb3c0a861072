/*
 * Builds a class's attendance sheet over a span of days. checkSpan vets the dates. fill runs one
 * query joining students to their absences in the span, folds repeated student rows into one
 * record each and picks the day columns. It then writes one read-only row per student, with a mark
 * on each absent day and totals by kind and by hours. Lead indexes the row directly, while Total
 * is an offset from the first total column.
 */
#include "attendance/AttendanceChart.h"

#include "attendance/AbsenceRules.h"
#include "attendance/ClassAttendance.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSet>
#include <QStandardItemModel>

namespace {

enum Lead { OkulNo, Adi, Soyadi, Sinifi, LeadCount };
// Saat comes last so that counts, sized TotalCount - 1, holds just the three kinds; hours are
// summed apart as a double.
enum Total { Izinli, Raporlu, Mazeretsiz, Saat, TotalCount };

struct Absence {
    QDate day;
    QString kind;
    QString reason;
    double hours = 0;
};

// The lead fields keep the raw query values, so each cell shows them as read.
struct StudentRow {
    QVariant okulNo, adi, soyadi, sinifi;
    QList<Absence> absences;
};

QStandardItem *readOnly(const QVariant &value)
{
    auto *item = new QStandardItem;
    item->setData(value, Qt::EditRole);
    item->setEditable(false);
    return item;
}

// What a cell shows: the kind's first letter, or a dot for an absence stored
// without a kind.
QString mark(const QString &kind)
{
    // "Raporlu" gives "R" and "İzinli" gives "İ".
    return kind.isEmpty() ? QStringLiteral("•") : kind.left(1);
}

} // namespace

namespace AttendanceChart {

QString checkSpan(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid())
        return QStringLiteral("Tarih Seçmediniz!");
    if (from > to)
        return Absences::reversedRangeMessage;
    // The span counts both ends: a daysTo of 91 is 92 days and passes, while 92 is 93 days and is
    // refused.
    if (from.daysTo(to) + 1 > maxDays)
        return QStringLiteral("Çizelge en fazla %1 günü kapsayabilir!").arg(maxDays);
    return QString();
}

QString dayField(const QDate &day)
{
    // The g prefix followed by eight digits gives each day a distinct field name that sorts with
    // the date.
    return QLatin1Char('g') + day.toString(QStringLiteral("yyyyMMdd"));
}

void fill(Transaction &tr, QStandardItemModel &sheet, const AttendanceChartFilter &filter)
{
    QVariantMap params{{QStringLiteral("bas"), filter.from}, {QStringLiteral("bit"), filter.to}};
    Query q(&tr);
    q.setSql(QStringLiteral("SELECT O.ID, O.OKULNO, O.ADI, O.SOYADI, S.SINIFADI,"
                            " D.TARIH, D.DEVAMSIZLIKTURU, D.DEVAMSIZLIKSEBEBI, D.SAAT")
             + ClassAttendance::studentsOfTheClass(QStringLiteral("D.TARIH BETWEEN :bas AND :bit"), filter.classId,
                                                   filter.typeId, params)
             + QStringLiteral(" ORDER BY O.ADI COLLATE PXW_TURK, O.SOYADI COLLATE PXW_TURK, O.ID, D.TARIH"));
    q.setParams(params);

    // A student with several enrolments in the class comes once per enrolment:
    // fold them into one row, each absence counted once.
    QList<int> order;
    QHash<int, StudentRow> students;
    QHash<int, QSet<QDate>> seen;
    QSet<QDate> weekendDays;
    for (q.exec(); !q.isEof(); q.next()) {
        const int id = q.value(0).toInt();
        auto found = students.find(id);
        // The student is recorded before the date check, so a student with no absence in the span
        // still gets a row; the left join gives such a student a null date.
        if (found == students.end()) {
            order << id;
            found = students.insert(id, {q.value(1), q.value(2), q.value(3), q.value(4), {}});
        }
        const QDate day = q.value(5).toDate();
        // Only the first row read for a student and day is kept, whether the repeat comes from
        // another enrolment or from a second absence that day.
        if (!day.isValid() || seen[id].contains(day))
            continue;
        seen[id].insert(day);
        found->absences.append({day, q.value(6).toString(), q.value(7).toString(), q.value(8).toDouble()});
        // Saturday and Sunday (6 and 7) get a column only when some student is absent on them.
        if (day.dayOfWeek() > 5)
            weekendDays.insert(day);
    }

    QList<QDate> days;
    // For example, Monday to the next Sunday with an absence on the Saturday gives six day columns
    // at 4 through 9, and the totals start at 10.
    for (QDate day = filter.from; day <= filter.to; day = day.addDays(1)) {
        if (day.dayOfWeek() <= 5 || weekendDays.contains(day))
            days << day;
    }
    QHash<QDate, int> columnOf;
    QStringList fields = {QStringLiteral("okulno"), QStringLiteral("adi"), QStringLiteral("soyadi"),
                          QStringLiteral("sinifi")};
    for (const QDate &day : std::as_const(days)) {
        columnOf.insert(day, int(fields.size()));
        fields << dayField(day);
    }
    const int firstTotal = int(fields.size());
    fields << QStringLiteral("izinli") << QStringLiteral("raporlu") << QStringLiteral("mazeretsiz")
           << QStringLiteral("saat");

    // clear drops the headers as well as the rows, so the column count and labels are set again.
    sheet.clear();
    sheet.setColumnCount(int(fields.size()));
    sheet.setHorizontalHeaderLabels(fields);

    for (const int id : std::as_const(order)) {
        const StudentRow &student = students.value(id);
        QList<QStandardItem *> row(fields.size(), nullptr);
        row[OkulNo] = readOnly(student.okulNo);
        row[Adi] = readOnly(student.adi);
        row[Soyadi] = readOnly(student.soyadi);
        row[Sinifi] = readOnly(student.sinifi);
        int counts[TotalCount - 1] = {};
        double hours = 0;
        for (const Absence &absence : student.absences) {
            QStandardItem *cell = readOnly(mark(absence.kind));
            cell->setToolTip(absence.reason);
            // Each absence's day lies within the span and is either a weekday or in weekendDays,
            // so it has a column.
            row[columnOf.value(absence.day)] = cell;
            hours += absence.hours;
            // An absence of no known kind shows its mark and adds its hours but counts under no
            // kind.
            if (absence.kind == AbsenceKind::izinli)
                ++counts[Izinli];
            else if (absence.kind == AbsenceKind::raporlu)
                ++counts[Raporlu];
            else if (absence.kind == AbsenceKind::mazeretsiz)
                ++counts[Mazeretsiz];
        }
        for (int total = Izinli; total < Saat; ++total)
            row[firstTotal + total] = readOnly(counts[total]);
        row[firstTotal + Saat] = readOnly(hours);
        // Days without an absence get an empty read-only item, so every column of the row holds an
        // item.
        for (QStandardItem *&cell : row) {
            if (!cell)
                cell = readOnly(QVariant());
        }
        sheet.appendRow(row);
    }
}

} // namespace AttendanceChart
