/*
 * Drives the card instalment screen and the invoice report queries, each test on a fresh
 * FinanceFixture. init builds the fixture with one student and one bank, and cleanup destroys it
 * so rows never carry over. The instalment tests click through TfrmRaporKkarti, answering the bank
 * dialog it opens with a modal hook, then read kkartitaksit and bankahareket directly. The invoice
 * test builds notes, their cash collections and invoice lines, then compares InvoiceQueries output
 * row by row through FinanceFixture::rows.
 */
#include "FinanceFixture.h"
#include "TestMain.h"

#include "cash/uBankaHarEkle.h"
#include "financial_reports/CardAndInvoiceQueries.h"
#include "financial_reports/uRaporKkarti.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PivotTable.h"

#include <QCheckBox>
#include <QTabWidget>
#include <optional>

using namespace Qt::StringLiterals;

// The card instalments received into the bank and the invoice reports.
class TestCardAndInvoiceReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void receivedOnlyWithItsBankMovement();
    void listAndPeriods();
    void invoiceReportPairsNotesWithTheirOwnLines();

private:
    int addInstalment(const QVariant &note, const QDate &due, qint64 cents);
    // An optional, so init can build a new fixture for each test and cleanup can drop it.
    std::optional<FinanceFixture> m_fx;
    int m_student = 0;
    int m_bank = 0;
};

void TestCardAndInvoiceReports::init()
{
    m_fx.emplace();
    m_student = m_fx->addStudent(u"Ali"_s, u"Kaya"_s);
    m_bank = m_fx->insert(u"insert into bankalar (bankaadi, subesi) values ('Ziraat', 'Merkez')"_s);
}

void TestCardAndInvoiceReports::cleanup()
{
    m_fx.reset();
}

int TestCardAndInvoiceReports::addInstalment(const QVariant &note, const QDate &due, qint64 cents)
{
    // Every instalment shares the card number, branch '1' and term 1; only note, amount and due
    // date vary. A null note stores NULL in senetid.
    return m_fx->insert(u"insert into kkartitaksit (bankaadi, kartno, ogrenciid, senetid, subeno, donemid, tutari,"
                        " vadetarihi, izahat) values (:p0, '4543', :p1, :p2, '1', 1, :p3, :p4, 'Kart taksidi')"_s,
                        {m_bank, m_student, note, money(cents), due});
}

void TestCardAndInvoiceReports::receivedOnlyWithItsBankMovement()
{
    const int contract = m_fx->addContract(m_student, 200000);
    // One fully paid 2000.00 note, which both 1000.00 instalments below point at.
    const int note = m_fx->addNote({contract, m_student, QDate(2026, 1, 5), 200000, 200000});
    const int first = addInstalment(note, QDate(2026, 2, 1), 100000);
    const int second = addInstalment(note, QDate(2026, 3, 1), 100000);
    const auto received = [&](int id) {
        return m_fx->scalar(u"select odemedurumu from kkartitaksit where id = :p0"_s, {id}).toInt();
    };
    const auto movements = [&](int id) {
        return m_fx->count(u"select count(*) from bankahareket where kkartid = :p0"_s, {id});
    };
    TfrmRaporKkarti screen;
    screen.show();
    QVERIFY(!screen.tblTaksit()->isOpen());  // empty until a query button
    click(screen.btnTumu);
    // After Tumu the current row is the first instalment, which is the one btnHesabaGecti acts on.
    QCOMPARE(screen.tblTaksit()->rowCount(), 2);

    // Closing the bank dialog without saving leaves the instalment as it was.
    {
        // Runs on the modal bank form the button opens; btnKapat leaves it without saving.
        ModalHookScope close([](Form *form) {
            auto *bank = qobject_cast<TfrmBankaHarEkle *>(form);
            QVERIFY(bank);
            click(bank->btnKapat);
        });
        click(screen.btnHesabaGecti);
    }
    // Neither the odemedurumu flag nor a bankahareket row appears until the bank movement is
    // saved.
    QCOMPARE(received(first), 0);
    QCOMPARE(movements(first), 0);

    // Saving it marks the instalment in the same commit.
    const auto save = [](Form *form) {
        auto *bank = qobject_cast<TfrmBankaHarEkle *>(form);
        QVERIFY(bank);
        click(bank->btnKaydet);
    };
    {
        ModalHookScope hook(save);
        click(screen.btnHesabaGecti);
    }
    QCOMPARE(received(first), 1);
    QCOMPARE(movements(first), 1);
    // The movement takes the instalment's own 1000.00.
    QCOMPARE(m_fx->scalar(u"select tutari from bankahareket where kkartid = :p0"_s, {first}).value<Decimal>(),
             Decimal::fromCents(100000));
    // After saving, the list is re-read, stays on the same instalment and now shows ODEMEDURUMU 1.
    QCOMPARE(screen.tblTaksit()->value(u"ID"_s).toInt(), first);
    QCOMPARE(screen.tblTaksit()->value(u"ODEMEDURUMU"_s).toInt(), 1);
    {
        MessageRecorder shown;
        click(screen.btnHesabaGecti);  // already received: no second movement
        QCOMPARE(shown.texts(), QStringList{u"Bu taksit daha önce hesaba geçmiş!"_s});
    }
    QCOMPARE(movements(first), 1);

    // Moves the current row to the second instalment so the next click acts on it.
    QVERIFY(screen.tblTaksit()->locate(u"ID"_s, second));
    {
        ModalHookScope hook(save);
        click(screen.btnHesabaGecti);
    }
    QCOMPARE(movements(second), 1);
    // Taking the first back removes its movement only.
    QVERIFY(screen.tblTaksit()->locate(u"ID"_s, first));
    click(screen.btnHesabaGecmedi);
    QCOMPARE(received(first), 0);
    QCOMPARE(movements(first), 0);
    QCOMPARE(received(second), 1);
    QCOMPARE(movements(second), 1);
    // Of the two movements, only the second instalment's remains.
    QCOMPARE(m_fx->count(u"select count(*) from bankahareket"_s), 1);
}

