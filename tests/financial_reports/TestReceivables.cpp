/*
 * Checks the receivable queries (collection list, debtor sums, lawyer notes, payment history and
 * contract balances) against a fresh FinanceFixture database in every test function. init builds
 * the fixture before each test and cleanup drops it afterwards, so no rows carry over between test
 * functions or data rows. Most tests first call addStudents to seed two students, then fill a
 * filter struct and compare the rows the query returns. Each compared row is the chosen columns
 * joined with "|", so a mismatch shows the whole row.
 */
#include "FinanceFixture.h"
#include "TestMain.h"

#include "financial_reports/ReceivableQueries.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace ReceivableQueries;

// Who owes and who paid: each note counted once however many term links and
// enrolment lines its student has.
class TestReceivables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and before every data row of collections, so
    // each run starts from an empty fixture.
    void init();
    // Destroys the fixture after each run, so one test's rows never reach the next.
    void cleanup();

    void collections_data();
    void collections();
    void debtorsSumOverdueNotesOnce();
    void lawyerNotes();
    void paymentHistoryKeepsEqualPayments();
    void contractBalances();

private:
    // Ali (two term links, two enrolment lines of his contract) with notes of
    // every state; Can frozen, with one unpaid note.
    void addStudents();
    // Inserts an enrolment line in term 1, branch "1", dated today, using m_class and m_type, so
    // it must run after addStudents has set those two ids. Otherwise they are still 0.
    int enrol(int student, int contract, const QString &state);
    // Kept in an optional so that init and cleanup can build and destroy a whole fixture for each
    // run.
    std::optional<FinanceFixture> m_fx;
    // Row ids filled in by addStudents. They stay 0 in tests that seed their own rows, such as
    // paymentHistoryKeepsEqualPayments.
    int m_ali = 0;
    int m_can = 0;
    int m_aliContract = 0;
    int m_class = 0;
    int m_type = 0;
};

void TestReceivables::init()
{
    m_fx.emplace();
}

void TestReceivables::cleanup()
{
    m_fx.reset();
}

int TestReceivables::enrol(int student, int contract, const QString &state)
{
    // The values are bound in order to :p0 to :p4.
    return m_fx->insert(u"insert into egitimler (ogrenciid, sozlesmeno, sinifi, ogrenimsekli, durumu, donemi, subeno, tarih)"
                        " values (:p0, :p1, :p2, :p3, :p4, 1, '1', current_date)"_s,
                        {student, contract, m_class, m_type, state});
}

void TestReceivables::addStudents()
{
    FinanceFixture &f = *m_fx;
    // Its name is the SINIFADI that debtors prints for both students.
    m_class = f.insert(u"insert into siniflar (sinifadi, subeno) values ('Papatyalar', '1')"_s);
    m_type = f.insert(u"insert into ogrenimsekli (ogrenimsekli) values ('Tam Gün')"_s);
    m_ali = f.addStudent(u"Ali"_s, u"Kaya"_s);
    // Term 1 is linked twice and the second term once, giving three term links for one student. A
    // query that joins on these links without care would count each note up to three times.
    f.addMember(1, m_ali);
    f.addMember(1, m_ali);
    f.addMember(f.secondTerm, m_ali);
    // Notes, not this 5000.00 contract total, make up the ODEYECEGI of contractBalances (5500.00).
    // The date comes out as 02.01.2026 in SOZLESMETARIHI.
    m_aliContract = f.addContract(m_ali, 500000, 1, 0, QDate(2026, 1, 2));
    // Two enrolment lines on one contract. debtors reports the second one's state, "Devam Ediyor",
    // as DURUMU.
    enrol(m_ali, m_aliContract, u"Bekliyor"_s);
    enrol(m_ali, m_aliContract, u"Devam Ediyor"_s);  // the latest
    const QDate today = QDate::currentDate();
    // Amounts are in cents: 100000 is 1000.00 due and 100000 paid. The last field is the paid
    // amount; QVariant() leaves it empty.
    f.addNote({m_aliContract, m_ali, QDate(2026, 1, 5), 100000, 100000});                // paid
    // 400.00 paid of 1000.00, so 600.00 is still owed. collections still lists it as unpaid, not
    // paid.
    f.addNote({m_aliContract, m_ali, today, 100000, 40000});                              // partly, due today
    f.addNote({m_aliContract, m_ali, today.addDays(-10), 100000, QVariant()});            // never paid
    f.addNote({m_aliContract, m_ali, today.addDays(1), 100000, QVariant()});              // due tomorrow
    f.addNote({m_aliContract, m_ali, QDate(2026, 2, 5), 100000, 100000, 1, 1});           // paid, cancelled
    // The only note in the second term, fully paid at 500.00. It is the note handed to the lawyer
    // below.
    const int lawyer = f.addNote({m_aliContract, m_ali, QDate(2026, 3, 5), 50000, 50000, f.secondTerm});
    f.sql(u"update senetler set avukatdurum = 1 where id = :p0"_s, {lawyer});
    // The handover date 2026-03-10 is the bound that lawyerNotes tests with its from filter.
    // "Takipte" is the DURUMU that lawyerNotes prints.
    f.insert(u"insert into avukattakisenet (senetno, verilistarihi, verildigiavukat, durumu, subeno)"
             " values (:p0, '2026-03-10', 'Av. Deniz', 'Takipte', '1')"_s, {lawyer});

    m_can = f.addStudent(u"Can"_s, u"Demir"_s);
    f.addMember(1, m_can);
    const int canContract = f.addContract(m_can, 100000);
    // The frozen state that withoutFrozen and withFrozen act on.
    enrol(m_can, canContract, u"Dondurdu"_s);
    // Paid is 0, not empty, yet the note counts as unpaid in collections and as 1000.00 owed in
    // debtors.
    f.addNote({canContract, m_can, QDate(2026, 1, 5), 100000, 0});
}

