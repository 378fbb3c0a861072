/*
 * Builds the select text and its bound parameters for the invoice list's two pages. Each filled
 * filter adds one condition to a list and its value to the params under a fixed name. The
 * conditions are joined with "and" after a single "where", and an empty list leaves the select
 * unfiltered. Typed text is trimmed both when tested and when bound, so input of spaces alone adds
 * nothing.
 */
#include "invoices/InvoiceListQuery.h"

#include "platform/db/TurkishSearch.h"

#include <QStringList>

namespace {

// Each date bound is added only when valid, so either end can stay open. The names tar1 and tar2
// are shared by both pages, since each select calls this once.
void dateRange(QStringList &where, QVariantMap &params, const QString &column, const QDate &from, const QDate &to)
{
    if (from.isValid()) {
        where << column + QStringLiteral(" >= :tar1");
        params.insert(QStringLiteral("tar1"), from);
    }
    if (to.isValid()) {
        where << column + QStringLiteral(" <= :tar2");
        params.insert(QStringLiteral("tar2"), to);
    }
}

QString whereClause(const QStringList &where)
{
    // Example: conditions "a" and "b" give " where a and b"; no conditions give an empty string,
    // so the select runs as it is.
    return where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
}

}  // namespace

namespace InvoiceListQuery {

ListSelect invoices(const InvoiceListFilter &filter)
{
    ListSelect select;
    QStringList where;
    dateRange(where, select.params, QStringLiteral("ftarihi"), filter.from, filter.to);
    if (!filter.number.trimmed().isEmpty()) {
        where << QStringLiteral("faturano = :fno");
        select.params.insert(QStringLiteral("fno"), filter.number.trimmed());
    }
    if (!filter.title.trimmed().isEmpty()) {
        where << turkishContains(QStringLiteral("faturaunvani"), QStringLiteral("unvan"));
        select.params.insert(QStringLiteral("unvan"), filter.title.trimmed());
    }
    // studentId is a QVariant, so an unset one is null and adds no condition.
    if (!filter.studentId.isNull()) {
        where << QStringLiteral("iliskiliogrenci = :ogr");
        select.params.insert(QStringLiteral("ogr"), filter.studentId);
    }
    if (!filter.branch.isEmpty()) {
        where << QStringLiteral("subeno = :sube");
        select.params.insert(QStringLiteral("sube"), filter.branch);
    }
    // Ordering by id after the date keeps invoices of the same day in a stable order.
    select.sql = QStringLiteral("select * from fatura") + whereClause(where) + QStringLiteral(" order by ftarihi, id");
    return select;
}

ListSelect instalments(const InstalmentFilter &filter)
{
    ListSelect select;
    QStringList where;
    // The range applies to the note's due date; the s., z. and o. prefixes are the aliases of the
    // select below.
    dateRange(where, select.params, QStringLiteral("s.vadetarihi"), filter.from, filter.to);
    if (!filter.surname.trimmed().isEmpty()) {
        where << turkishContains(QStringLiteral("o.soyadi"), QStringLiteral("soyadi"));
        select.params.insert(QStringLiteral("soyadi"), filter.surname.trimmed());
    }
    // Each note is joined through its contract to its student, so a row is one note with the
    // student's invoice details. The note's id comes out as id and the student's as ogrid.
    select.sql = QStringLiteral(
                     "select o.id ogrid, o.vergidairesi, o.vergino, o.faturaunvani, o.faturaadresi, o.adi, o.soyadi,"
                     " s.id, s.vadetarihi, s.vademiktari, s.odememiktari"
                     " from senetler s join sozlesme z on z.id = s.sozlesmeno join ogrenci o on o.id = z.ogrenciid")
                 + whereClause(where) + QStringLiteral(" order by o.adi, o.soyadi, s.vadetarihi, s.id");
    return select;
}

}  // namespace InvoiceListQuery
