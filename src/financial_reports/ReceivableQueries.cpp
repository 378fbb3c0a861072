/*
 * Builds the receivables and student payment queries, each as SQL plus named parameters, and a
 * condition and its parameter are added only when the matching filter is set. collections and
 * lawyerNotes join the student's latest enrolment line through latestLine, so their class, type
 * and state filters test that line. collections and debtors can also require term membership
 * through termLinked. The per-student queries share ofStudent, which puts an optional term
 * condition between the select and the order. contractBalances sums each contract's notes in a
 * subquery and then filters the contracts on enrolment states.
 */
#include "financial_reports/ReceivableQueries.h"

#include "cash/CashEntry.h"
#include "financial_reports/DateRange.h"

namespace {

// The student's latest enrolment line (of the contract, when given).
QString latestLine(const QString &contract = QString())
{
    // The line with the highest id counts as the latest, and the left join keeps students who have
    // none, with every e column null. contract is spliced in as SQL text, so callers pass a column
    // such as z.id, not a value. The outer query must alias the student o.
    QString sql = QStringLiteral(" left join egitimler e on e.id = (select max(e2.id) from egitimler e2"
                                 " where e2.ogrenciid = o.id");
    if (!contract.isEmpty())
        sql += QStringLiteral(" and e2.sozlesmeno = ") + contract;
    return sql + QStringLiteral(")");
}

QString termLinked(const QString &param)
{
    // param is the parameter name without its colon, and the caller must bind it. The student must
    // be listed in donemogrenci for that term.
    return QStringLiteral(" and exists (select 1 from donemogrenci dm where dm.ogrenciid = o.id and dm.donem = :")
           + param + QLatin1Char(')');
}


// These states are compared with the enrolment line's durumu, always as bound parameters.
const QString kCancelled = QStringLiteral("İptal");
const QString kFrozen = QStringLiteral("Dondurdu");
const QString kRunning = QStringLiteral("Devam Ediyor");

QString parentPhones()
{
    // The text starts with a comma so it can follow a select list that aliases the student o.
    return QStringLiteral(", (select first 1 a.ceptelefonu from annebilgisi a where a.ogrenciid = o.id) annecep,"
                          " (select first 1 b.ceptelefonu from bababilgisi b where b.ogrenciid = o.id) babacep");
}

} // namespace

