/*
 * Checks the daily cash figures, the cash report lists and the monthly contract report against
 * amounts worked out by hand. Each test gets a fresh FinanceFixture from init. addDays fills it
 * with cash rows before, inside and after 10-11 March 2026, plus one in branch 2, and keeps the
 * two note ids the collections reference. The data-driven test compares named variables from
 * CashReport::figures. The other tests read queries through FinanceFixture::rows or compare screen
 * preview text, where amounts print with a decimal comma.
 */
#include "FinanceFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"

#include "data/uDmodulKres.h"
#include "financial_reports/CashReport.h"
#include "financial_reports/ContractMonths.h"
#include "financial_reports/ReportRun.h"
#include "financial_reports/uRaporGunlukKasa.h"
#include "financial_reports/uRaporKasaAylik.h"
#include "personnel/StaffPayment.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/PivotTable.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <optional>

using namespace Qt::StringLiterals;

// The daily cash report's balances by payment kind and the monthly contract
// report, against figures worked out by hand.
class TestCashReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void dailyVariables_data();
    void dailyVariables();
    void dailyListsKeepEveryKindAndFollowTheTerm();
    void oneSnapshotForTheWholeRun();
    void screenPrintsTheSummaryWithPaymentDetail();
    void staffPaymentShowsInTheDailyReport();
    void monthlyContractReport();

private:
    // The fixture below: before the span, in it (10-11 March 2026), after it, and in another branch.
    void addDays();
    std::optional<FinanceFixture> m_fx;
    // Ids of the notes that the span's Nakit and Çek collections point at; set by addDays.
    int m_januaryNote = 0;
    int m_februaryNote = 0;
};

void TestCashReports::init()
{
    m_fx.emplace();
}

void TestCashReports::cleanup()
{
    m_fx.reset();
}

void TestCashReports::addDays()
{
    FinanceFixture &f = *m_fx;
    const int term2 = f.secondTerm;
    const int student = f.addStudent(u"Ali"_s, u"Kaya"_s);
    // One 3000.00 contract with two notes due 1000.00 each. They are paid 40.00 and 60.00,
    // matching the span's two collections.
    const int contract = f.addContract(student, 300000);
    m_januaryNote = f.addNote({contract, student, QDate(2026, 1, 15), 100000, 4000});
    m_februaryNote = f.addNote({contract, student, QDate(2026, 2, 15), 100000, 6000});
    // Carried: Nakit +100 (term 1) −30 (term 2), Kredi Kartı +200, Banka +50 (term 2); "Pos" never counts.
    f.addCash({.date = QDate(2026, 3, 1), .cents = 10000, .type = f.incomeType});
    // Kind 2 is money out, so this counts −30 against Nakit. Being term 2, it drops out of the
    // term-only figures.
    f.addCash({.kind = 2, .date = QDate(2026, 3, 2), .cents = 3000, .term = term2, .type = f.expenseType});
    f.addCash({.how = u"Kredi Kartı"_s, .date = QDate(2026, 3, 5), .cents = 20000, .type = f.incomeType});
    // This 999.00 never reaches a balance, like the span's Pos row.
    f.addCash({.how = u"Pos"_s, .date = QDate(2026, 3, 5), .cents = 99900});
    f.addCash({.how = u"Banka"_s, .date = QDate(2026, 3, 3), .cents = 5000, .term = term2});
    // The span: Nakit +40 −15, Çek +60 (term 2), Diğer −10, Banka −20, Pos +500.
    f.addCash({.date = QDate(2026, 3, 10), .cents = 4000, .type = f.incomeType, .reference = u"Sözleşme Senet Tahsilatı"_s,
               .referenceId = m_januaryNote, .student = student});
    f.addCash({.kind = 2, .date = QDate(2026, 3, 11), .cents = 1500, .type = f.expenseType});
    f.addCash({.how = u"Çek"_s, .date = QDate(2026, 3, 10), .cents = 6000, .term = term2, .type = f.incomeType,
               .reference = u"Sözleşme Senet Tahsilatı"_s, .referenceId = m_februaryNote, .student = student});
    f.addCash({.kind = 2, .how = u"Diğer"_s, .date = QDate(2026, 3, 11), .cents = 1000, .type = f.expenseType});
    f.addCash({.kind = 2, .how = u"Banka"_s, .date = QDate(2026, 3, 11), .cents = 2000, .type = f.expenseType});
    f.addCash({.how = u"Pos"_s, .date = QDate(2026, 3, 10), .cents = 50000, .type = f.incomeType});
    // Outside: a later day and another branch.
    f.addCash({.date = QDate(2026, 3, 12), .cents = 100000});
    f.addCash({.date = QDate(2026, 3, 10), .cents = 77700, .branch = u"2"_s});
}

