// The staff payment and leave reports and the job applications.
#include "StaffFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "cash/CashLedger.h"
#include "cash/CashPeriod.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/RadioGroup.h"
#include "personnel/uInsanKaynaklari.h"
#include "personnel/uInsanKaynaklariEkle.h"
#include "personnel/uRaporPersonelIzin.h"
#include "personnel/uRaporPersonelOdeme.h"
#include "session/Oturum.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QList<QDate> listedDates(Dataset *list)
{
    QList<QDate> dates;
    for (int row = 0; row < list->rowCount(); ++row)
        dates << list->value(row, list->fieldIndex(u"ISLEMTARIHI"_s)).toDate();
    return dates;
}

} // namespace

class TestStaffReports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paymentPeriods_data();
    void paymentPeriods();
    void paymentFiltersAndCashBookDelete();
    void monthlyLeaveSumsHalfDays();
    void leaveOfOtherBranchesNeedsFullRights();
    void applicationClosedUnsavedLeavesNothing();
    void templatesPrintTheListedRows();
};

// The week around today runs Monday to Sunday across the turn of the year.
void TestStaffReports::paymentPeriods_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QList<QDate>>("listed");
    // 28.12.2025 and 04.01.2026 are Sundays, 29.12.2025 and 05.01.2026 Mondays, so the week from
    // Monday 29.12 to Sunday 04.01 holds exactly days[1] and days[2]; paymentPeriods inserts the
    // same six dates, so both lists must stay in step.
    const QList<QDate> days = {QDate(2025, 12, 28), QDate(2025, 12, 29), QDate(2026, 1, 4), QDate(2026, 1, 5),
                               QDate(2026, 3, 31), QDate(2026, 4, 1)};
    QTest::newRow("week, Wednesday 31.12") << QDate(2025, 12, 31) << u"week"_s << QList<QDate>{days[1], days[2]};
    QTest::newRow("week, Sunday 04.01") << QDate(2026, 1, 4) << u"week"_s << QList<QDate>{days[1], days[2]};
    QTest::newRow("week, Monday 29.12") << QDate(2025, 12, 29) << u"week"_s << QList<QDate>{days[1], days[2]};
    // The year for 15.03.2026 expects 04.01, 05.01 and 31.03: nothing of 2025, and 31.03 though it
    // is after the 15th, but not 01.04.
    QTest::newRow("year in March") << QDate(2026, 3, 15) << u"year"_s << QList<QDate>{days[2], days[3], days[4]};
    // The month of 20.01.2026 holds 04.01 and 05.01.
    QTest::newRow("month") << QDate(2026, 1, 20) << u"month"_s << QList<QDate>{days[2], days[3]};
}

void TestStaffReports::paymentPeriods()
{
    QFETCH(QDate, today);
    QFETCH(QString, period);
    QFETCH(QList<QDate>, listed);
    StaffFixture f;
    const int staff = f.addStaff(u"Ayşe Demir"_s);
    for (const QDate &day : {QDate(2025, 12, 28), QDate(2025, 12, 29), QDate(2026, 1, 4), QDate(2026, 1, 5),
                             QDate(2026, 3, 31), QDate(2026, 4, 1)})
        f.addPayment(staff, day, 10000);
    // This branch "2" payment falls on 04.01, inside the week, month and year cases, so a period
    // that listed it would fail.
    f.addPayment(staff, QDate(2026, 1, 4), 10000, u"2"_s);  // another branch
    TfrmRaporPersonelOdeme report;
    report.show();
    // 6 of the 7 payments: the branch "2" one is left out.
    QCOMPARE(report.tblRapor()->rowCount(), 6);  // "Sorgula" with nothing filled
    // The period string picks the CashPeriod factory; anything but week or month means yearToDate.
    report.listPeriod(period == u"week"_s    ? CashPeriod::week(today)
                      : period == u"month"_s ? CashPeriod::month(today)
                                             : CashPeriod::yearToDate(today));
    QCOMPARE(listedDates(report.tblRapor()), listed);
}

