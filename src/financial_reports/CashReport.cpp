/*
 * Computes and queries the daily cash report. figures() makes one grouped pass over the branch's
 * kasa rows up to the last day, and fills CashFigures with each balanced kind's carried balance
 * and span net in kuruş. variable() then maps the report's variable names onto those numbers. The
 * row queries build SQL with named parameters and take their branch, span and term clause from
 * spanCondition, so their cash table must be aliased k. monthNameSql turns a month number into a
 * Turkish month name inside the SQL.
 */
#include "financial_reports/CashReport.h"

#include "cash/CashEntry.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <numeric>

namespace CashKinds {

// This order is the index order of the CashFigures arrays and of the Kind enum below; the static
// array is built once, on the first call.
const std::array<QString, count> &names()
{
    static const std::array<QString, count> kinds{QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"),
                                                  QStringLiteral("Çek"), QStringLiteral("Diğer"),
                                                  QStringLiteral("Banka")};
    return kinds;
}

} // namespace CashKinds

namespace {

// Indices into CashFigures::carried and net, so they must follow the order of CashKinds::names();
// Cek is 2 because "Çek" is third.
enum Kind { Nakit, KrediKarti, Cek, Diger, Banka };

// Turns kuruş into the double the report prints, through Decimal; for example 12550 becomes 125.5.
QVariant money(qint64 cents)
{
    return Decimal::fromCents(cents).toDouble();
}

// The branch, the span and the term, on the cash rows `k`.
QString spanCondition(const CashReportFilter &filter, QVariantMap &params)
{
    params.insert(QStringLiteral("sube"), filter.branchNo);
    params.insert(QStringLiteral("tar1"), filter.from);
    params.insert(QStringLiteral("tar2"), filter.to);
    QString where = QStringLiteral(" where k.subeno = :sube and k.islemtarihi between :tar1 and :tar2");
    if (filter.termId != 0) {
        params.insert(QStringLiteral("donem"), filter.termId);
        where += QStringLiteral(" and k.donemid = :donem");
    }
    return where;
}

} // namespace

qint64 CashFigures::carriedTotal() const
{
    // The qint64 start value makes the sum run in 64 bits; a plain 0 would make std::accumulate
    // add in int.
    return std::accumulate(carried.begin(), carried.end(), qint64(0));
}

qint64 CashFigures::netTotal() const
{
    return std::accumulate(net.begin(), net.end(), qint64(0));
}

std::optional<QVariant> CashFigures::variable(const QString &name) const
{
    static const QStringList netNames{QStringLiteral("ToplamNakit"), QStringLiteral("kkarti"), QStringLiteral("cek"),
                                      QStringLiteral("diger"), QStringLiteral("banka")};
    static const QStringList carriedNames{QStringLiteral("nakitdevir"), QStringLiteral("kkartidevir"),
                                          QStringLiteral("cekdevir"), QStringLiteral("digerdevir"),
                                          QStringLiteral("bankadevir")};
    // The list order follows CashKinds::names(), so "cek" reads net[2], the Çek net.
    if (const qsizetype i = netNames.indexOf(name); i >= 0)
        return money(net[size_t(i)]);
    if (const qsizetype i = carriedNames.indexOf(name); i >= 0)
        return money(carried[size_t(i)]);
    // The day's result is printed only when the box took in more than it paid
    // out in the kinds other than bank.
    const qint64 withoutBank = net[Nakit] + net[KrediKarti] + net[Cek] + net[Diger];
    // "devir" is the carried balance of all five kinds, bank included.
    if (name == QLatin1String("devir"))
        return money(carriedTotal());
    // Only the cash kind counts here: its carried balance plus its span net.
    if (name == QLatin1String("kasabakiye"))
        return money(net[Nakit] + carried[Nakit]);
    if (name == QLatin1String("kasabakiye_devirsiz"))
        return money(netTotal());
    // Example: a cash net of 500.00 and a Diğer net of −600.00 make withoutBank −100.00, so the
    // variable has no value even when bank took in more.
    if (name == QLatin1String("kasabakiye_GUNSONU"))
        return withoutBank > 0 ? std::optional<QVariant>(money(netTotal())) : std::nullopt;
    if (name == QLatin1String("kasabakiye_tumu"))
        return withoutBank > 0 ? std::optional<QVariant>(money(netTotal() + carriedTotal())) : std::nullopt;
    return std::nullopt;
}