void TestCardAndInvoiceReports::listAndPeriods()
{
    const int contract = m_fx->addContract(m_student, 100000);
    const int note = m_fx->addNote({contract, m_student, QDate(2026, 1, 5), 100000, 100000});
    // Three due dates: June 2025, today (no note) and a year from today. Which rows each period
    // button returns follows from these dates.
    addInstalment(note, QDate(2025, 6, 1), 30000);
    addInstalment(QVariant(), QDate::currentDate(), 20000);  // a down payment's: no note
    addInstalment(note, QDate::currentDate().addYears(1), 10000);
    TfrmRaporKkarti screen;
    screen.show();
    // "Haftalık" with both editors empty: every instalment of the branch.
    click(screen.btnHaftalik);
    QCOMPARE(screen.tblTaksit()->rowCount(), 3);
    QCOMPARE(screen.tblTaksit()->value(u"BANKA"_s).toString(), u"Ziraat"_s);
    screen.edtVade1->setDate(QDate(2000, 1, 1));
    screen.edtVade2->setDate(QDate(2000, 1, 1));
    click(screen.btnHaftalik);  // the week's bounds, not the editors'
    // Editors at 2000-01-01 would match nothing, yet one row shows: the current week's, which
    // holds only today's 200.00.
    QCOMPARE(screen.tblTaksit()->rowCount(), 1);
    QCOMPARE(screen.tblTaksit()->value(u"TUTARI"_s).value<Decimal>(), Decimal::fromCents(20000));
    screen.edtVade1->setDate(QDate(2025, 1, 1));
    screen.edtVade2->setDate({});
    screen.chkDonem->setChecked(true);
    click(screen.btnSorgula);  // the current term drops the instalment without a note
    // From 2025-01-01 with no end, all three match; the term filter then keeps the two that have a
    // note.
    QCOMPARE(screen.tblTaksit()->rowCount(), 2);
    click(screen.btnTumu);
    // Tumu also clears the start date editor.
    QVERIFY(!screen.edtVade1->date().isValid());
    QCOMPARE(screen.tblTaksit()->rowCount(), 3);

    // The monthly page has three rows, one for each distinct due month. The first pivot row is
    // June 2025, "Haziran", with its 300.00.
    screen.pages->setCurrentIndex(1);
    QCOMPARE(screen.tblAylik()->rowCount(), 3);
    QCOMPARE(screen.pivot()->text(0, 2), u"Haziran"_s);
    QCOMPARE(screen.pivot()->value(0, 3).value<Decimal>(), Decimal::fromCents(30000));
}

