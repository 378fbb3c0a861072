/*
 * Adds optional date bounds to a query and checks a day span typed into two editors.
 */
#include "financial_reports/DateRange.h"

#include "platform/ui/DateEdit.h"
#include "platform/ui/Messages.h"

void addDateRange(QString &sql, QVariantMap &params, const QString &column, const QString &name, const QDate &from,
                  const QDate &to)
{
    if (from.isValid()) {
        // Each clause starts with " and", so sql must already hold a where; with column
        // s.vadetarihi and name vade, a valid `to` alone adds " and s.vadetarihi <= :vade2".
        sql += QStringLiteral(" and ") + column + QStringLiteral(" >= :") + name + QLatin1Char('1');
        params.insert(name + QLatin1Char('1'), from);
    }
    if (to.isValid()) {
        sql += QStringLiteral(" and ") + column + QStringLiteral(" <= :") + name + QLatin1Char('2');
        params.insert(name + QLatin1Char('2'), to);
    }
}

bool acceptDaySpan(DateEdit *from, DateEdit *to)
{
    // Focus goes to the first empty editor; equal dates pass.
    if (from->isEmpty() || to->isEmpty()) {
        Messages::warning(QStringLiteral("Listelenecek gün aralığını giriniz!"));
        (from->isEmpty() ? from : to)->setFocus();
        return false;
    }
    if (from->date() > to->date()) {
        Messages::warning(QStringLiteral("İlk tarih son tarihten sonra olamaz!"));
        from->setFocus();
        return false;
    }
    return true;
}
