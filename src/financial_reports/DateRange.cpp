#include "financial_reports/DateRange.h"

void addDateRange(QString &sql, QVariantMap &params, const QString &column, const QString &name, const QDate &from,
                  const QDate &to)
{
    if (from.isValid()) {
        sql += QStringLiteral(" and ") + column + QStringLiteral(" >= :") + name + QLatin1Char('1');
        params.insert(name + QLatin1Char('1'), from);
    }
    if (to.isValid()) {
        sql += QStringLiteral(" and ") + column + QStringLiteral(" <= :") + name + QLatin1Char('2');
        params.insert(name + QLatin1Char('2'), to);
    }
}
