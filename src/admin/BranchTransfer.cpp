/*
 * Moves a student to another branch inside one unit of work: it makes sure the student belongs to
 * the term, updates the student's branch and moves the current enrolment. The helper bind resets
 * one Query and runs new SQL on it, so all statements share a single query object.
 */
#include "admin/BranchTransfer.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

namespace BranchTransfer {

namespace {

Query &bind(Query &q, const QString &sql, const QVariantMap &params)
{
    // Closing first drops the previous statement's result before the query takes new SQL.
    q.close();
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    return q;
}

} // namespace

QVariant currentEnrolment(Transaction &tr, int studentId, int termId)
{
    Query q(&tr);
    bind(q, QStringLiteral("SELECT MAX(ID) FROM EGITIMLER WHERE OGRENCIID = :ogr AND DONEMI = :donem"),
         {{QStringLiteral("ogr"), studentId}, {QStringLiteral("donem"), termId}});
    // MAX(ID) is null when the student has no enrolment in the term, which is how
    // Move::enrolmentId marks "none".
    return q.value(0);
}

void run(Transaction &tr, const Move &move)
{
    unitOfWork(tr, [&] {
        Query q(&tr);
        const QVariantMap member{{QStringLiteral("d"), move.termId}, {QStringLiteral("ogr"), move.studentId}};
        // The membership is inserted only when the count is 0, so repeating a move adds no second
        // row.
        if (bind(q, QStringLiteral("SELECT COUNT(ID) FROM DONEMOGRENCI WHERE DONEM = :d AND OGRENCIID = :ogr"), member)
                .value(0)
                .toInt()
            == 0)
            bind(q, QStringLiteral("INSERT INTO DONEMOGRENCI (DONEM, OGRENCIID) VALUES (:d, :ogr)"), member);
        bind(q, QStringLiteral("UPDATE OGRENCI SET SUBENO = :sube WHERE ID = :ogr"),
             {{QStringLiteral("sube"), move.branchNo}, {QStringLiteral("ogr"), move.studentId}});
        // With a null enrolment, only the membership and the student row change.
        if (!move.enrolmentId.isNull())
            bind(q, QStringLiteral("UPDATE EGITIMLER SET DONEMI = :d, SUBENO = :sube WHERE ID = :idno"),
                 {{QStringLiteral("d"), move.termId},
                  {QStringLiteral("sube"), move.branchNo},
                  {QStringLiteral("idno"), move.enrolmentId}});
    });
}

} // namespace BranchTransfer
