/*
 * Turns a CashFilter into the cash book's select, its bound values, and a check of one row against
 * the same conditions. select and params must stay in step: a clause appears exactly when its
 * value is bound, and 0, null or empty means "any". matchesCurrentRow repeats those tests on the
 * dataset's current row. That lets a saved row be judged without reading the list again.
 */
#include "cash/CashBookQuery.h"

#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"

namespace CashBookQuery {

QString select(const CashFilter &filter)
{
    QString sql = TdModulKres::kasaSelect();
    if (filter.from.isValid())
        sql += QStringLiteral(" and k.islemtarihi >= :tar1");
    if (filter.to.isValid())
        sql += QStringLiteral(" and k.islemtarihi <= :tar2");
    if (filter.kind != 0)
        sql += QStringLiteral(" and k.islemturu = :turu");
    if (!filter.type.isNull())
        sql += QStringLiteral(" and k.islem = :islem");
    if (!filter.how.isEmpty())
        sql += QStringLiteral(" and k.islemsekli = :sekli");
    if (filter.termId != 0)
        sql += QStringLiteral(" and k.donemid = :donem");
    // k.id breaks ties between rows of the same day, so their order stays the same from one read
    // to the next.
    return sql + QStringLiteral(" order by k.islemtarihi, k.id");
}

QVariantMap params(const CashFilter &filter)
{
    QVariantMap values = {{QStringLiteral("sube"), filter.branchNo}};
    if (filter.from.isValid())
        values.insert(QStringLiteral("tar1"), filter.from);
    if (filter.to.isValid())
        values.insert(QStringLiteral("tar2"), filter.to);
    if (filter.kind != 0)
        values.insert(QStringLiteral("turu"), filter.kind);
    if (!filter.type.isNull())
        values.insert(QStringLiteral("islem"), filter.type);
    if (!filter.how.isEmpty())
        values.insert(QStringLiteral("sekli"), filter.how);
    if (filter.termId != 0)
        values.insert(QStringLiteral("donem"), filter.termId);
    return values;
}

void define(Dataset &list, const CashFilter &filter)
{
    defineList(list, select(filter), params(filter));
}

bool matchesCurrentRow(const Dataset &list, const CashFilter &filter)
{
    const auto value = [&list](const char *field) { return list.value(QString::fromLatin1(field)); };
    const QDate date = value("ISLEMTARIHI").toDate();
    // The branch is compared on every row, matching the :sube value that params always binds.
    if (value("SUBENO").toString() != filter.branchNo)
        return false;
    // When a date bound is set, a row without a valid date is excluded. For example, from = the
    // 1st with a row dated the 28th of the previous month gives false.
    if ((filter.from.isValid() && (!date.isValid() || date < filter.from))
        || (filter.to.isValid() && (!date.isValid() || date > filter.to)))
        return false;
    if (filter.kind != 0 && value("ISLEMTURU").toInt() != filter.kind)
        return false;
    if (!filter.type.isNull() && value("ISLEM").toString() != filter.type.toString())
        return false;
    if (!filter.how.isEmpty() && value("ISLEMSEKLI").toString() != filter.how)
        return false;
    return filter.termId == 0 || value("DONEMID").toInt() == filter.termId;
}

} // namespace CashBookQuery