void TestCashReports::dailyVariables_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("termOnly");
    QTest::addColumn<QStringList>("expected");  // "name=value"; a name without "=" has no value

    // Carried Nakit is 100 − 30 = 70, so devir = 70 + 200 + 50 = 320. Span Nakit is 40 − 15 = 25,
    // so kasabakiye = 70 + 25 = 95. kasabakiye_devirsiz = 25 + 60 − 10 − 20 = 55, and
    // kasabakiye_tumu = 320 + 55 = 375.
    QTest::newRow("every term") << QDate(2026, 3, 10) << QDate(2026, 3, 11) << false
                                << QStringList{u"nakitdevir=70"_s, u"kkartidevir=200"_s, u"cekdevir=0"_s,
                                               u"digerdevir=0"_s, u"bankadevir=50"_s, u"devir=320"_s,
                                               u"ToplamNakit=25"_s, u"kkarti=0"_s, u"cek=60"_s, u"diger=-10"_s,
                                               u"banka=-20"_s, u"kasabakiye=95"_s, u"kasabakiye_devirsiz=55"_s,
                                               u"kasabakiye_GUNSONU=55"_s, u"kasabakiye_tumu=375"_s};
    // Term 1 drops the carried −30 Nakit and the Banka 50, giving nakitdevir 100 and devir 300.
    // The span's Çek 60 is term 2 as well, so kasabakiye_devirsiz = 25 − 10 − 20 = −5 and
    // kasabakiye_tumu = 300 − 5 = 295.
    QTest::newRow("current term only") << QDate(2026, 3, 10) << QDate(2026, 3, 11) << true
                                       << QStringList{u"nakitdevir=100"_s, u"kkartidevir=200"_s, u"bankadevir=0"_s,
                                                      u"devir=300"_s, u"ToplamNakit=25"_s, u"cek=0"_s,
                                                      u"kasabakiye=125"_s, u"kasabakiye_devirsiz=-5"_s,
                                                      u"kasabakiye_GUNSONU=-5"_s, u"kasabakiye_tumu=295"_s};
    // Day 11 alone: only money out, so the day's results are not given.
    QTest::newRow("only expenses") << QDate(2026, 3, 11) << QDate(2026, 3, 11) << false
                                   << QStringList{u"nakitdevir=110"_s, u"cekdevir=60"_s, u"ToplamNakit=-15"_s,
                                                  u"kasabakiye=95"_s, u"kasabakiye_devirsiz=-45"_s,
                                                  u"kasabakiye_GUNSONU"_s, u"kasabakiye_tumu"_s};
    // Before every row, all sums are 0. In the 11 March case above, 10 March moves into the carry:
    // nakitdevir 70 + 40 = 110, cekdevir 60, kasabakiye 110 − 15 = 95, and kasabakiye_devirsiz −15
    // − 10 − 20 = −45.
    QTest::newRow("empty span") << QDate(2025, 1, 1) << QDate(2025, 1, 2) << false
                                << QStringList{u"devir=0"_s, u"ToplamNakit=0"_s, u"kasabakiye=0"_s,
                                               u"kasabakiye_GUNSONU"_s, u"kasabakiye_tumu"_s};
}

void TestCashReports::dailyVariables()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, termOnly);
    QFETCH(QStringList, expected);
    addDays();
    const CashFigures figures =
        CashReport::figures(dModulKres->tr, {u"1"_s, from, to, termOnly ? Oturum.termId : 0});
    for (const QString &entry : expected) {
        const QString name = entry.section(u'=', 0, 0);
        const std::optional<QVariant> value = figures.variable(name);
        // An entry without "=" asserts the variable is absent, not zero. Other entries compare as
        // doubles, so "70" matches 70.00.
        if (!entry.contains(u'=')) {
            QVERIFY2(!value, qPrintable(name));
            continue;
        }
        QVERIFY2(value, qPrintable(name));
        QCOMPARE(value->toDouble(), entry.section(u'=', 1).toDouble());
    }
}