void TestCardAndInvoiceReports::invoiceReportPairsNotesWithTheirOwnLines()
{
    FinanceFixture &f = *m_fx;
    // This identity number is what the last query prints as TCKIMLIKNO.
    f.sql(u"update ogrenci set tckimlikno = '12345678901' where id = :p0"_s, {m_student});
    const int contract = f.addContract(m_student, 300000);
    const int january = f.addNote({contract, m_student, QDate(2026, 1, 5), 100000, 100000});
    const int february = f.addNote({contract, m_student, QDate(2026, 2, 5), 100000, 100000});
    const int march = f.addNote({contract, m_student, QDate(2026, 3, 5), 100000, 100000});
    // March is flagged invoiced with kind 'K' but gets no faturadetay line below.
    f.sql(u"update senetler set faturadurum = 1, faturalamaturu = 'K' where id = :p0"_s, {march});  // no line
    const auto collect = [&](int note, const QString &how, const QDate &day) {
        f.addCash({.how = how, .date = day, .cents = 100000, .reference = u"Sözleşme Senet Tahsilatı"_s,
                   .referenceId = note, .student = m_student});
    };
    collect(january, u"Nakit"_s, QDate(2026, 1, 5));
    collect(february, u"Kredi Kartı"_s, QDate(2026, 2, 5));
    collect(march, u"Nakit"_s, QDate(2026, 3, 5));
    // A free cash row whose reference id happens to be a note's id pays nothing.
    f.addCash({.date = QDate(2026, 1, 9), .cents = 999, .reference = u"Kasa Tahsilat"_s, .referenceId = january});
    // Invoices for January and February only, each dated the day after its due date and given one
    // line of 1000 tied to its note.
    for (const auto &[note, day] : {std::pair{january, QDate(2026, 1, 6)}, std::pair{february, QDate(2026, 2, 6)}}) {
        const int invoice = f.insert(u"insert into fatura (iliskiliogrenci, ftarihi, subeno) values (:p0, :p1, '1')"_s,
                                     {m_student, day});
        f.insert(u"insert into faturadetay (faturaid, senetid, kdvlitoplam) values (:p0, :p1, 1000)"_s, {invoice, note});
    }
    const QStringList fields{u"VADETARIHI"_s, u"ISLEMSEKLI"_s, u"FATURALANAN"_s, u"FTARIHI"_s};
    InvoiceQueries::Filter filter;
    // Each note appears once, with its collection's payment kind. March has no line, so
    // FATURALANAN and FTARIHI are empty.
    QCOMPARE(f.rows(InvoiceQueries::invoiced(filter), fields),
             (QStringList{u"2026-01-05|Nakit|1000.00|2026-01-06"_s, u"2026-02-05|Kredi Kartı|1000.00|2026-02-06"_s,
                          u"2026-03-05|Nakit||"_s}));
    filter.onlyNotInvoiced = true;  // marked invoiced without a line: still not invoiced here
    QCOMPARE(f.rows(InvoiceQueries::invoiced(filter), fields), QStringList{u"2026-03-05|Nakit||"_s});
    // Under the same filter the plain query returns January and February, which have lines but no
    // flag set, and leaves out flagged March. Its result follows the faturadurum flag rather than
    // the lines.
    QCOMPARE(f.rows(InvoiceQueries::invoicedPlain(filter), {u"VADETARIHI"_s}),
             (QStringList{u"2026-01-05"_s, u"2026-02-05"_s}));
    filter = {};
    filter.how = u"Kredi Kartı"_s;
    // Only February was collected by Kredi Kartı.
    QCOMPARE(f.rows(InvoiceQueries::invoiced(filter), {u"VADETARIHI"_s}), QStringList{u"2026-02-05"_s});
    filter = {};
    filter.invoiceFrom = QDate(2026, 2, 1);
    // From 1 February, only February's invoice (dated 6 February) qualifies; March has no invoice
    // date at all.
    QCOMPARE(f.rows(InvoiceQueries::invoiced(filter), {u"VADETARIHI"_s}), QStringList{u"2026-02-05"_s});
    filter = {};
    filter.invoiceKind = u"K"_s;
    filter.paidFrom = QDate(2026, 3, 1);
    // Kind 'K' with payments from 1 March leaves only March, printed with the student's identity
    // number and "Kesildi".
    QCOMPARE(f.rows(InvoiceQueries::invoicedPlain(filter), {u"TCKIMLIKNO"_s, u"FATURADURUMYAZI"_s}),
             QStringList{u"12345678901|Kesildi"_s});
}

KURS_REGISTER_TEST(TestCardAndInvoiceReports)
#include "TestCardAndInvoiceReports.moc"