namespace CashReport {

CashFigures figures(Transaction &tr, const CashReportFilter &filter)
{
    // tar1 splits the rows: rows before it feed the carried column, rows from it on feed the net
    // column, and tar2 caps both.
    QVariantMap params{{QStringLiteral("sube"), filter.branchNo},
                       {QStringLiteral("tar1"), filter.from},
                       {QStringLiteral("tar2"), filter.to}};
    QStringList kinds;
    // Each kind name is bound as its own parameter, :kind0 to :kind4, so the in-list holds no
    // literal text.
    for (int i = 0; i < CashKinds::count; ++i) {
        kinds << QStringLiteral(":kind%1").arg(i);
        params.insert(QStringLiteral("kind%1").arg(i), CashKinds::names()[size_t(i)]);
    }
    // Carried is BORC minus ALACAK of every earlier row. Net is the islemturu 1 amounts minus the
    // islemturu 2 amounts from the first day on, so 1000 of income and 300 of expense in the span
    // give a net of 700.
    QString sql = QStringLiteral(
        "select k.islemsekli,"
        " sum(iif(k.islemtarihi < :tar1, coalesce(k.borc, 0) - coalesce(k.alacak, 0), 0)),"
        " sum(iif(k.islemtarihi >= :tar1 and k.islemturu = 1, coalesce(k.islemtutari, 0), 0))"
        " - sum(iif(k.islemtarihi >= :tar1 and k.islemturu = 2, coalesce(k.islemtutari, 0), 0))"
        " from kasa k where k.subeno = :sube and k.islemtarihi <= :tar2 and k.islemsekli in (%1)")
                      .arg(kinds.join(QStringLiteral(", ")));
    if (filter.termId != 0) {
        sql += QStringLiteral(" and k.donemid = :donem");
        params.insert(QStringLiteral("donem"), filter.termId);
    }
    sql += QStringLiteral(" group by k.islemsekli");
    Query q(&tr);
    q.setSql(sql);
    q.setParams(params);
    CashFigures f;
    // A kind whose sum comes back null reads as zero.
    const auto cents = [](const QVariant &v) { return v.isNull() ? 0 : v.value<Decimal>().cents(); };
    for (q.exec(); !q.isEof(); q.next()) {
        const auto &names = CashKinds::names();
        const auto it = std::find(names.begin(), names.end(), q.value(0).toString());
        // Rows of a kind not in the list are skipped, and a kind with no row keeps the zero its
        // array starts with.
        if (it == names.end())
            continue;
        const auto i = size_t(it - names.begin());
        f.carried[i] = cents(q.value(1));
        f.net[i] = cents(q.value(2));
    }
    return f;
}

ReportQuery movements(const CashReportFilter &filter, int kind)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("tur"), kind);
    // The left join keeps cash rows that have no matching type, with islemadi null; ordering by id
    // after the date fixes the order of ties.
    q.sql = QStringLiteral("select k.*, g.geliradi islemadi from kasa k left join vw_gelir_giderler g on g.id = k.islem")
            + spanCondition(filter, q.params) + QStringLiteral(" and k.islemturu = :tur order by k.islemtarihi, k.id");
    return q;
}

ReportQuery typeSummary(const CashReportFilter &filter, int kind)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("tur"), kind);
    // Rows whose type is not found are summed together under a null name.
    q.sql = QStringLiteral("select g.geliradi, sum(k.islemtutari) toplam from kasa k"
                           " left join vw_gelir_giderler g on g.id = k.islem")
            + spanCondition(filter, q.params)
            + QStringLiteral(" and k.islemturu = :tur group by g.geliradi order by g.geliradi");
    return q;
}

ReportQuery paymentsByDueMonth(const CashReportFilter &filter)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("ref"), CashReference::contractNote);
    // Only collections that reference a contract note are counted, and the join also needs the
    // note to be in the same branch. Months are grouped without the year, so notes due in the same
    // month of different years share one row.
    q.sql = QStringLiteral("select extract(month from s.vadetarihi) ay, %1 Ayisimli, sum(k.islemtutari) ToplamAlinan"
                           " from kasa k join senetler s on s.id = k.referansid and s.subeno = k.subeno")
                .arg(monthNameSql(QStringLiteral("extract(month from s.vadetarihi)")))
            + spanCondition(filter, q.params)
            + QStringLiteral(" and k.referansturu = :ref group by 1, 2 order by 1");
    return q;
}

QString monthNameSql(const QString &expression)
{
    static const char *const months[] = {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran",
                                         "Temmuz", "Ağustos", "Eylül", "Ekim", "Kasım", "Aralık"};
    // Builds decode(expression, 1, 'Ocak', …, 12, 'Aralık') with no default branch, so a month
    // outside 1–12, or null, gives null. The expression is spliced in as SQL text.
    QString sql = QStringLiteral("decode(") + expression;
    for (int m = 0; m < 12; ++m)
        sql += QStringLiteral(", %1, '%2'").arg(m + 1).arg(QString::fromUtf8(months[m]));
    return sql + QLatin1Char(')');
}

} // namespace CashReport
