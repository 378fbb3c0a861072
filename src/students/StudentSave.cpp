/*
 * Saves the student card in one transaction. It posts the student row, reopens the child datasets
 * of tabs that were shown once, and posts every open child. Unless the student leaves the term, it
 * then inserts the enrolment and term-membership rows that are missing. Last, it commits.
 */
#include "students/StudentSave.h"

#include "platform/db/Query.h"
#include "platform/ui/Records.h"
#include "session/Oturum.h"
#include "students/StudentDatasets.h"

namespace {

int countRows(Transaction *tr, const QString &sql, const QVariantMap &params)
{
    Query q(tr);
    q.setSql(sql);
    q.setParams(params);
    q.exec();
    return q.value(0).toInt();
}

void execute(Transaction *tr, const QString &sql, const QVariantMap &params)
{
    Query q(tr);
    q.setSql(sql);
    q.setParams(params);
    q.exec();
}

} // namespace

void StudentSave::run(StudentDatasets &data, Term term)
{
    Transaction *tr = data.tr_Ogrenci;
    Dataset *student = data.tblOgrenci;
    student->post();
    // Tabs that were closed while hidden are read again here, so their rows are posted with the
    // rest.
    data.openShownOnce();
    // Children are posted in the order children() gives. A closed child belongs to a tab never
    // shown and stores nothing.
    for (Dataset *child : data.children()) {
        if (!child->isOpen())
            continue;
        // A tab's record that the user left empty is still created, so every
        // shown tab stores one row for the student.
        if (child->isEmpty())
            child->append();
        child->post();
    }

    // A candidate commits without any enrolment or term membership.
    if (term == Term::Leave) {
        Records::commit(*tr);
        return;
    }
    // Both checks use the student's ID after the post above, with the session's term.
    const QVariantMap ids{{QStringLiteral("ogr"), data.studentId()}, {QStringLiteral("donem"), Oturum.termId}};
    if (countRows(tr, QStringLiteral("SELECT COUNT(*) FROM EGITIMLER WHERE OGRENCIID = :ogr AND DONEMI = :donem"), ids) == 0) {
        QVariantMap row = ids;
        row.insert(QStringLiteral("sube"), Oturum.branchNo);
        row.insert(QStringLiteral("kaydialan"), Oturum.userName);
        row.insert(QStringLiteral("okulno"), student->value(QStringLiteral("OKULNO")));
        execute(tr,
                QStringLiteral("INSERT INTO EGITIMLER (OGRENCIID, DONEMI, SUBENO, KAYDIALAN, OKULNO)"
                               " VALUES (:ogr, :donem, :sube, :kaydialan, :okulno)"),
                row);
    }
    // Counting before inserting keeps a repeated save from adding a second membership for the same
    // term.
    if (countRows(tr, QStringLiteral("SELECT COUNT(*) FROM DONEMOGRENCI WHERE OGRENCIID = :ogr AND DONEM = :donem"), ids) == 0)
        execute(tr, QStringLiteral("INSERT INTO DONEMOGRENCI (DONEM, OGRENCIID) VALUES (:donem, :ogr)"), ids);
    Records::commit(*tr);
}