void TestCashReports::dailyListsKeepEveryKindAndFollowTheTerm()
{
    addDays();
    const CashReportFilter all{u"1"_s, QDate(2026, 3, 10), QDate(2026, 3, 11), 0};
    const CashReportFilter termOne{u"1"_s, QDate(2026, 3, 10), QDate(2026, 3, 11), 1};
    // Kind 1 over every term lists the span's incomes in insert order: Nakit 40, Çek 60, Pos 500.
    // Kind 2 in term 1 lists its three expenses.
    const QStringList fields{u"ISLEMSEKLI"_s, u"ISLEMTUTARI"_s, u"ISLEMADI"_s};
    // The "Pos" collection is listed though no balance counts it.
    QCOMPARE(m_fx->rows(CashReport::movements(all, 1), fields),
             (QStringList{u"Nakit|40.00|Aidat"_s, u"Çek|60.00|Aidat"_s, u"Pos|500.00|Aidat"_s}));
    QCOMPARE(m_fx->rows(CashReport::movements(termOne, 2), fields),
             (QStringList{u"Nakit|15.00|Kırtasiye"_s, u"Diğer|10.00|Kırtasiye"_s, u"Banka|20.00|Kırtasiye"_s}));
    // Aidat is 40 + 60 + 500 = 600 over all terms, and 40 + 500 = 540 in term 1 because the Çek
    // row is term 2. Kırtasiye is 15 + 10 + 20 = 45.
    QCOMPARE(m_fx->rows(CashReport::typeSummary(all, 1), {u"GELIRADI"_s, u"TOPLAM"_s}), QStringList{u"Aidat|600.00"_s});
    QCOMPARE(m_fx->rows(CashReport::typeSummary(termOne, 1), {u"GELIRADI"_s, u"TOPLAM"_s}),
             QStringList{u"Aidat|540.00"_s});
    QCOMPARE(m_fx->rows(CashReport::typeSummary(all, 2), {u"GELIRADI"_s, u"TOPLAM"_s}),
             QStringList{u"Kırtasiye|45.00"_s});
    // Collections by the month their notes fall due; the term is the cash row's.
    const QStringList detail{u"AY"_s, u"AYISIMLI"_s, u"TOPLAMALINAN"_s};
    // The Çek collection pays the February note but is a term-2 cash row. So term 1 keeps only
    // January's 40.00, even though both notes are term 1.
    QCOMPARE(m_fx->rows(CashReport::paymentsByDueMonth(all), detail),
             (QStringList{u"1|Ocak|40.00"_s, u"2|Şubat|60.00"_s}));
    QCOMPARE(m_fx->rows(CashReport::paymentsByDueMonth(termOne), detail), QStringList{u"1|Ocak|40.00"_s});
}

void TestCashReports::oneSnapshotForTheWholeRun()
{
    addDays();
    const CashReportFilter span{u"1"_s, QDate(2026, 3, 10), QDate(2026, 3, 11), 0};
    ReportRun run;
    // The figures come from the run's own transaction, before the row below is added.
    const CashFigures figures = CashReport::figures(run.transaction(), span);
    // Another PC books in the middle of the run; the run's lists must agree with its figures.
    m_fx->addCash({.date = QDate(2026, 3, 10), .cents = 12300, .type = m_fx->incomeType});
    // The run's list still has the span's three incomes, not four.
    QVERIFY(run.open(u"rpGelir"_s, CashReport::movements(span, 1), nullptr));
    QCOMPARE(run.dataset(u"rpGelir"_s)->rowCount(), 3);
    // 2500 is the span's Nakit, 4000 − 1500 cents. Read again in the run it stays 2500, while
    // dModulKres->tr also sees the added 12300.
    QCOMPARE(figures.net[0], 2500);
    QCOMPARE(CashReport::figures(run.transaction(), span).net[0], 2500);
    QCOMPARE(CashReport::figures(dModulKres->tr, span).net[0], 2500 + 12300);
}

