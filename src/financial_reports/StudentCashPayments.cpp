/*
 * Builds the query for a student's free cash rows: kasaSelect narrowed to rows without a
 * reference, then the day span, an optional term and a bound name pattern.
 */
#include "financial_reports/StudentCashPayments.h"

#include "data/uDmodulKres.h"
#include "financial_reports/DateRange.h"

namespace StudentCashPayments {

ReportQuery query(const StudentCashFilter &filter)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), filter.branchNo);
    q.sql = TdModulKres::kasaSelect() + QStringLiteral(" and k.referansid is null");
    addDateRange(q.sql, q.params, QStringLiteral("k.islemtarihi"), QStringLiteral("tar"), filter.from, filter.to);
    if (filter.termId != 0) {
        q.sql += QStringLiteral(" and k.donemid = :donem");
        q.params.insert(QStringLiteral("donem"), filter.termId);
    }
    q.sql += QStringLiteral(" and k.ogrenciadi like :ad order by k.islemtarihi, k.id");
    // The text is trimmed first, so "  ali " binds as "%ali%"; an empty name binds "%%".
    q.params.insert(QStringLiteral("ad"), QLatin1Char('%') + filter.name.trimmed() + QLatin1Char('%'));
    return q;
}

} // namespace StudentCashPayments