void TestReceivables::collections_data()
{
    QTest::addColumn<int>("payment");
    QTest::addColumn<QString>("options");
    // Each entry is the ADI and VADEMIKTARI of one row, joined with "|".
    QTest::addColumn<QStringList>("expected");  // "name|due amount"
    using P = CollectionFilter::Payment;
    // No options, so every flag is false. Paid lists the fully paid 1000.00 note and the paid
    // lawyer note; the partly paid note and the cancelled one are left out.
    QTest::newRow("default: paid, cancelled left out") << int(P::Paid) << QString()
                                                       << QStringList{u"Ali|1000.00"_s, u"Ali|500.00"_s};
    QTest::newRow("cancelled included") << int(P::Paid) << u"withCancelled"_s
                                        << QStringList{u"Ali|1000.00"_s, u"Ali|1000.00"_s, u"Ali|500.00"_s};
    // The one cancelled note, which is also fully paid.
    QTest::newRow("only cancelled") << int(P::CancelledOnly) << QString() << QStringList{u"Ali|1000.00"_s};
    // m_ali's partly paid, never paid and due-tomorrow notes, plus m_can's note with 0 paid.
    QTest::newRow("unpaid") << int(P::Unpaid) << QString()
                            << QStringList{u"Ali|1000.00"_s, u"Ali|1000.00"_s, u"Ali|1000.00"_s, u"Can|1000.00"_s};
    QTest::newRow("unpaid, frozen left out") << int(P::Unpaid) << u"withoutFrozen"_s
                                             << QStringList{u"Ali|1000.00"_s, u"Ali|1000.00"_s, u"Ali|1000.00"_s};
    QTest::newRow("the lawyer's") << int(P::All) << u"lawyerOnly"_s << QStringList{u"Ali|500.00"_s};
    // Active term 1 drops the lawyer note, which belongs to the second term.
    QTest::newRow("current term") << int(P::Paid) << u"currentTermOnly"_s << QStringList{u"Ali|1000.00"_s};
    // Only the notes due 2026-01-05 fall in the range: one for each student.
    QTest::newRow("due in January") << int(P::All) << u"january"_s << QStringList{u"Ali|1000.00"_s, u"Can|1000.00"_s};
}

void TestReceivables::collections()
{
    QFETCH(int, payment);
    QFETCH(QString, options);
    QFETCH(QStringList, expected);
    addStudents();
    CollectionFilter f;
    f.branchNo = u"1"_s;
    f.activeTerm = 1;
    // Stored as an int in the data table and cast back to the enum here.
    f.payment = CollectionFilter::Payment(payment);
    f.withCancelled = options == u"withCancelled"_s;
    f.withoutFrozen = options == u"withoutFrozen"_s;
    f.lawyerOnly = options == u"lawyerOnly"_s;
    f.currentTermOnly = options == u"currentTermOnly"_s;
    if (options == u"january"_s) {
        f.dueFrom = QDate(2026, 1, 1);
        f.dueTo = QDate(2026, 1, 31);
    }
    // Sorting by name keeps m_ali's rows ahead of m_can's in the expected lists.
    f.order = CollectionFilter::Order::ByName;
    QCOMPARE(m_fx->rows(ReceivableQueries::collections(f), {u"ADI"_s, u"VADEMIKTARI"_s}), expected);
}