void TestCashReports::screenPrintsTheSummaryWithPaymentDetail()
{
    addDays();
    // Report templates load from the source tree's templates folder.
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    TfrmRaporGunlukKasa screen;
    screen.show();
    QCOMPARE(screen.edtTarih1->date(), QDate::currentDate());
    QVERIFY(!screen.chkOdemeDetayli->isEnabled());
    screen.edtTarih1->setDate(QDate(2026, 3, 10));
    screen.edtTarih2->setDate(QDate(2026, 3, 11));
    screen.chkAyrintiGizle->setChecked(true);
    screen.chkOdemeDetayli->setChecked(true);
    const QString summary = previewText(screen.btnListele);
    QVERIFY2(summary.contains(u"GÜNLÜK KASA RAPORU (ÖZET)"_s), qPrintable(summary));
    // The summary must show the span, the type totals 600,00 and 45,00, February from the payment
    // detail, and the balances 375,00, 320,00 and 95,00 from the "every term" row.
    for (const QString &text : {u"10.03.2026/11.03.2026"_s, u"Aidat"_s, u"600,00"_s, u"Kırtasiye"_s, u"45,00"_s,
                                u"Şubat"_s, u"375,00"_s, u"320,00"_s, u"95,00"_s})
        QVERIFY2(summary.contains(text), qPrintable(text + u" missing in:\n"_s + summary));

    // Unticking the summary unticks and disables the payment detail; the full list prints.
    screen.chkAyrintiGizle->setChecked(false);
    QVERIFY(!screen.chkOdemeDetayli->isChecked());
    QVERIFY(!screen.chkOdemeDetayli->isEnabled());
    const QString full = previewText(screen.btnListele);
    QVERIFY2(!full.contains(u"ÖZET"_s) && full.contains(u"GÜNLÜK KASA RAPORU"_s), qPrintable(full));
    // The full list includes the Pos row's 500,00 but, without payment detail, no "Ocak" month
    // line.
    QVERIFY2(full.contains(u"Pos"_s) && full.contains(u"500,00"_s) && !full.contains(u"Ocak"_s), qPrintable(full));
}

void TestCashReports::staffPaymentShowsInTheDailyReport()
{
    FinanceFixture &f = *m_fx;
    const int staff = f.insert(u"insert into personel (adisoyadi, subeno) values ('Ayşe Demir', '1')"_s);
    // A salary expense type, separate from the fixture's Kırtasiye.
    const int salary = f.insert(u"insert into gidertan (giderkodu, giderler) values ('120', 'Personel Maaşı')"_s);
    Transaction tr(&dModulKres->db);
    Dataset payment(&tr);
    // The payment is opened with a null key, started for the staff member, filled and saved. The
    // test expects an empty message back from save.
    StaffPayment::open(payment, QVariant());
    StaffPayment::start(payment, staff);
    payment.setValue(u"ISLEMSEKLI"_s, u"Nakit"_s);
    payment.setValue(u"ISLEM"_s, salary);
    payment.setValue(u"ISLEMTUTARI"_s, money(1250000));
    QVERIFY(StaffPayment::save(payment, u"Ayşe Demir"_s, u"Personel Maaşı"_s).message.isEmpty());

    const QDate today = QDate::currentDate();
    // The payment is booked today, so a one-day span of today sees it: 1250000 cents out of Nakit
    // gives net[0] = −1250000.
    const CashFigures figures = CashReport::figures(dModulKres->tr, {u"1"_s, today, today, 0});
    QCOMPARE(figures.net[0], -1250000);
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    TfrmRaporGunlukKasa screen;
    screen.show();
    const QString page = previewText(screen.btnListele);
    // The screen starts on today's dates, so listing straight away prints the payment as
    // "12.500,00".
    QVERIFY2(page.contains(u"Personel Maaşı"_s) && page.contains(u"12.500,00"_s), qPrintable(page));
}

