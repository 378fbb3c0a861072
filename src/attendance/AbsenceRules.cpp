/*
 * Works out and writes a student's absences. days lists the calendar days of a half-open span, and
 * recordedDays reads which of them already hold an absence. countsOf tallies the stored rows by
 * kind. createBulk uses the first two to append one row per day that is still free, inside a
 * single unit of work on the dataset's transaction.
 */
#include "attendance/AbsenceRules.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace Absences {

QList<QDate> days(const QDate &from, const QDate &to)
{
    QList<QDate> result;
    // If either date is invalid, the result is an empty list.
    if (!from.isValid() || !to.isValid())
        return result;
    // The end is excluded: from the 1st to the 4th of a month yields the 1st, 2nd and 3rd, and
    // equal dates yield nothing.
    for (QDate day = from; day < to; day = day.addDays(1))
        result << day;
    return result;
}

QSet<QDate> recordedDays(Transaction &tr, int studentId, const QDate &from, const QDate &to)
{
    QSet<QDate> result;
    Query q(&tr);
    // The upper bound is exclusive to match days, and DISTINCT makes a day with several absences
    // appear once.
    q.setSql(QStringLiteral("SELECT DISTINCT TARIH FROM DEVAMSIZLIK"
                            " WHERE OGRENCIID = :oid AND TARIH >= :tar1 AND TARIH < :tar2"));
    q.setParams({{QStringLiteral("oid"), studentId}, {QStringLiteral("tar1"), from}, {QStringLiteral("tar2"), to}});
    for (q.exec(); !q.isEof(); q.next())
        result.insert(q.value(0).toDate());
    return result;
}

AbsenceCounts countsOf(Transaction &tr, int studentId)
{
    AbsenceCounts counts;
    Query q(&tr);
    // Counting the kind column leaves rows without a kind at zero, and a group whose kind matches
    // none of the three known names is dropped by the branches below.
    q.setSql(QStringLiteral("select DEVAMSIZLIKTURU, count(DEVAMSIZLIKTURU) gun from DEVAMSIZLIK"
                            " where ogrenciid=:idno group by DEVAMSIZLIKTURU"));
    q.setParam(QStringLiteral("idno"), studentId);
    for (q.exec(); !q.isEof(); q.next()) {
        const QString kind = q.value(0).toString();
        const int days = q.value(1).toInt();
        if (kind == AbsenceKind::izinli)
            counts.izinli = days;
        else if (kind == AbsenceKind::raporlu)
            counts.raporlu = days;
        else if (kind == AbsenceKind::mazeretsiz)
            counts.mazeretsiz = days;
    }
    return counts;
}

BulkResult createBulk(Dataset &absences, int studentId, const BulkAbsence &request)
{
    BulkResult result;
    Transaction &tr = *absences.transaction();
    // The set is read before the loop, so it holds only days stored before this call; days itself
    // never yields a day twice.
    const QSet<QDate> recorded = recordedDays(tr, studentId, request.from, request.to);
    try {
        unitOfWork(tr, [&] {
        for (const QDate &day : days(request.from, request.to)) {
            if (recorded.contains(day)) {
                result.skipped << day;
                continue;
            }
            absences.append();
            absences.setValue(QStringLiteral("TARIH"), day);
            absences.setValue(QStringLiteral("DEVAMSIZLIKSEBEBI"),
                              request.reason.isEmpty() ? QVariant() : QVariant(request.reason));
            absences.setValue(QStringLiteral("DEVAMSIZLIKTURU"), request.kind);
            absences.post();
            // Only appended rows are counted; skipped days go to result.skipped instead.
            ++result.created;
        }
        });
    } catch (...) {
        absences.reopen();  // rows posted before the failure were rolled back
        throw;
    }
    return result;
}

}