namespace ReceivableQueries {

ReportQuery collections(const CollectionFilter &f)
{
    ReportQuery q;
    auto &p = q.params;
    p.insert(QStringLiteral("sube"), f.branchNo);
    q.sql = QStringLiteral("select o.id ogrenciid, o.adi, o.soyadi, sn.sinifadi, os.ogrenimsekli, s.id senetid,"
                           " s.vadetarihi, s.vademiktari, s.odemetarihi, s.odememiktari,"
                           " coalesce(s.vademiktari, 0) - coalesce(s.odememiktari, 0) kalan")
            + parentPhones()
            + QStringLiteral(", o.ogrenciceptel from ogrenci o join sozlesme z on z.ogrenciid = o.id"
                             " join senetler s on s.sozlesmeno = z.id")
            + latestLine(QStringLiteral("z.id"))
            + QStringLiteral(" left join siniflar sn on sn.id = e.sinifi left join ogrenimsekli os on os.id = e.ogrenimsekli"
                             " where o.kayitturu = 1 and o.subeno = :sube");
    // termId is a QVariant, and null means every term. Besides the note's own term, the student
    // must also be a member of that term.
    if (!f.termId.isNull()) {
        p.insert(QStringLiteral("donem"), f.termId);
        q.sql += QStringLiteral(" and s.donemid = :donem") + termLinked(QStringLiteral("donem"));
    }
    // With both set, a note must be in both terms, so termId 3 and active term 4 give no rows.
    // Term membership is added once, for termId when one is given.
    if (f.currentTermOnly) {
        p.insert(QStringLiteral("aktif"), f.activeTerm);
        q.sql += QStringLiteral(" and s.donemid = :aktif");
        if (f.termId.isNull())
            q.sql += termLinked(QStringLiteral("aktif"));
    }
    // These filters test the latest line of the note's contract; when there is no such line, e is
    // null and the equality drops the row.
    if (!f.classId.isNull()) {
        p.insert(QStringLiteral("sinif"), f.classId);
        q.sql += QStringLiteral(" and e.sinifi = :sinif");
    }
    if (!f.typeId.isNull()) {
        p.insert(QStringLiteral("tip"), f.typeId);
        q.sql += QStringLiteral(" and e.ogrenimsekli = :tip");
    }
    if (!f.status.isEmpty()) {
        p.insert(QStringLiteral("durum"), f.status);
        q.sql += QStringLiteral(" and e.durumu = :durum");
    }
    if (f.withoutLeft) {
        p.insert(QStringLiteral("iptaldurum"), kCancelled);
        // "is distinct from" keeps rows whose line is missing or has no state, which = or <> would
        // drop.
        q.sql += QStringLiteral(" and e.durumu is distinct from :iptaldurum");
    }
    if (f.withoutFrozen) {
        p.insert(QStringLiteral("donduran"), kFrozen);
        q.sql += QStringLiteral(" and e.durumu is distinct from :donduran");
    }
    switch (f.payment) {
    case CollectionFilter::Payment::Paid: q.sql += QStringLiteral(" and s.odemedurumu = 1"); break;
    case CollectionFilter::Payment::Unpaid: q.sql += QStringLiteral(" and s.odemedurumu = 0"); break;
    case CollectionFilter::Payment::CancelledOnly: q.sql += QStringLiteral(" and s.iptal = 1"); break;
    case CollectionFilter::Payment::All: break;
    }
    // "Sadece İptaller" lists cancelled notes whatever the box says.
    if (!f.withCancelled && f.payment != CollectionFilter::Payment::CancelledOnly)
        q.sql += QStringLiteral(" and coalesce(s.iptal, 0) <> 1");
    // Only notes that have been handed to a lawyer.
    if (f.lawyerOnly)
        q.sql += QStringLiteral(" and s.avukatdurum = 1");
    // Binds vade1/vade2 and odeme1/odeme2; a bound left invalid adds nothing.
    addDateRange(q.sql, p, QStringLiteral("s.vadetarihi"), QStringLiteral("vade"), f.dueFrom, f.dueTo);
    addDateRange(q.sql, p, QStringLiteral("s.odemetarihi"), QStringLiteral("odeme"), f.paidFrom, f.paidTo);
    switch (f.order) {
    // s.id comes last so each order has a fixed tie-break.
    case CollectionFilter::Order::ByDue: q.sql += QStringLiteral(" order by s.vadetarihi, o.adi, o.soyadi, s.id"); break;
    case CollectionFilter::Order::ByPayment: q.sql += QStringLiteral(" order by s.odemetarihi, o.adi, o.soyadi, s.id"); break;
    case CollectionFilter::Order::ByName: q.sql += QStringLiteral(" order by o.adi, o.soyadi, s.vadetarihi, s.id"); break;
    }
    return q;
}

ReportQuery debtors(const DebtorFilter &f)
{
    ReportQuery q;
    auto &p = q.params;
    p.insert(QStringLiteral("sube"), f.branchNo);
    p.insert(QStringLiteral("bugun"), f.today);
    // One row per student and note type: what remains of the unpaid, uncancelled notes already due
    // by :bugun. The branch is tested on the student, not here.
    QString notes = QStringLiteral("select s.ogrenciid, s.senetturu,"
                                   " sum(coalesce(s.vademiktari, 0) - coalesce(s.odememiktari, 0)) kalan"
                                   " from senetler s where s.odemedurumu = 0 and coalesce(s.iptal, 0) <> 1"
                                   " and s.vadetarihi <= :bugun");
    QString where = QStringLiteral(" where o.subeno = :sube");
    // The active term narrows the notes and also requires the student's membership in that term.
    if (f.currentTermOnly) {
        p.insert(QStringLiteral("aktif"), f.activeTerm);
        notes += QStringLiteral(" and s.donemid = :aktif");
        where += termLinked(QStringLiteral("aktif"));
    }
    // The states listed: the one chosen (running by default) and those ticked as well.
    QStringList states{f.status.isEmpty() ? kRunning : f.status};
    if (f.withCancelled)
        states << kCancelled;
    if (f.withFrozen)
        states << kFrozen;
    // Each state gets its own parameter; for example, an empty status with withFrozen binds
    // :durum0 'Devam Ediyor' and :durum1 'Dondurdu'. A state chosen twice only repeats in the
    // list.
    QStringList names;
    for (int i = 0; i < states.size(); ++i) {
        names << QStringLiteral(":durum%1").arg(i);
        p.insert(QStringLiteral("durum%1").arg(i), states[i]);
    }
    where += QStringLiteral(" and e.durumu in (%1)").arg(names.join(QStringLiteral(", ")));
    // Inner joins, so students without an enrolment line, class or type are dropped. The state
    // test uses the latest line over all of the student's contracts.
    q.sql = QStringLiteral("select o.id, o.adi, o.soyadi, os.ogrenimsekli, sn.sinifadi, d.senetturu, e.durumu,"
                           " (select first 1 b.ceptelefonu from bababilgisi b where b.ogrenciid = o.id) babacep,"
                           " (select first 1 b.evtelefonu from bababilgisi b where b.ogrenciid = o.id) babaev,"
                           " o.ogrenciceptel, d.kalan from (")
            + notes
            + QStringLiteral(" group by s.ogrenciid, s.senetturu) d join ogrenci o on o.id = d.ogrenciid"
                             " join egitimler e on e.id = (select max(e2.id) from egitimler e2 where e2.ogrenciid = o.id)"
                             " join siniflar sn on sn.id = e.sinifi join ogrenimsekli os on os.id = e.ogrenimsekli")
            + where + QStringLiteral(" order by o.adi, o.soyadi, o.id, d.senetturu");
    return q;
}

ReportQuery lawyerNotes(const LawyerFilter &f)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("sube"), f.branchNo);
    // One row per lawyer record of the note. latestLine() without a contract takes the student's
    // latest line over all contracts.
    q.sql = QStringLiteral("select o.adi, o.soyadi, av.verilistarihi, av.verildigiavukat, av.durumu, s.vadetarihi,"
                           " s.vademiktari, coalesce(s.vademiktari, 0) - coalesce(s.odememiktari, 0) kalan"
                           " from senetler s join ogrenci o on o.id = s.ogrenciid"
                           " join avukattakisenet av on av.senetno = s.id")
            + latestLine()
            + QStringLiteral(" where s.avukatdurum = 1 and o.kayitturu = 1 and o.subeno = :sube");
    // Bounds on the hand-over date, bound as verilis1 and verilis2.
    addDateRange(q.sql, q.params, QStringLiteral("av.verilistarihi"), QStringLiteral("verilis"), f.from, f.to);
    // Any other payment choice adds no condition.
    if (f.payment == LawyerFilter::Payment::Collected)
        q.sql += QStringLiteral(" and s.odemedurumu = 1");
    else if (f.payment == LawyerFilter::Payment::NotCollected)
        q.sql += QStringLiteral(" and s.odemedurumu = 0");
    if (!f.status.isEmpty()) {
        q.params.insert(QStringLiteral("durum"), f.status);
        q.sql += QStringLiteral(" and e.durumu = :durum");
    }
    q.sql += QStringLiteral(" order by o.adi, o.soyadi, s.vadetarihi, s.id");
    return q;
}

