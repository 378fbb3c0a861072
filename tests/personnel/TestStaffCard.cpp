// The staff card with its leave and payments, driven as a secretary drives it.
#include "StaffFixture.h"
#include "TestMain.h"
#include "cash/uKresKasa.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"
#include "personnel/uPersonel.h"
#include "personnel/uPersonelIzinEkle.h"
#include "personnel/uPersonelOdemeEkle.h"
#include "personnel/uRaporPersonelOdeme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QTabWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

// Every slot builds its own StaffFixture, so each test starts from fresh data with the expense
// type in place.
class TestStaffCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsByLeavingDateThenByStatus();
    void leaveAndPaymentWaitForTheSavedStaff();
    void leaveDaysAddUpWithHalfDays();
    void paymentIsAnExpenseOfTheCashBook();
    void paymentAmountMustBeAboveZero();
    void closingDiscardsTheCardsEdits();
    void staffWithPaymentsIsNotDeleted();
};

// Of the four branch "1" staff, the default list is expected to hold those without a leaving date
// (Ayşe, Can with no status, Deniz with status 1), btnTumu alone those of status 0 (Ayşe, and Ali
// whatever his date), and btnTumu with chkAyrilanlar all four; Ece of branch "2" never shows.
void TestStaffCard::listsByLeavingDateThenByStatus()
{
    StaffFixture f;
    f.addStaff(u"Ayşe Demir"_s);
    f.addStaff(u"Ali Kaya"_s, u"1"_s, 0, QDate(2025, 6, 30));  // a leaving date, still "Çalışıyor"
    f.addStaff(u"Can Öz"_s, u"1"_s, QVariant());               // no status chosen
    f.addStaff(u"Deniz Ak"_s, u"1"_s, 1);                       // "Ayrıldı"
    f.addStaff(u"Ece Su"_s, u"2"_s);                            // another branch
    TfrmPersonel card;
    card.show();
    // Names are sorted before comparing, so only which rows are listed is checked, not their
    // order.
    const auto names = [&card] {
        QStringList list;
        for (int row = 0; row < card.tblPersonel()->rowCount(); ++row)
            list << card.tblPersonel()->value(row, card.tblPersonel()->fieldIndex(u"ADISOYADI"_s)).toString();
        list.sort();
        return list;
    };
    QCOMPARE(names(), (QStringList{u"Ayşe Demir"_s, u"Can Öz"_s, u"Deniz Ak"_s}));
    QCOMPARE(card.grdPersonel()->footerText(u"ADISOYADI"_s), u"Personel Sayısı: 3"_s);
    click(card.btnTumu);
    QCOMPARE(names(), (QStringList{u"Ali Kaya"_s, u"Ayşe Demir"_s}));
    card.chkAyrilanlar->setChecked(true);
    click(card.btnTumu);
    QCOMPARE(names().size(), 4);
    // Searching "C" after listing all four leaves only Can Öz.
    typeText(card.edtAra, u"C"_s);
    click(card.btnAra);
    QCOMPARE(names(), QStringList{u"Can Öz"_s});
}

// For an unsaved new staff member, btnYeniIzin, btnYeniOdeme and switching to tsOdemeler are each
// refused with a message, three in all, and no form opens; once saved into branch "1", btnYeniIzin
// opens one.
void TestStaffCard::leaveAndPaymentWaitForTheSavedStaff()
{
    StaffFixture f;
    TfrmPersonel card;
    card.show();
    click(card.btnYeniPersonel);
    typeText(card.edtAdiSoyadi, u"Zeynep Arslan"_s);
    MessageRecorder messages;
    int opened = 0;
    // The hook only counts forms, so any form opened before the save would show as opened above 0.
    ModalHookScope hook([&opened](Form *) { ++opened; });
    click(card.btnYeniIzin);
    QCOMPARE(messages.last().text, u"Öncelikle Personeli Kaydetmelisiniz!"_s);
    QCOMPARE(messages.last().caption, u"Uyarı"_s);
    click(card.btnYeniOdeme);
    card.pcPersonel->setCurrentWidget(card.tsOdemeler);
    // The tab switch is undone: the card stays on tsBilgiler.
    QCOMPARE(card.pcPersonel->currentWidget(), card.tsBilgiler);
    QCOMPARE(messages.messages().size(), 3);
    QCOMPARE(opened, 0);
    QCOMPARE(f.count(u"select count(*) from personelizin"_s), 0);
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);

    click(card.btnKaydet);
    QCOMPARE(messages.last().text, u"Bilgiler Kaydedildi."_s);
    QCOMPARE(messages.last().caption, u"Onay"_s);
    QCOMPARE(f.scalar(u"select subeno from personel where adisoyadi = 'Zeynep Arslan'"_s).toString(), u"1"_s);
    click(card.btnYeniIzin);
    QCOMPARE(opened, 1);
}

