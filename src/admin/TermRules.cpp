/*
 * Saves term rows so that each branch keeps one default term, and opens the branch's terms for
 * pickers.
 */
#include "admin/TermRules.h"

#include "platform/db/Dataset.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "session/Oturum.h"

namespace TermRules {

QVariant saveTerm(Dataset &tblDonem)
{
    Transaction &tr = *tblDonem.transaction();
    unitOfWork(tr, [&] {
        // Edit is called only when the row is not already being edited, so a row being inserted
        // stays an insert.
        if (!tblDonem.isEditing())
            tblDonem.edit();
        if (tblDonem.value(QStringLiteral("VARSAYILAN")).toInt() == 1) {
            Query q(&tr);
            // Clears the mark on every term of the branch, this row's stored copy included; the
            // post that follows writes its 1 back.
            q.setSql(QStringLiteral("update donem set varsayilan=0 where subeno=:sube"));
            q.setParam(QStringLiteral("sube"), tblDonem.value(QStringLiteral("SUBENO")));
            q.exec();
        }
        tblDonem.post();
    });
    return tblDonem.value(QStringLiteral("ID"));
}

void openBranchTerms(Dataset &terms)
{
    terms.close();
    // Newest date first, with the higher ID first on equal dates.
    terms.setSelectSql(QStringLiteral("select * from donem where subeno=:sube order by tarih desc, id desc"));
    terms.setParam(QStringLiteral("sube"), Oturum.branchNo);
    terms.open();
}

} // namespace TermRules