namespace {

// select must end inside a where clause so that the term's " and" attaches to it; order is
// appended last and may be empty.
ReportQuery ofStudent(int studentId, int termId, const QString &select, const QString &termColumn,
                      const QString &order)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("ogr"), studentId);
    q.sql = select;
    if (termId != 0) {
        q.params.insert(QStringLiteral("donem"), termId);
        q.sql += QStringLiteral(" and %1 = :donem").arg(termColumn);
    }
    q.sql += order;
    return q;
}

} // namespace

ReportQuery paymentHistory(int studentId, int termId)
{
    ReportQuery q;
    q.params.insert(QStringLiteral("ogr"), studentId);
    q.params.insert(QStringLiteral("ref"), CashReference::contractNote);
    // Both union branches use the same :donem parameter, and with termId 0 both term strings stay
    // empty. Notes come back as 'Taksit' rows, carrying the kind of the earliest cash row that
    // references them; cancelled notes are kept. Cash rows not tied to a contract note come back
    // as 'Kasa Giriş', with no due date or due amount, and the casts give both branches the same
    // column types. Rows are ordered by payment date, then by due date.
    QString noteTerm, cashTerm;
    if (termId != 0) {
        q.params.insert(QStringLiteral("donem"), termId);
        noteTerm = QStringLiteral(" and s.donemid = :donem");
        cashTerm = QStringLiteral(" and k.donemid = :donem");
    }
    // Every row kept: two equal payments on one day are two payments.
    q.sql = QStringLiteral(
                "select cast('Taksit' as varchar(20)) tur,"
                " (select first 1 k.islemsekli from kasa k where k.referansid = s.id and k.referansturu = :ref"
                " order by k.islemtarihi, k.id) odemesekli,"
                " s.vadetarihi, s.vademiktari, s.odemetarihi, s.odememiktari, cast(s.aciklama as varchar(1000)) aciklama"
                " from senetler s where s.ogrenciid = :ogr")
            + noteTerm
            + QStringLiteral(
                " union all select cast('Kasa Giriş' as varchar(20)), k.islemsekli, cast(null as date),"
                " cast(null as numeric(18, 2)), k.islemtarihi, k.islemtutari, k.aciklama"
                " from kasa k where k.ogrenciid = :ogr and k.referansturu is distinct from :ref")
            + cashTerm + QStringLiteral(" order by 5, 3");
    return q;
}