void TestCashReports::monthlyContractReport()
{
    FinanceFixture &f = *m_fx;
    const int ali = f.addStudent(u"Ali"_s, u"Kaya"_s);
    const int can = f.addStudent(u"Can"_s, u"Demir"_s);
    const int ece = f.addStudent(u"Ece"_s, u"Su"_s);
    const int deniz = f.addStudent(u"Deniz"_s, u"Ak"_s);
    const int aliContract = f.addContract(ali, 200000);
    // Two notes in January: one paid over its due, one never paid (empty). Summing
    // per-note percentages would read 150 %; the month's share is 1500 / 2000.
    f.addNote({aliContract, ali, QDate(2026, 1, 5), 50000, 150000});
    // Paid amount NULL: never paid.
    f.addNote({aliContract, ali, QDate(2026, 1, 20), 150000, QVariant()});
    // By position: contract, student, due date, 700.00 due, 0 paid, term 1, cancelled 1.
    f.addNote({aliContract, ali, QDate(2026, 2, 5), 70000, 0, 1, 1});  // cancelled: left out
    const int canContract = f.addContract(can, 100000, f.secondTerm);
    f.addNote({canContract, can, QDate(2026, 1, 5), 100000, 25000, f.secondTerm});
    // Every note cancelled: still listed, with empty month and zero sums.
    const int eceContract = f.addContract(ece, 50000);
    f.addNote({eceContract, ece, QDate(2026, 3, 5), 50000, 0, 1, 1});
    // A free contract with a 0 total and no notes appears only in freeStudents, never in the month
    // rows.
    f.addContract(deniz, 0, 1, 1, QDate(2026, 1, 2));  // free

    const QStringList fields{u"YIL"_s, u"AY"_s, u"AYADI"_s, u"OGRENCIID"_s, u"TOPLAMALACAK"_s,
                             u"TOPLAMALINAN"_s, u"KALAN"_s, u"YUZDE"_s};
    const auto row = [](const QVariant &student, const QString &rest) { return student.toString() + rest; };
    // With term 0 there are three rows: Ece's first, with empty year and month, then January rows
    // for Ali and Can.
    QStringList all = f.rows(ContractMonths::months(u"1"_s, 0), fields);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(0), u"|||"_s + row(ece, u"|0.00|0.00|0.00|0.00"_s));
    // Ali's January is due 500 + 1500 = 2000 and paid 1500 + nothing = 1500. That leaves 500 and
    // gives 1500 / 2000 = 75 %. The cancelled February note adds nothing.
    QCOMPARE(all.at(1), u"2026|1|Ocak|"_s + row(ali, u"|2000.00|1500.00|500.00|75.00"_s));
    // Can's term-2 contract: 250 / 1000 = 25 %.
    QCOMPARE(all.at(2), u"2026|1|Ocak|"_s + row(can, u"|1000.00|250.00|750.00|25.00"_s));
    // Term 1 drops Can's row. Both lists are sorted because the order of the two rows is not
    // checked.
    QStringList current = f.rows(ContractMonths::months(u"1"_s, 1), {u"OGRENCIID"_s});
    current.sort();
    QStringList expected{QString::number(ali), QString::number(ece)};
    expected.sort();
    QCOMPARE(current, expected);
    QCOMPARE(f.rows(ContractMonths::freeStudents(u"1"_s), {u"SOZLESMETARIHI"_s, u"ADISOYADI"_s, u"UCRETSIZ"_s}),
             QStringList{u"2026-01-02|Deniz Ak|Ücretsiz Öğrenci"_s});

    TfrmRaporKasaAylik screen;
    screen.show();
    click(screen.btnListele);
    QCOMPARE(screen.tblUcretsiz()->rowCount(), 1);
    const QStringList captions = screen.pivot()->captions();
    // Columns are found by caption, so the check does not depend on the pivot's column order.
    const int students = int(captions.indexOf(u"Öğrenci Sayısı"_s));
    const int due = int(captions.indexOf(u"Toplam Alacak"_s));
    QVERIFY(students > 0 && due > 0);
    bool january = false;
    for (int r = 0; r < screen.pivot()->rowCount(); ++r) {
        if (screen.pivot()->text(r, 2) != u"Ocak"_s)
            continue;
        january = true;
        // January merges Ali and Can: two students and 2000 + 1000 due, printed "3.000,00".
        QCOMPARE(screen.pivot()->text(r, students), u"2"_s);
        QCOMPARE(screen.pivot()->text(r, due), u"3.000,00"_s);
    }
    QVERIFY(january);
    click(screen.btnBuDonem);
    // For the current term, only Ali's row and Ece's row remain.
    QCOMPARE(screen.tblAylik()->rowCount(), 2);
}

KURS_REGISTER_TEST(TestCashReports)
#include "TestCashReports.moc"
