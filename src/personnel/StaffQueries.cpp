/*
 * Builds the select text and its bound parameters for each staff screen, then hands both to
 * defineList; opening the list is left to the caller. Only fixed column names go into the text
 * through arg(); every value the user chose is bound as a parameter. addDates appends the optional
 * date range for payments, leaves and applications, using the same two parameter names. Each
 * condition is added only when its filter value is given.
 */
#include "personnel/StaffQueries.h"

#include "cash/CashEntry.h"
#include "cash/ListQuery.h"

namespace StaffQueries {

namespace {

// Appends the date range on `column`, each end only when given.
void addDates(QString &sql, QVariantMap &params, const QString &column, const QDate &from, const QDate &to)
{
    // An invalid date leaves that end open, so two invalid dates add no condition at all.
    if (from.isValid()) {
        sql += QStringLiteral(" and %1 >= :tar1").arg(column);
        params.insert(QStringLiteral("tar1"), from);
    }
    if (to.isValid()) {
        sql += QStringLiteral(" and %1 <= :tar2").arg(column);
        params.insert(QStringLiteral("tar2"), to);
    }
}

} // namespace

void defineWorking(Dataset &list, const QString &branchNo)
{
    defineList(list, QStringLiteral("SELECT * FROM PERSONEL where ayrilistarihi is null and subeno=:sube"),
               {{QStringLiteral("sube"), branchNo}});
}

void defineSearch(Dataset &list, const QString &branchNo, bool withLeft, const QString &namePrefix)
{
    QString sql = QStringLiteral("SELECT * FROM PERSONEL where subeno=:sube");
    QVariantMap params = {{QStringLiteral("sube"), branchNo}};
    // A null status makes the comparison unknown in SQL, so such rows drop out as well.
    if (!withLeft)
        sql += QStringLiteral(" and durumu <> 1");
    if (!namePrefix.isEmpty()) {
        sql += QStringLiteral(" and adisoyadi starting with :ad");
        params.insert(QStringLiteral("ad"), namePrefix);
    }
    defineList(list, sql + QStringLiteral(" order by adisoyadi"), params);
}

void defineStaffList(Dataset &list, const QString &branchNo)
{
    // The same rows as defineWorking, but ordered by name.
    defineList(list,
               QStringLiteral("select * from personel where 1=1 and ayrilistarihi is null and subeno=:sube"
                              " order by adisoyadi"),
               {{QStringLiteral("sube"), branchNo}});
}

void definePayments(Dataset &list, const PaymentFilter &filter)
{
    // Left joins keep a payment whose expense type or staff row is missing; its ISLEMADI or
    // PERSONEL is then null.
    QString sql = QStringLiteral(
        "select k.*, v.geliradi islemadi, p.adisoyadi personel from kasa k"
        " left join vw_gelir_giderler v on v.id = k.islem"
        " left join personel p on p.id = k.referansid"
        " where k.subeno = :sube and k.referansturu = :ref");
    QVariantMap params = {{QStringLiteral("sube"), filter.branchNo},
                          {QStringLiteral("ref"), CashReference::staffPayment}};
    addDates(sql, params, QStringLiteral("k.islemtarihi"), filter.from, filter.to);
    // Zero means any term, so no term condition is added.
    if (filter.termId != 0) {
        sql += QStringLiteral(" and k.donemid = :donem");
        params.insert(QStringLiteral("donem"), filter.termId);
    }
    if (!filter.staffId.isNull()) {
        sql += QStringLiteral(" and k.referansid = :personel");
        params.insert(QStringLiteral("personel"), filter.staffId);
    }
    // Ordered by id within a day, which keeps payments on the same date in entry order.
    defineList(list, sql + QStringLiteral(" order by k.islemtarihi, k.id"), params);
}

void defineLeaves(Dataset &list, const LeaveFilter &filter)
{
    // GUNTURU is 1 or 0.5, so the sum counts days: one full and two half days in one month give 2.
    QString sql = filter.monthly
        ? QStringLiteral("select extract(month from i.tarih) ay, extract(year from i.tarih) yil, p.adisoyadi,"
                         " sum(i.gunturu) izin")
        : QStringLiteral("select i.*, p.adisoyadi");
    // 1=1 lets every later condition start with " and", whichever of them are added.
    sql += QStringLiteral(" from personelizin i join personel p on p.id = i.personelid where 1=1");
    QVariantMap params;
    addDates(sql, params, QStringLiteral("i.tarih"), filter.from, filter.to);
    if (!filter.staffId.isNull()) {
        sql += QStringLiteral(" and p.id = :personel");
        params.insert(QStringLiteral("personel"), filter.staffId);
    }
    // An empty branch adds no condition, so every branch's staff are included.
    if (!filter.branchNo.isEmpty()) {
        sql += QStringLiteral(" and p.subeno = :sube");
        params.insert(QStringLiteral("sube"), filter.branchNo);
    }
    // Grouped by month, year and name, and ordered by year, then month, then name.
    sql += filter.monthly ? QStringLiteral(" group by 1, 2, 3 order by 2, 1, 3")
                          : QStringLiteral(" order by p.adisoyadi, i.tarih, i.id");
    defineList(list, sql, params);
}

void defineApplications(Dataset &list, const QDate &from, const QDate &to)
{
    // With no valid date this lists every application.
    QString sql = QStringLiteral("select * from insankaynaklari where 1=1");
    QVariantMap params;
    addDates(sql, params, QStringLiteral("kayittarihi"), from, to);
    defineList(list, sql + QStringLiteral(" order by kayittarihi, id"), params);
}

} // namespace StaffQueries
