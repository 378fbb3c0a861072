/*
 * Builds the bank movement list's select and bound values from a BankFilter, and sums money in and
 * out over the same filter. conditions and params work as a pair: each adds its clause, or the
 * value that clause binds, only for a filled field. So the list and the totals narrow by the same
 * rows, and every named parameter gets a value.
 */
#include "cash/BankMovementQuery.h"

#include "cash/ListQuery.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace BankMovementQuery {

namespace {

QString conditions(const BankFilter &filter)
{
    QString sql;
    if (filter.from.isValid())
        sql += QStringLiteral(" and bh.tarih >= :tar1");
    if (filter.to.isValid())
        sql += QStringLiteral(" and bh.tarih <= :tar2");
    if (!filter.cashId.isNull())
        sql += QStringLiteral(" and bh.kasaid = :kasaid");
    return sql;
}

QVariantMap params(const BankFilter &filter)
{
    // The branch is bound in every case, because the totals query names :sube unconditionally.
    QVariantMap values = {{QStringLiteral("sube"), filter.branchNo}};
    if (filter.from.isValid())
        values.insert(QStringLiteral("tar1"), filter.from);
    if (filter.to.isValid())
        values.insert(QStringLiteral("tar2"), filter.to);
    if (!filter.cashId.isNull())
        values.insert(QStringLiteral("kasaid"), filter.cashId);
    return values;
}

} // namespace

QString select(const BankFilter &filter)
{
    return TdModulKres::bankaHareketSelect() + conditions(filter) + QStringLiteral(" order by bh.tarih, bh.id");
}

void define(Dataset &list, const BankFilter &filter)
{
    defineList(list, select(filter), params(filter));
}

BankTotals totals(Transaction &tr, const BankFilter &filter)
{
    Query q(&tr);
    // iif splits one pass by ISLEMTURU: type 1 rows add to column 0 and type 2 rows to column 1. A
    // row of any other type adds to neither.
    q.setSql(QStringLiteral("select sum(iif(bh.islemturu = 1, bh.tutari, 0)), sum(iif(bh.islemturu = 2, bh.tutari, 0))"
                            " from bankahareket bh where bh.subeno = :sube")
             + conditions(filter));
    q.setParams(params(filter));
    q.exec();
    const auto cents = [&q](int column) {
        const QVariant sum = q.value(column);
        // A sum over no rows is null, and it is read here as 0 cents.
        return sum.isNull() ? qint64(0) : sum.value<Decimal>().cents();
    };
    return BankTotals{cents(0), cents(1)};
}

} // namespace BankMovementQuery