// Two half days and a full day in March, a full day in April: the card counts
// 4 leaves of 3 days, the monthly report 2 days in March; the numbers, not
// texts, are stored.
void TestStaffCard::leaveDaysAddUpWithHalfDays()
{
    StaffFixture f;
    const int staff = f.addStaff(u"Ayşe Demir"_s);
    f.addLeave(staff, QDate(2026, 3, 2), u"0.5"_s);
    f.addLeave(staff, QDate(2026, 4, 6), u"1"_s);
    TfrmPersonel card;
    card.show();
    QVERIFY(card.tblPersonel()->locateKey(staff));
    card.pcPersonel->setCurrentWidget(card.tsIzinler);
    // Opens the leave form through btnYeniIzin and fills it in the hook: type "Hastalık", the date
    // typed as dd.MM.yyyy after clearing, and the radio button whose text equals dayKind, clicked
    // inside its area at (5, 5).
    const auto addLeave = [&card](const QString &date, const QString &dayKind) {
        ModalHookScope hook([&](Form *form) {
            auto *leave = qobject_cast<TfrmPersonelIzinEkle *>(form);
            QVERIFY(leave);
            choose(leave->cmbIzinTuru, u"Hastalık"_s);
            leave->edtTarih->clear();
            typeText(leave->edtTarih, date);
            for (QRadioButton *button : leave->rgGunTuru->findChildren<QRadioButton *>())
                if (button->text() == dayKind)
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
            click(leave->btnKaydet);
        });
        click(card.btnYeniIzin);
    };
    addLeave(u"03.03.2026"_s, u"Yarım Gün"_s);
    addLeave(u"04.03.2026"_s, u"Tam Gün"_s);
    // Four leaves, 0.5 and 1 from the fixture plus the half and full day added here: 0.5 + 1 + 0.5
    // + 1 gives 3,0.
    QCOMPARE(card.grdIzin()->footerText(u"IZINTURU"_s), u"İzin Sayısı 4"_s);
    QCOMPARE(card.grdIzin()->footerText(u"GUNTURU"_s), u"3,0 Gün"_s);
    // The March rows are 02.03 (0.5), 03.03 (0.5) and 04.03 (1), summing 2.00; only numeric
    // storage lets the SQL sum them.
    QCOMPARE(f.scalar(u"select sum(gunturu) from personelizin where tarih < '2026-04-01'"_s).value<Decimal>(),
             Decimal::fromCents(200));

    // Deleting the current leave asks its own question and commits at once.
    MessageRecorder messages;
    messages.answerYes();
    click(card.btnIzinSil);
    QCOMPARE(messages.last().text, u"Seçili İzni Silmek İstiyor musunuz?"_s);
    // One of the four leaves is gone, leaving 3.
    QCOMPARE(f.count(u"select count(*) from personelizin"_s), 3);
}