ReportQuery otherCashRows(int studentId, int termId)
{
    // Leaves out cash rows tied to contract or activity notes, and "is distinct from" keeps rows
    // with no reference. ref1 and ref2 go into the same parameter map after the helper has built
    // the SQL.
    ReportQuery q = ofStudent(studentId, termId,
                              QStringLiteral("select k.*, g.geliradi islemadi from kasa k"
                                             " left join vw_gelir_giderler g on g.id = k.islem"
                                             " where k.ogrenciid = :ogr and k.referansturu is distinct from :ref1"
                                             " and k.referansturu is distinct from :ref2"),
                              QStringLiteral("k.donemid"), QStringLiteral(" order by k.islemtarihi, k.id"));
    q.params.insert(QStringLiteral("ref1"), CashReference::contractNote);
    q.params.insert(QStringLiteral("ref2"), CashReference::activityNote);
    return q;
}

ReportQuery openNotes(int studentId, int termId)
{
    // kalan is what is due minus what was paid on each note, with empty amounts read as zero;
    // cancelled notes are left out.
    return ofStudent(studentId, termId,
                     QStringLiteral("select s.*, coalesce(s.vademiktari, 0) - coalesce(s.odememiktari, 0) kalan"
                                    " from senetler s where s.ogrenciid = :ogr and coalesce(s.iptal, 0) <> 1"),
                     QStringLiteral("s.donemid"), QStringLiteral(" order by s.vadetarihi, s.id"));
}