void TestReceivables::debtorsSumOverdueNotesOnce()
{
    addStudents();
    // The last field is the reference day: only notes due on or before it count as debt.
    DebtorFilter f{u"1"_s, 1, false, QString(), false, false, QDate::currentDate()};
    // Ali owes 600 (due today, 400 paid) + 1000 (never paid); tomorrow's note is no debt yet.
    const QStringList fields{u"ADI"_s, u"SINIFADI"_s, u"DURUMU"_s, u"KALAN"_s};
    // The lawyer note is fully paid and m_can is frozen, so neither adds to the list.
    QCOMPARE(m_fx->rows(debtors(f), fields), QStringList{u"Ali|Papatyalar|Devam Ediyor|1600.00"_s});
    f.currentTermOnly = true;
    // Same sum with currentTermOnly, since the only second-term note is the paid lawyer note.
    QCOMPARE(m_fx->rows(debtors(f), fields), QStringList{u"Ali|Papatyalar|Devam Ediyor|1600.00"_s});
    f.currentTermOnly = false;
    f.withFrozen = true;
    // Taking frozen students in adds m_can's unpaid 1000.00.
    QCOMPARE(m_fx->rows(debtors(f), fields),
             (QStringList{u"Ali|Papatyalar|Devam Ediyor|1600.00"_s, u"Can|Papatyalar|Dondurdu|1000.00"_s}));
    f.withFrozen = false;
    f.status = u"Dondurdu"_s;
    // Asking for the frozen state by name lists m_can even though withFrozen is false.
    QCOMPARE(m_fx->rows(debtors(f), fields), QStringList{u"Can|Papatyalar|Dondurdu|1000.00"_s});
    // Tomorrow Ali owes the next note too.
    f = {u"1"_s, 1, false, QString(), false, false, QDate::currentDate().addDays(1)};
    // 1600.00 plus the 1000.00 note due tomorrow gives 2600.00.
    QCOMPARE(m_fx->rows(debtors(f), fields), QStringList{u"Ali|Papatyalar|Devam Ediyor|2600.00"_s});
}

void TestReceivables::lawyerNotes()
{
    addStudents();
    // Collected lists the lawyer note because it is fully paid, so KALAN is 0.00.
    LawyerFilter f{u"1"_s, {}, {}, QString(), LawyerFilter::Payment::Collected};
    const QStringList fields{u"ADI"_s, u"VERILDIGIAVUKAT"_s, u"DURUMU"_s, u"KALAN"_s};
    QCOMPARE(m_fx->rows(ReceivableQueries::lawyerNotes(f), fields), QStringList{u"Ali|Av. Deniz|Takipte|0.00"_s});
    f.payment = LawyerFilter::Payment::NotCollected;
    // NotCollected is empty, since the only note at the lawyer has nothing left to pay.
    QVERIFY(m_fx->rows(ReceivableQueries::lawyerNotes(f), fields).isEmpty());
    f = {u"1"_s, QDate(2026, 3, 11), {}, QString(), LawyerFilter::Payment::All};
    // A from date one day after the 2026-03-10 handover leaves the note out.
    QVERIFY(m_fx->rows(ReceivableQueries::lawyerNotes(f), fields).isEmpty());
    f.from = QDate(2026, 3, 10);
    f.status = u"Devam Ediyor"_s;
    // From the handover day itself, the note is back, so the bound includes that day. The status
    // filter matches the student's enrolment state "Devam Ediyor", not the lawyer record's
    // "Takipte".
    QCOMPARE(m_fx->rows(ReceivableQueries::lawyerNotes(f), fields).size(), 1);
}