// With full rights, a payment entered for Ayşe is expected as a branch "1", term 1 cash-book row
// of type 2 with alacak set and borc zero, referencing her, listed in today's cash book next to
// Ali's, and changed in place by btnOdemeDuzenle.
void TestStaffCard::paymentIsAnExpenseOfTheCashBook()
{
    StaffFixture f;
    f.loginAs(true);
    const int staff = f.addStaff(u"Ayşe Demir"_s);
    const int other = f.addStaff(u"Ali Kaya"_s);
    // Ali's payment of today, 500.00, must not show on Ayşe's card but must show in the cash book.
    f.addPayment(other, QDate::currentDate(), 50000);
    TfrmPersonel card;
    card.show();
    QVERIFY(card.tblPersonel()->locateKey(staff));
    card.pcPersonel->setCurrentWidget(card.tsOdemeler);
    ModalHookScope hook([&f](Form *form) {
        auto *entry = qobject_cast<TfrmPersonelOdemeEkle *>(form);
        QVERIFY(entry);
        QCOMPARE(entry->lblPersonel->text(), u"Ayşe Demir"_s);
        choose(entry->editors().how, u"Banka"_s);
        pick(entry->editors().type, f.salaryType);
        // "32.500" is read with the dot as a thousands separator: the stored amount is 3250000
        // cents, 32.500,00 in the footer.
        typeText(entry->editors().amount, u"32.500"_s);
        click(entry->btnKaydet);
    });
    click(card.btnYeniOdeme);
    QCOMPARE(card.tblPersonelOdeme()->rowCount(), 1);  // this staff member's only
    QCOMPARE(card.grdOdeme()->footerText(u"ISLEMTUTARI"_s), u"32.500,00"_s);
    // Column 1 of the payment grid shows the expense type's name rather than its id.
    QCOMPARE(card.grdOdeme()->view()->model()->index(0, 1).data().toString(), u"Personel Maaşı"_s);

    const int id = card.tblPersonelOdeme()->value(u"ID"_s).toInt();
    const auto stored = [&](const QString &column) {
        return f.scalar(u"select %1 from kasa where id = :p0"_s.arg(column), {id});
    };
    QCOMPARE(stored(u"islemturu"_s).toInt(), 2);
    QCOMPARE(stored(u"alacak"_s).value<Decimal>(), Decimal::fromCents(3250000));
    QCOMPARE(stored(u"borc"_s).value<Decimal>(), Decimal());
    QCOMPARE(stored(u"referansturu"_s).toString(), u"Personel Ödemesi"_s);
    QCOMPARE(stored(u"referansid"_s).toInt(), staff);
    // aciklama joins the expense name and the staff name in parentheses.
    QCOMPARE(stored(u"aciklama"_s).toString(), u"Personel Maaşı(Ayşe Demir)"_s);
    QCOMPARE(stored(u"subeno"_s).toString(), u"1"_s);
    QCOMPARE(stored(u"donemid"_s).toInt(), 1);
    QVERIFY(stored(u"ogrenciid"_s).isNull());

    // The day's cash book lists it among the branch's expenses.
    {
        MessageRecorder shown;
        TfrmKasa cashBook(QDate::currentDate(), QDate::currentDate());
        cashBook.show();
        // No message may appear when the cash book opens; any shown are printed on failure.
        QVERIFY2(shown.isEmpty(), qPrintable(shown.texts().join(u'\n')));
        // Two rows: Ali's payment and the new one, both dated today.
        QCOMPARE(cashBook.grid()->rowCount(), 2);
        QVERIFY(dModulKres->tblKasa.locateKey(id));
        QCOMPARE(dModulKres->tblKasa.value(u"ISLEMADI"_s).toString(), u"Personel Maaşı"_s);
    }

    // "Düzenle" changes the same row; the note typed stays.
    MessageRecorder messages;
    ModalHookScope edit([](Form *form) {
        auto *entry = qobject_cast<TfrmPersonelOdemeEkle *>(form);
        entry->editors().amount->clear();
        typeText(entry->editors().amount, u"30000"_s);
        click(entry->btnKaydet);
    });
    click(card.btnOdemeDuzenle);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.texts().join(u'\n')));
    // "30000" becomes 3000000 cents, and the count staying at 2 shows the same row was changed
    // rather than a new one added.
    QCOMPARE(stored(u"alacak"_s).value<Decimal>(), Decimal::fromCents(3000000));
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 2);
}

