/*
 * Builds the needs list's select with its date parameters, and checks a date span before it is
 * listed.
 */
#include "counselling/NeedsQuery.h"

#include "attendance/AbsenceRules.h"
#include "financial_reports/DateRange.h"

namespace NeedsQuery {

QString select(const QDate &from, const QDate &to, QVariantMap &params)
{
    QString sql = QStringLiteral(
        "select i.*, g.grupadi from IHTIYACLAR i left join IHTIYACGRUPLARI g on g.id = i.grupid where 1 = 1");
    addDateRange(sql, params, QStringLiteral("i.tarih"), QStringLiteral("tar"), from, to);
    return sql + QStringLiteral(" order by i.tarih, i.id");
}

QString checkSpan(const QDate &from, const QDate &to)
{
    // Only two filled boxes in reverse order are refused; an empty box gives an invalid date and
    // never fails here.
    if (from.isValid() && to.isValid() && from > to)
        return Absences::reversedRangeMessage;
    return QString();
}

} // namespace NeedsQuery