void TestReceivables::paymentHistoryKeepsEqualPayments()
{
    FinanceFixture &f = *m_fx;
    // Seeds its own rows without addStudents, so no class or enrolment line exists here.
    const int ali = f.addStudent(u"Ali"_s, u"Kaya"_s);
    const int contract = f.addContract(ali, 200000);
    const int note = f.addNote({contract, ali, QDate(2026, 1, 5), 100000, 100000});
    // A card payment linked to the note by its reference and id. It shows up as the "Taksit" row
    // with both due and paid at 1000.00.
    f.addCash({.how = u"Kredi Kartı"_s, .date = QDate(2026, 1, 6), .cents = 100000,
               .reference = u"Sözleşme Senet Tahsilatı"_s, .referenceId = note, .student = ali});
    // Two equal free payments on one day are two payments.
    for (int i = 0; i < 2; ++i)
        f.addCash({.date = QDate(2026, 1, 7), .cents = 2500, .reference = u"Kasa Tahsilat"_s, .student = ali});
    // 7.00 in the second term. Like the two rows above, it gives no .how and is printed as
    // "Nakit".
    f.addCash({.date = QDate(2026, 1, 8), .cents = 700, .term = f.secondTerm, .student = ali});
    const QStringList fields{u"TUR"_s, u"ODEMESEKLI"_s, u"VADEMIKTARI"_s, u"ODEMEMIKTARI"_s};
    // Term 0 takes every term: the note payment first, then the free cash rows with an empty due
    // amount.
    QCOMPARE(f.rows(paymentHistory(ali, 0), fields),
             (QStringList{u"Taksit|Kredi Kartı|1000.00|1000.00"_s, u"Kasa Giriş|Nakit||25.00"_s,
                          u"Kasa Giriş|Nakit||25.00"_s, u"Kasa Giriş|Nakit||7.00"_s}));
    // Term 1 leaves out the second-term 7.00, so 3 of the 4 rows remain.
    QCOMPARE(f.rows(paymentHistory(ali, 1), fields).size(), 3);
    // Only the free cash rows, not the payment linked to the note.
    QCOMPARE(f.rows(otherCashRows(ali, 0), {u"ISLEMTUTARI"_s}), (QStringList{u"25.00"_s, u"25.00"_s, u"7.00"_s}));
    QCOMPARE(f.rows(contractTotal(ali, 0), {u"TOPLAM"_s}), QStringList{u"2000.00"_s});
    // A term with no contract gives a row of 0.00, not an empty result.
    QCOMPARE(f.rows(contractTotal(ali, f.secondTerm), {u"TOPLAM"_s}), QStringList{u"0.00"_s});
}

void TestReceivables::contractBalances()
{
    addStudents();
    FinanceFixture &f = *m_fx;
    // Has a contract but no enrolment line, yet still gets a balance row below.
    const int ece = f.addStudent(u"Ece"_s, u"Su"_s);  // free, no enrolment line
    // This contract prints "Ücretsiz" in the date column and zeros everywhere else.
    f.addContract(ece, 0, 1, 1, QDate(2026, 1, 3));
    // Gives m_can's contract a date and a down payment of 250. It appears as PESINODEDIGI 250.00
    // but is not subtracted from KALAN.
    f.sql(u"update sozlesme set sozlesmetarihi = '2026-01-04', pesinat = 250 where ogrenciid = :p0"_s, {m_can});
    const QStringList fields{u"ADI"_s, u"SOZLESMETARIHI"_s, u"PESINODEDIGI"_s, u"ODEYECEGI"_s, u"ODEDIGI"_s,
                             u"KALAN"_s};
    // Ali's six notes once each, despite his two enrolment lines and three term links.
    BalanceFilter b;
    // m_can is frozen and left out. m_ali's six notes add to 5500.00. Paid is 1000 + 400 + 1000
    // (cancelled) + 500 = 2900.00, leaving 2600.00.
    QCOMPARE(f.rows(ReceivableQueries::contractBalances(b), fields),
             (QStringList{u"Ali|02.01.2026|0.00|5500.00|2900.00|2600.00"_s, u"Ece|Ücretsiz|0.00|0.00|0.00|0.00"_s}));
    b.withFrozen = true;
    // Frozen included adds m_can as the third row.
    QCOMPARE(f.rows(ReceivableQueries::contractBalances(b), fields).size(), 3);
    b.dueFrom = QDate(2026, 1, 1);
    b.dueTo = QDate(2026, 1, 31);
    // A January due range keeps only each student's 2026-01-05 note. m_ali: 1000.00 due and paid.
    // m_can: 1000.00 due, nothing paid, 1000.00 left. The student without notes drops out.
    QCOMPARE(f.rows(ReceivableQueries::contractBalances(b), fields),
             (QStringList{u"Ali|02.01.2026|0.00|1000.00|1000.00|0.00"_s, u"Can|04.01.2026|250.00|1000.00|0.00|1000.00"_s}));
}

KURS_REGISTER_TEST(TestReceivables)
#include "TestReceivables.moc"