void TestStaffReports::paymentFiltersAndCashBookDelete()
{
    StaffFixture f;
    const int ayse = f.addStaff(u"Ayşe Demir"_s);
    const int ali = f.addStaff(u"Ali Kaya"_s);
    // Ayşe's 30.000,00 and Ali's 25.000,00 give 55.000,00; Ali's row is then moved to term 7, so
    // chkDonem leaves only Ayşe's.
    const int first = f.addPayment(ayse, QDate(2026, 2, 5), 3000000);
    f.addPayment(ali, QDate(2026, 2, 5), 2500000);
    f.sql(u"update kasa set donemid = 7 where referansid = :p0"_s, {ali});
    TfrmRaporPersonelOdeme report;
    report.show();
    QCOMPARE(report.grid()->footerText(u"ISLEMTUTARI"_s), u"55.000,00"_s);
    QCOMPARE(report.tblRapor()->value(u"ISLEMADI"_s).toString(), u"Personel Maaşı"_s);
    pick(report.cmbPersonel, ayse);
    click(report.btnSorgula);
    QCOMPARE(report.tblRapor()->rowCount(), 1);
    QCOMPARE(report.tblRapor()->value(u"PERSONEL"_s).toString(), u"Ayşe Demir"_s);
    // Clearing the key removes the staff filter before the term filter is tried.
    report.cmbPersonel->setKey(QVariant());
    report.chkDonem->setChecked(true);
    click(report.btnSorgula);
    QCOMPARE(report.tblRapor()->rowCount(), 1);  // Ali's payment is of another term

    // Deleted in the cash book, the payment leaves the report.
    Transaction tr(&dModulKres->db);
    // The row is deleted through CashLedger inside a unit of work on the module's database, not
    // through the report.
    unitOfWork(tr, [&] { CashLedger::deleteRow(tr, first); });
    // chkDonem is unchecked so Ali's term-7 payment counts again; with Ayşe's deleted only
    // 25.000,00 remains.
    report.chkDonem->setChecked(false);
    click(report.btnSorgula);
    QCOMPARE(report.grid()->footerText(u"ISLEMTUTARI"_s), u"25.000,00"_s);
}

void TestStaffReports::monthlyLeaveSumsHalfDays()
{
    StaffFixture f;
    // Half days on 02.03 and 09.03 and a full day on 01.04: the monthly view (value 1) gives March
    // 2026 1.00 and April 1.00, and the list view (value 0) from 05.03 gives the leaves of 09.03
    // and 01.04.
    f.loginAs(false);
    const int ayse = f.addStaff(u"Ayşe Demir"_s);
    f.addLeave(ayse, QDate(2026, 3, 2), u"0.5"_s);
    f.addLeave(ayse, QDate(2026, 3, 9), u"0.5"_s);
    f.addLeave(ayse, QDate(2026, 4, 1), u"1"_s);
    TfrmRaporPersonelIzin report;
    report.show();
    report.rgRaporTuru->setValue(1);
    report.list();
    Dataset *rows = report.tblRapor();
    QCOMPARE(rows->rowCount(), 2);
    QCOMPARE(rows->value(0, rows->fieldIndex(u"AY"_s)).toInt(), 3);
    QCOMPARE(rows->value(0, rows->fieldIndex(u"YIL"_s)).toInt(), 2026);
    QCOMPARE(rows->value(0, rows->fieldIndex(u"IZIN"_s)).value<Decimal>(), Decimal::fromCents(100));
    QCOMPARE(rows->value(1, rows->fieldIndex(u"IZIN"_s)).value<Decimal>(), Decimal::fromCents(100));

    report.rgRaporTuru->setValue(0);
    report.edtBaslangic->setDate(QDate(2026, 3, 5));
    report.list();
    QCOMPARE(rows->rowCount(), 2);  // the list from 05.03
    QCOMPARE(rows->value(u"ADISOYADI"_s).toString(), u"Ayşe Demir"_s);
}

void TestStaffReports::leaveOfOtherBranchesNeedsFullRights()
{
    // Each pass builds a new fixture; without full rights cmbSube is hidden and only branch "1"'s
    // leave is listed, with them both branches' leaves are.
    for (const bool fullRights : {false, true}) {
        StaffFixture f;
        f.loginAs(fullRights);
        f.addLeave(f.addStaff(u"Ayşe Demir"_s), QDate(2026, 3, 2), u"1"_s);
        f.addLeave(f.addStaff(u"Ece Su"_s, u"2"_s), QDate(2026, 3, 2), u"1"_s);
        TfrmRaporPersonelIzin report;
        report.show();
        QCOMPARE(report.cmbSube->isVisible(), fullRights);
        report.list();  // "Şube" left empty
        QCOMPARE(report.tblRapor()->rowCount(), fullRights ? 2 : 1);
    }
}