ReportQuery enrolments(int studentId, int termId)
{
    // Newest line first; in this table the term column is e.donemi.
    return ofStudent(studentId, termId,
                     QStringLiteral("select e.*, sn.sinifadi, os.ogrenimsekli ogrenimsekliadi from egitimler e"
                                    " left join siniflar sn on sn.id = e.sinifi"
                                    " left join ogrenimsekli os on os.id = e.ogrenimsekli where e.ogrenciid = :ogr"),
                     QStringLiteral("e.donemi"), QStringLiteral(" order by e.tarih desc, e.id desc"));
}

ReportQuery contractTotal(int studentId, int termId)
{
    // No order, since the aggregate gives one row; coalesce makes a student with no contracts read
    // 0.
    return ofStudent(studentId, termId,
                     QStringLiteral("select coalesce(sum(z.toplamtutar), 0) toplam from sozlesme z"
                                    " where z.ogrenciid = :ogr"),
                     QStringLiteral("z.donemid"), QString());
}

ReportQuery contractBalances(const BalanceFilter &f)
{
    ReportQuery q;
    auto &p = q.params;
    // "where 1 = 1" lets addDateRange append its " and" clauses; the due bounds limit which notes
    // are summed for each contract.
    QString notes = QStringLiteral("select s.sozlesmeno, sum(coalesce(s.vademiktari, 0)) odeyecegi,"
                                   " sum(coalesce(s.odememiktari, 0)) odedigi from senetler s where 1 = 1");
    addDateRange(notes, p, QStringLiteral("s.vadetarihi"), QStringLiteral("vade"), f.dueFrom, f.dueTo);
    p.insert(QStringLiteral("ucretsiz"), QStringLiteral("Ücretsiz"));
    // Free contracts show 'Ücretsiz' in place of the date. Other contracts show the date as
    // dd.mm.yyyy, with day 5 padded to '05'. No branch condition is added, so the contracts of
    // every branch are listed.
    q.sql = QStringLiteral(
                "select o.adi, o.soyadi, iif(z.ucretsiz = 1, cast(:ucretsiz as varchar(10)),"
                " lpad(cast(extract(day from z.sozlesmetarihi) as varchar(2)), 2, '0') || '.'"
                " || lpad(cast(extract(month from z.sozlesmetarihi) as varchar(2)), 2, '0') || '.'"
                " || cast(extract(year from z.sozlesmetarihi) as varchar(4))) sozlesmetarihi,"
                " z.toplamtutar sozlesmetutari, coalesce(z.pesinat, 0) PesinOdedigi,"
                " coalesce(n.odeyecegi, 0) odeyecegi, coalesce(n.odedigi, 0) odedigi,"
                " coalesce(n.odeyecegi, 0) - coalesce(n.odedigi, 0) kalan"
                " from sozlesme z join ogrenci o on o.id = z.ogrenciid left join (")
            + notes
            + QStringLiteral(" group by s.sozlesmeno) n on n.sozlesmeno = z.id"
                             " where o.kayitturu = 1 and z.sozlesmetarihi is not null");
    // When a due bound is given, contracts with no note in the span are dropped instead of showing
    // zeros.
    if (f.dueFrom.isValid() || f.dueTo.isValid())
        q.sql += QStringLiteral(" and n.sozlesmeno is not null");
    // Excludes a contract when any enrolment line of its student in the contract's term has the
    // given state, not only the latest line.
    const auto without = [&](const QString &param, const QString &state) {
        p.insert(param, state);
        q.sql += QStringLiteral(" and not exists (select 1 from egitimler e where e.ogrenciid = o.id"
                                " and e.donemi = z.donemid and e.durumu = :%1)").arg(param);
    };
    if (!f.withCancelled)
        without(QStringLiteral("iptaldurum"), kCancelled);
    if (!f.withFrozen)
        without(QStringLiteral("donduran"), kFrozen);
    if (f.termId != 0) {
        p.insert(QStringLiteral("donem"), f.termId);
        q.sql += QStringLiteral(" and z.donemid = :donem");
    }
    q.sql += QStringLiteral(" order by o.adi, o.soyadi, z.id");
    return q;
}

} // namespace ReceivableQueries
