/*
 * Builds the SQL text and named parameters for the card-instalment and invoice reports as
 * ReportQuery values. Fragment helpers append clauses to a SQL string and insert their parameters
 * into the same map, so the two always stay in step. Every condition is appended as " and …",
 * which requires a where clause already in the text; the invoice queries provide one with "where 1
 * = 1".
 */
#include "financial_reports/CardAndInvoiceQueries.h"

#include "cash/CashEntry.h"
#include "financial_reports/DateRange.h"
#include "financial_reports/CashReport.h"

namespace {


// Collections (REFERANSTURU of a note payment) joined to their notes: a cash row
// of another kind whose reference id happens to match a note's is no payment of it.
QString collectionsOfNotes(QVariantMap &params)
{
    // Only cash rows whose reference kind is a contract note are joined, so a note matches only
    // its own payments.
    params.insert(QStringLiteral("ref"), CashReference::contractNote);
    // The fragment starts at " from", so the caller supplies the select list and the where clause
    // around it.
    return QStringLiteral(" from ogrenci o join senetler s on s.ogrenciid = o.id"
                          " join kasa k on k.referansid = s.id and k.referansturu = :ref");
}

void commonConditions(QString &sql, QVariantMap &params, const InvoiceQueries::Filter &f)
{
    // Separate parameter prefixes keep the payment-date and due-date ranges from colliding in the
    // same map.
    addDateRange(sql, params, QStringLiteral("k.islemtarihi"), QStringLiteral("odeme"), f.paidFrom, f.paidTo);
    addDateRange(sql, params, QStringLiteral("s.vadetarihi"), QStringLiteral("vade"), f.dueFrom, f.dueTo);
    // An empty payment method means any method.
    if (!f.how.isEmpty()) {
        params.insert(QStringLiteral("sekli"), f.how);
        sql += QStringLiteral(" and k.islemsekli = :sekli");
    }
}

} // namespace

namespace CardQueries {

ReportQuery instalments(const QString &branchNo, const QDate &from, const QDate &to, int termId)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    q.sql = QStringLiteral("select t.*, o.adi, o.soyadi, o.ogrenciceptel, b.bankaadi banka, b.subesi bankasube"
                           " from kkartitaksit t left join ogrenci o on o.id = t.ogrenciid"
                           " left join bankalar b on b.id = t.bankaadi left join senetler s on s.id = t.senetid"
                           " where t.subeno = :sube");
    // A term of 0 means all terms. When a term is given, the condition on s.donemid drops
    // instalments that have no note row.
    if (termId != 0) {
        q.params.insert(QStringLiteral("donem"), termId);
        q.sql += QStringLiteral(" and s.donemid = :donem");
    }
    // Added after the where clause, so these date conditions join it with " and".
    addDateRange(q.sql, q.params, QStringLiteral("t.vadetarihi"), QStringLiteral("vade"), from, to);
    q.sql += QStringLiteral(" order by t.vadetarihi, t.id");
    return q;
}

ReportQuery monthlyTotals(const QString &branchNo)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), branchNo);
    // Groups by position: year, month and the month name built from the same extract expression,
    // so each month forms exactly one group.
    q.sql = QStringLiteral("select extract(year from t.vadetarihi) yil, extract(month from t.vadetarihi) ay, %1 ayadi,"
                           " coalesce(sum(t.tutari), 0) ToplamAlacak from kkartitaksit t where t.subeno = :sube"
                           " group by 1, 2, 3 order by 1, 2")
                .arg(CashReport::monthNameSql(QStringLiteral("extract(month from t.vadetarihi)")));
    return q;
}

} // namespace CardQueries

namespace InvoiceQueries {

ReportQuery invoiced(const Filter &f)
{
    ReportQuery q;
    // The invoice line of the note itself, so each note pairs only with the invoice
    // written for it.
    q.sql = QStringLiteral("select o.tckimlikno, o.adi, o.soyadi, s.vadetarihi, s.vademiktari, s.odememiktari,"
                           " k.islemsekli, fd.kdvlitoplam faturalanan, fa.ftarihi")
            + collectionsOfNotes(q.params)
            + QStringLiteral(" left join faturadetay fd on fd.senetid = s.id left join fatura fa on fa.id = fd.faturaid"
                             " where 1 = 1");
    commonConditions(q.sql, q.params, f);
    addDateRange(q.sql, q.params, QStringLiteral("fa.ftarihi"), QStringLiteral("fatura"), f.invoiceFrom, f.invoiceTo);
    // Lists notes with both a due amount and a paid amount above zero whose invoice line total is
    // missing or zero.
    if (f.onlyNotInvoiced)
        q.sql += QStringLiteral(" and s.vademiktari > 0 and s.odememiktari > 0 and coalesce(fd.kdvlitoplam, 0) = 0");
    q.sql += QStringLiteral(" order by o.adi, o.soyadi, s.vadetarihi, k.islemtarihi, k.id");
    return q;
}

ReportQuery invoicedPlain(const Filter &f)
{
    ReportQuery q;
    // This variant reads the note's faturadurum flag instead of joining invoice lines; 1 prints as
    // 'Kesildi' and any other value as 'Kesilmedi'.
    q.sql = QStringLiteral("select o.tckimlikno, o.adi, o.soyadi, s.vadetarihi, s.vademiktari, s.odememiktari,"
                           " k.islemsekli, s.faturadurum,"
                           " iif(s.faturadurum = 1, 'Kesildi', 'Kesilmedi') faturadurumyazi")
            + collectionsOfNotes(q.params) + QStringLiteral(" where 1 = 1");
    commonConditions(q.sql, q.params, f);
    // An empty invoice kind means every kind.
    if (!f.invoiceKind.isEmpty()) {
        q.params.insert(QStringLiteral("tur"), f.invoiceKind);
        q.sql += QStringLiteral(" and s.faturalamaturu = :tur");
    }
    // A null faturadurum counts as not invoiced, the same as 0.
    if (f.onlyNotInvoiced)
        q.sql += QStringLiteral(" and s.vademiktari > 0 and s.odememiktari > 0 and coalesce(s.faturadurum, 0) = 0");
    q.sql += QStringLiteral(" order by o.adi, o.soyadi, s.vadetarihi, k.islemtarihi, k.id");
    return q;
}

} // namespace InvoiceQueries