void TestStaffCard::paymentAmountMustBeAboveZero()
{
    StaffFixture f;
    const int staff = f.addStaff(u"Ayşe Demir"_s);
    // The entry is built straight from a StaffPaymentOpener for the staff member, without the
    // card.
    TfrmPersonelOdemeEkle entry(StaffPaymentOpener{staff, u"Ayşe Demir"_s, {}});
    entry.show();
    choose(entry.editors().how, u"Nakit"_s);
    pick(entry.editors().type, f.salaryType);
    // A negative amount is refused with a message, the entry stays open and no kasa row is
    // written.
    typeText(entry.editors().amount, u"-100"_s);
    MessageRecorder messages;
    click(entry.btnKaydet);
    QCOMPARE(messages.last().text, u"İşlem tutarı sıfırdan büyük olmalıdır!"_s);
    QVERIFY(entry.isVisible());
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
}

// The card's edits are stored by "Kaydet" alone, even when the leave form
// committed the card's transaction meanwhile.
void TestStaffCard::closingDiscardsTheCardsEdits()
{
    StaffFixture f;
    const int staff = f.addStaff(u"Ayşe Demir"_s);
    {
        // The name is changed, a leave is saved through its form, then btnYeniPersonel and
        // btnKapat are clicked; once the card is destroyed the leave is in the database but
        // neither the new name nor a new staff row is.
        TfrmPersonel card;
        card.show();
        QVERIFY(card.tblPersonel()->locateKey(staff));
        card.edtAdiSoyadi->clear();
        typeText(card.edtAdiSoyadi, u"Ayşe Yıldız"_s);
        ModalHookScope hook([](Form *form) { click(qobject_cast<TfrmPersonelIzinEkle *>(form)->btnKaydet); });
        click(card.btnYeniIzin);
        click(card.btnYeniPersonel);
        click(card.btnKapat);
    }
    QCOMPARE(f.count(u"select count(*) from personelizin where personelid = :p0"_s, {staff}), 1);
    QCOMPARE(f.scalar(u"select adisoyadi from personel where id = :p0"_s, {staff}).toString(), u"Ayşe Demir"_s);
    QCOMPARE(f.count(u"select count(*) from personel"_s), 1);
}

void TestStaffCard::staffWithPaymentsIsNotDeleted()
{
    StaffFixture f;
    // Ayşe has a payment and is kept even with "Yes" set, the info message pointing at her cash
    // rows; Ali has only a leave and is deleted, leaving one row in the list.
    const int paid = f.addStaff(u"Ayşe Demir"_s);
    const int unpaid = f.addStaff(u"Ali Kaya"_s);
    f.addPayment(paid, QDate(2026, 1, 5), 100000);
    f.addLeave(unpaid, QDate(2026, 1, 6), u"1"_s);
    TfrmPersonel card;
    card.show();
    MessageRecorder messages;
    QVERIFY(card.tblPersonel()->locateKey(paid));
    messages.answerYes();
    click(card.btnSil);
    QCOMPARE(messages.last().text, u"Personelin Kasa Hareketleri Bulunmakta!\nÖncelikle Onları Silmelisiniz."_s);
    QCOMPARE(messages.last().caption, u"Bilgi"_s);
    QCOMPARE(f.count(u"select count(*) from personel where id = :p0"_s, {paid}), 1);

    QVERIFY(card.tblPersonel()->locateKey(unpaid));
    messages.answerYes();
    click(card.btnSil);
    QCOMPARE(f.count(u"select count(*) from personel where id = :p0"_s, {unpaid}), 0);
    // Ali's leave goes with him: no personelizin row remains.
    QCOMPARE(f.count(u"select count(*) from personelizin"_s), 0);
    QCOMPARE(card.tblPersonel()->rowCount(), 1);
}

KURS_REGISTER_TEST(TestStaffCard)
#include "TestStaffCard.moc"
