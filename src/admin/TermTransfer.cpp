/*
 * Manages term memberships in DONEMOGRENCI. It builds the SQL that lists a term's students, adds
 * or removes memberships in one unit of work per call, and counts a term's members. idsOf gathers
 * the student IDs from a dataset for these calls.
 */
#include "admin/TermTransfer.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace TermTransfer {

QString studentsOfTermSql(const QString &termParam, bool byName, bool bySurname)
{
    // termParam names the term's bind parameter. byName and bySurname add :adi and :soyadi, which
    // the caller must then bind.
    QString sql = QStringLiteral("SELECT o.* FROM OGRENCI o ,donemogrenci dogr "
                                 "where kayitturu=1 and dogr.donem=:%1 and dogr.ogrenciid=o.id")
                      .arg(termParam);
    if (byName)
        sql += QStringLiteral(" and o.adi=:adi");
    if (bySurname)
        sql += QStringLiteral(" and o.soyadi=:soyadi");
    return sql;
}

int addStudents(Transaction &tr, int termId, const QList<int> &studentIds)
{
    // An empty list returns 0 without starting a unit of work.
    if (studentIds.isEmpty())
        return 0;
    // Both queries take their SQL once and are rebound for each student in the loop.
    Query existing(&tr);
    existing.setSql(QStringLiteral("select count(id) from donemogrenci where donem=:donemi and ogrenciid=:ogr"));
    Query insert(&tr);
    insert.setSql(QStringLiteral("insert into donemogrenci (donem,ogrenciid) values (:donemi,:ogr)"));
    int added = 0;
    unitOfWork(tr, [&] {
        for (const int studentId : studentIds) {
            existing.setParams({{QStringLiteral("donemi"), termId}, {QStringLiteral("ogr"), studentId}});
            existing.exec();
            const bool member = existing.value(0).toInt() > 0;
            // The count's result is closed before the next execution of the same query.
            existing.close();
            // Students who are already members are skipped. For ids {5, 7} with 5 already a
            // member, only 7 is inserted and 1 is returned.
            if (member)
                continue;
            insert.setParams({{QStringLiteral("donemi"), termId}, {QStringLiteral("ogr"), studentId}});
            insert.exec();
            ++added;
        }
    });
    return added;
}

bool addStudent(Transaction &tr, int termId, int studentId)
{
    // True only when a row was inserted; false when the student was already a member.
    return addStudents(tr, termId, {studentId}) > 0;
}

void removeStudents(Transaction &tr, int termId, const QList<int> &studentIds)
{
    if (studentIds.isEmpty())
        return;
    Query remove(&tr);
    remove.setSql(QStringLiteral("Delete From donemogrenci where ogrenciid=:ogr and donem=:donemi"));
    unitOfWork(tr, [&] {
        for (const int studentId : studentIds) {
            remove.setParams({{QStringLiteral("ogr"), studentId}, {QStringLiteral("donemi"), termId}});
            remove.exec();
        }
    });
}

QList<int> idsOf(const Dataset &students)
{
    QList<int> ids;
    const int column = students.fieldIndex(QStringLiteral("ID"));
    // When the dataset has no ID field, the column is -1 and the list comes back empty.
    for (int row = 0; column >= 0 && row < students.rowCount(); ++row)
        ids << students.value(row, column).toInt();
    return ids;
}

int memberCount(Transaction &tr, int termId)
{
    Query q(&tr);
    q.setSql(QStringLiteral("select count(id) from donemogrenci where donem=:donem"));
    q.setParam(QStringLiteral("donem"), termId);
    q.exec();
    return q.value(0).toInt();
}

} // namespace TermTransfer