void TestStaffReports::applicationClosedUnsavedLeavesNothing()
{
    StaffFixture f;
    f.sql(u"insert into insankaynaklari (adi, soyadi, kayittarihi) values ('Eski', 'Başvuru', '2025-05-01')"_s);
    f.sql(u"insert into insankaynaklari (adi, soyadi, kayittarihi) values ('Yeni', 'Başvuru', '2026-02-01')"_s);
    f.sql(u"insert into insankaynaklari (adi, soyadi, kayittarihi) values ('Orta', 'Başvuru', '2025-09-01')"_s);
    TfrmInsanKaynaklari list;
    list.show();
    click(list.btnSorgula);
    // Rows come back ordered by kayittarihi: Eski (2025-05) first, Orta (2025-09), Yeni (2026-02)
    // last.
    QCOMPARE(list.tblBasvuru()->value(0, list.tblBasvuru()->fieldIndex(u"ADI"_s)).toString(), u"Eski"_s);
    QCOMPARE(list.tblBasvuru()->value(2, list.tblBasvuru()->fieldIndex(u"ADI"_s)).toString(), u"Yeni"_s);

    // The hook types a name and closes with btnKapat, both for a new record and for btnIncele on
    // an existing one; neither may change the table.
    ModalHookScope closeUnsaved([](Form *form) {
        typeText(form->findChild<QLineEdit *>(u"edtAdi"_s), u"Selin"_s);
        click(qobject_cast<TfrmInsanKaynaklariEkle *>(form)->btnKapat);
    });
    click(list.btnYeniKayit);
    click(list.btnIncele);
    QCOMPARE(f.count(u"select count(*) from insankaynaklari"_s), 3);
    QCOMPARE(f.count(u"select count(*) from insankaynaklari where adi containing 'Selin'"_s), 0);
    QCOMPARE(list.tblBasvuru()->rowCount(), 3);

    ModalHookScope save([](Form *form) {
        typeText(form->findChild<QLineEdit *>(u"edtAdi"_s), u"Selin"_s);
        click(qobject_cast<TfrmInsanKaynaklariEkle *>(form)->btnKaydet);
    });
    click(list.btnYeniKayit);
    // No date is typed, yet kayittarihi is expected to be today.
    QCOMPARE(f.scalar(u"select kayittarihi from insankaynaklari where adi = 'Selin'"_s).toDate(),
             QDate::currentDate());
}

void TestStaffReports::templatesPrintTheListedRows()
{
    StaffFixture f;
    f.loginAs(false);
    // designFolder points to the source tree's templates so the printed reports are laid out from
    // them.
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    const int ayse = f.addStaff(u"Ayşe Demir"_s);
    // Payments of 30.000,50 and 10.000,00 sum to 40.000,50; the leaves 0.5 + 0.5 + 1 give 2,0 both
    // in the list and for March in the monthly view.
    f.addPayment(ayse, QDate(2026, 2, 5), 3000050);
    f.addPayment(ayse, QDate(2026, 3, 5), 1000000);
    f.addLeave(ayse, QDate(2026, 3, 2), u"0.5"_s);
    f.addLeave(ayse, QDate(2026, 3, 9), u"0.5"_s);
    f.addLeave(ayse, QDate(2026, 3, 10), u"1"_s);

    TfrmRaporPersonelOdeme payments;
    payments.show();
    const QString paid = printed(payments.btnYazdir);
    QVERIFY2(paid.contains(u"PERSONEL ÖDEME RAPORU"_s), qPrintable(paid));
    QVERIFY(paid.contains(u"Ayşe Demir"_s));
    QVERIFY(paid.contains(u"05.02.2026"_s));
    QVERIFY(paid.contains(u"40.000,50"_s));  // the sum

    TfrmRaporPersonelIzin leave;
    leave.show();
    const QString listed = printed(leave.btnListele);
    QVERIFY2(listed.contains(u"10.03.2026"_s), qPrintable(listed));
    QVERIFY(listed.contains(u"2,0"_s));  // days in all
    leave.rgRaporTuru->setValue(1);
    const QString monthly = printed(leave.btnListele);
    QVERIFY2(monthly.contains(u"PERSONEL AYLIK İZİN RAPORU"_s), qPrintable(monthly));
    QVERIFY(monthly.contains(u"2,0"_s));
}

KURS_REGISTER_TEST(TestStaffReports)
#include "TestStaffReports.moc"
