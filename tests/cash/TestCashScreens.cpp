// The cash book, its entry dialog, the card instalments and the bank screens,
// driven as a secretary drives them.
#include "CashFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "cash/CashLedger.h"
#include "cash/uBankaHarEkle.h"
#include "cash/uBankaHareketleri.h"
#include "cash/uKkartTaksit.h"
#include "cash/uKresKasa.h"
#include "cash/uKresKasaGir.h"
#include "data/uDmodulKres.h"
#include "platform/db/Decimal.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/RadioGroup.h"
#include "session/Oturum.h"
#include "UserActions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Joins the text of every page of the preview's report, one page per line, so a check with
// contains searches the whole printout and not only its first page.
QString previewText(const ReportPreview &preview)
{
    QStringList texts;
    for (int page = 0; page < preview.report().pageCount(); ++page)
        texts << preview.report().texts(page);
    return texts.join(u'\n');
}

// Scans the menu's actions for one whose visible text matches exactly and returns nullptr when
// none does.
QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Amounts are given in cents to stay exact: money(125050) is the 1.250,50 that the grid and the
// receipt print.
Decimal money(qint64 cents)
{
    return Decimal::fromCents(cents);
}

} // namespace

// Each private slot is one test run by QtTest; a slot ending in _data supplies rows for the slot
// of the same name, which reads them with QFETCH. Every test builds its own CashFixture and logs
// in before opening a screen.
class TestCashScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listOpensOnBranchAndPeriod();
    void addedRowJoinsTheListInPlace();
    void amountMustBeAboveZero_data();
    void amountMustBeAboveZero();
    void deleteIsOneCommit();
    void downPaymentIsDeletedOnTheContract();
    void activityPaymentIsOneCommit();
    void reviewLocksWhatTiesTheRow();
    void backDatedEntryIsRefused();
    void receiptPrintsTheCurrentRow_data();
    void receiptPrintsTheCurrentRow();
    void rowGoesToTheBankOnce();
    void cardPaymentMakesItsInstalments();
    void bankListTotalsAndLinks();
    void bankEntryLeftUnsavedLeavesNothing();
    void rightsGateTheScreen();

private:
    // A cash row of branch "1" unless given; returns its id.
    static int addCash(CashFixture &f, const QDate &date, int kind, qint64 cents, const QString &reference,
                       const QVariant &referenceId = {}, const QString &branch = u"1"_s,
                       const QString &student = u"Ayşe Yılmaz"_s);
};

// Writes the row straight into kasa, bypassing the screens, with islem 2, cash payment, document
// number M-7 and period 1 fixed; bankListTotalsAndLinks later reads that M-7 back through the bank
// list's KASA column. The amount is bound as a Decimal, so the stored figure is exact.
int TestCashScreens::addCash(CashFixture &f, const QDate &date, int kind, qint64 cents, const QString &reference,
                             const QVariant &referenceId, const QString &branch, const QString &student)
{
    return f.insert(u"insert into kasa (subeno, islemtarihi, islemturu, islem, islemsekli, islemtutari, referansturu,"
                    " referansid, ogrenciadi, belgeno, donemid) values (:p0, :p1, :p2, 2, 'Nakit', :p3, :p4, :p5, :p6,"
                    " 'M-7', 1)"_s,
                    {branch, date, kind, QVariant::fromValue(money(cents)), reference, referenceId, student});
}

// Five rows: three of branch 1 on the day, one of branch 2 on the day and one of branch 1 the day
// before. The screen opened on the day lists only the three, so the amount footer is 3 × 0,10 =
// 0,30 and the count footer reads 3.
void TestCashScreens::listOpensOnBranchAndPeriod()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const QDate day(2026, 12, 10);
    for (int i = 0; i < 3; ++i)
        addCash(f, day, 1, 10, u"Kasa Tahsilat"_s);  // 0,10 three times
    // The branch 2 row stays out of every list below, and the day-before row only comes in once
    // the start date is cleared.
    addCash(f, day, 1, 5000, u"Kasa Tahsilat"_s, {}, u"2"_s);
    addCash(f, day.addDays(-1), 1, 7000, u"Kasa Tahsilat"_s);

    TfrmKasa screen(day, day);
    screen.show();
    QCOMPARE(screen.grid()->rowCount(), 3);
    QCOMPARE(screen.grid()->footerText(u"ISLEMTUTARI"_s), u"0,30"_s);
    QCOMPARE(screen.grid()->footerText(u"ISLEMADI"_s), u"Sayısı : 3"_s);

    // With the start date empty and the end date still the day, the query takes the branch's rows
    // up to that day: the three plus the previous day's row.
    screen.edtTarih1->setDate(QDate());
    click(screen.btnSorgula);
    QCOMPARE(screen.grid()->rowCount(), 4);  // the branch's rows up to that day
    // "Tümü" empties the end date as well; the count stays 4 because no branch 1 row lies after
    // the day.
    click(screen.btnTumu);
    QVERIFY(!screen.edtTarih2->date().isValid());
    QCOMPARE(screen.grid()->rowCount(), 4);
}

// A row saved through the entry dialog with today's date is added to the open list without
// reopening it; a row dated outside the listed day makes the screen reopen the list from the
// database.
void TestCashScreens::addedRowJoinsTheListInPlace()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const QDate today = QDate::currentDate();
    addCash(f, today, 1, 2500, u"Kasa Tahsilat"_s);
    TfrmKasa screen(today, today);
    screen.show();
    // The spy counts reopenings of the shared cash list from here on, after show() has already
    // opened it once.
    QSignalSpy reopened(&dModulKres->tblKasa, &Dataset::afterOpen);

    // ModalHookScope runs this lambda on the form that the next click opens modally; here it fills
    // in a cash collection of 1.250,50 with a name and saves it.
    ModalHookScope hook([](Form *form) {
        auto *entry = qobject_cast<TfrmKasaGir *>(form);
        QVERIFY(entry);
        choose(entry->cmbIslemSekli, u"Nakit"_s);
        pick(entry->cmbIslem, 2);
        // Typed in the Turkish format, dot for thousands and comma for decimals, so the editor
        // holds 125050 cents.
        typeText(entry->edtIslemTutari, u"1.250,50"_s);
        typeText(entry->edtOgrenciAdi, u"Çağrı Öztürk"_s);
        click(entry->btnKaydet);
    });
    click(screen.btnTahsilatEkle);

    QCOMPARE(reopened.count(), 0);  // the new row joined the open list
    QCOMPARE(screen.grid()->rowCount(), 2);
    // 25,00 from the seeded row plus the new 1.250,50 gives 1.275,50.
    QCOMPARE(screen.grid()->footerText(u"ISLEMTUTARI"_s), u"1.275,50"_s);
    Dataset &list = dModulKres->tblKasa;
    QCOMPARE(list.value(u"ISLEMADI"_s).toString(), u"Sözleşme Senet Tahsilatı"_s);
    const int id = list.value(u"ID"_s).toInt();
    // The typed name lands in aciklama, the row is a plain "Kasa Tahsilat", and borc carries the
    // full amount of the collection.
    QCOMPARE(f.scalar(u"select aciklama from kasa where id = :p0"_s, {id}).toString(), u"Çağrı Öztürk"_s);
    QCOMPARE(f.scalar(u"select referansturu from kasa where id = :p0"_s, {id}).toString(), u"Kasa Tahsilat"_s);
    QCOMPARE(f.scalar(u"select borc from kasa where id = :p0"_s, {id}).value<Decimal>(), money(125050));
    QCOMPARE(f.scalar(u"select kaydialan from kasa where id = :p0"_s, {id}).toString(), u"kasiyer"_s);

    // Dated outside the listed day, a saved row sends the list back to the database.
    ModalHookScope again([](Form *form) {
        auto *entry = qobject_cast<TfrmKasaGir *>(form);
        choose(entry->cmbIslemSekli, u"Banka"_s);
        pick(entry->cmbIslem, 2);
        typeText(entry->edtIslemTutari, u"99"_s);
        // The date editor is cleared first, so the typed date is the only text in it.
        entry->edtIslemTarihi->clear();
        typeText(entry->edtIslemTarihi, QDate::currentDate().addDays(-3).toString(u"dd.MM.yyyy"_s));
        click(entry->btnKaydet);
    });
    click(screen.btnTahsilatEkle);
    // One reopen, yet the grid still shows two rows: the new row lies three days back, outside the
    // listed day, while the table holds all three.
    QCOMPARE(reopened.count(), 1);
    QCOMPARE(screen.grid()->rowCount(), 2);
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 3);
}

// A zero amount and a negative amount are refused with different messages.
void TestCashScreens::amountMustBeAboveZero_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("0") << u"0"_s << u"İşlem tutarını girmediniz!"_s;
    QTest::newRow("negative") << u"-50"_s << u"İşlem tutarı sıfırdan büyük olmalıdır!"_s;
}

// A payment ("Ödeme Ekle") of an expense type with a refused amount: the dialog stays open with
// the focus back on the amount, the message appears under the "Bilgi" caption, and nothing reaches
// the database.
void TestCashScreens::amountMustBeAboveZero()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CashFixture f;
    f.loginWith(1, 1, 1);
    // The fixture's expense type id, picked in the operation combo below.
    const int expense = f.expenseType();
    TfrmKasa screen(QDate::currentDate(), QDate::currentDate());
    screen.show();
    MessageRecorder messages;
    bool stayedOpen = false;
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmKasaGir *>(form);
        choose(entry->cmbIslemSekli, u"Nakit"_s);
        pick(entry->cmbIslem, expense);
        typeText(entry->edtIslemTutari, typed);
        click(entry->btnKaydet);
        // Read while the hook still runs inside the modal dialog, right after the refused save.
        stayedOpen = entry->isVisible();
        QCOMPARE(entry->focusWidget(), entry->edtIslemTutari);
    });
    click(screen.btnOdemeEkle);
    QVERIFY(stayedOpen);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().caption, u"Bilgi"_s);
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(screen.grid()->rowCount(), 0);  // closing dropped the unsaved row
}

// "Sil" of a collection: the row, the note's payment and the bank movement are
// one commit; a failure on the way changes none of them.
void TestCashScreens::deleteIsOneCommit()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const QDate day(2026, 12, 10);
    // A note of 100,00 paid in full by two collections, 60,00 five days before the day and 40,00
    // on it; only the second is listed on the day, and only it is tied to a bank movement.
    const int note = f.addNote(10000);
    int first = 0;
    int second = 0;
    // Both payNote calls run inside one unitOfWork on the fixture's transaction, and each returns
    // its new cash row id.
    unitOfWork(f.tr, [&] {
        first = CashLedger::payNote(f.tr, f.collection(6000, day.addDays(-5)), note);
        second = CashLedger::payNote(f.tr, f.collection(4000, day), note);
    });
    // The bank table holds 40 for the 4000-cent collection and is linked to it by kasaid.
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 40, 1, '1')"_s, {second});
    // With a trigger raising this exception before any delete on bankahareket, deleting the second
    // collection fails at its bank movement; the checks below show that the cash row and the
    // note's payment were kept as well.
    f.sql(u"create exception e_banka_kapali 'Banka hareketleri kilitli'"_s);
    f.sql(u"create trigger bankahareket_kilit for bankahareket before delete as begin exception e_banka_kapali; end"_s);

    TfrmKasa screen(day, day);
    screen.show();
    // locateKey makes the second collection the current row, which "Sil" acts on.
    QVERIFY(dModulKres->tblKasa.locateKey(second));
    {
        MessageRecorder messages;
        // answerYes accepts the confirmation, so the delete goes ahead until the database refuses
        // it.
        messages.answerYes();
        click(screen.btnSil);
        QCOMPARE(messages.texts().first(), u"Silme İşlemini Onaylıyor musunuz?"_s);
        QCOMPARE(messages.messages().size(), 2);  // the database's refusal, shown once
    }
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0"_s, {second}), 1);
    // The note still shows 100,00 paid, and the bank movement is still there.
    QCOMPARE(f.paidCents(note), qint64(10000));
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 1);
    QCOMPARE(screen.grid()->rowCount(), 1);

    // Without the trigger, the same delete goes through.
    f.sql(u"drop trigger bankahareket_kilit"_s);
    {
        MessageRecorder messages;
        messages.answerYes();
        click(screen.btnSil);
    }
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0"_s, {second}), 0);
    // The note falls back to the first collection: 60,00 paid, paid state 0 and the paid-on date
    // five days before the day.
    QCOMPARE(f.paidCents(note), qint64(6000));
    QCOMPARE(f.paidState(note), 0);
    QCOMPARE(f.paidOn(note), day.addDays(-5));
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 0);
    // The grid ends up empty, because the first collection lies outside the listed day.
    QCOMPARE(screen.grid()->rowCount(), 0);
    QCOMPARE(f.violations(), QStringList());
    Q_UNUSED(first)
}

// A contract's down payment ("Sözleşme Peşinatı" with a reference id) is refused with a warning
// and no confirmation: the warning is the only message, and the row stays.
void TestCashScreens::downPaymentIsDeletedOnTheContract()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const QDate day(2026, 12, 10);
    addCash(f, day, 1, 150000, u"Sözleşme Peşinatı"_s, 1);
    TfrmKasa screen(day, day);
    screen.show();
    MessageRecorder messages;
    click(screen.btnSil);
    QCOMPARE(messages.texts(), QStringList{u"Sözleşme Peşinatlarını Sözleşme Ekranından Silebilirsiniz!"_s});
    QCOMPARE(messages.last().caption, u"Uyarı"_s);
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 1);
}

// "Ödeme Yap": the row and its note's payment in one commit; "Senetlere Dağıt"
// stores a row that pays no note.
void TestCashScreens::activityPaymentIsOneCommit()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const int note = f.addNote(35000);
    Dataset &list = dModulKres->tblKasa;
    // The shared cash list is defined on branch "1" and opened directly, without the cash screen,
    // so the entry dialog below works on a row that this test appends itself.
    CashBookQuery::define(list, CashFilter{u"1"_s, {}, {}, 0, {}, {}, 0});
    list.open();
    // Appends a cash collection of 350,00 that references the note as an activity note; it is
    // called before each of the three dialogs.
    const auto prepare = [&] {
        list.append();
        list.setValue(u"ISLEMTURU"_s, 1);
        list.setValue(u"REFERANSTURU"_s, CashReference::activityNote);
        list.setValue(u"REFERANSID"_s, note);
        list.setValue(u"OGRENCIADI"_s, u"Elif Doğan"_s);
        list.setValue(u"ISLEMTARIHI"_s, QDate::currentDate());
        list.setValue(u"ISLEMTUTARI"_s, QVariant::fromValue(money(35000)));
        list.setValue(u"ISLEMSEKLI"_s, u"Nakit"_s);
        list.setValue(u"ISLEM"_s, 3);
    };
    // This trigger raises on any update of senetler, so recording the note's payment fails, and
    // the cash row must fail with it.
    f.sql(u"create exception e_senet_kilitli 'Senetler kilitli'"_s);
    f.sql(u"create trigger senetler_kilit for senetler before update as begin exception e_senet_kilitli; end"_s);
    prepare();
    {
        MessageRecorder messages;
        TfrmKasaGir entry(&list, CashEntryOpener{note, {}, {}});
        entry.show();
        QVERIFY(entry.btnSenetlereDagit->isVisible());
        // Saving shows only the database's refusal, and the row stays in insert state so the user
        // can retry.
        click(entry.btnKaydet);
        QCOMPARE(messages.messages().size(), 1);  // the database's refusal
        QCOMPARE(list.state(), Dataset::State::Insert);  // the row stays for the user to retry
        // "Kapat" leaves without saving; afterwards neither the cash row nor the note's payment is
        // stored.
        click(entry.btnKapat);
    }
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(f.paidCents(note), qint64(0));

    f.sql(u"drop trigger senetler_kilit"_s);
    prepare();
    {
        TfrmKasaGir entry(&list, CashEntryOpener{note, {}, {}});
        entry.show();
        // Saved again without the trigger, the note is paid its 350,00 with today's date.
        click(entry.btnKaydet);
    }
    QCOMPARE(f.paidCents(note), qint64(35000));
    QCOMPARE(f.paidOn(note), QDate::currentDate());

    prepare();
    {
        TfrmKasaGir entry(&list, CashEntryOpener{note, {}, {}});
        entry.show();
        // "Senetlere Dağıt" stores a plain "Kasa Tahsilat" row with no reference id and leaves the
        // note's 350,00 as it was.
        click(entry.btnSenetlereDagit);
    }
    QCOMPARE(f.paidCents(note), qint64(35000));  // unchanged
    QCOMPARE(f.count(u"select count(*) from kasa where referansturu = 'Kasa Tahsilat' and referansid is null"_s), 1);
    QCOMPARE(f.violations(), QStringList());
}

// Reviewing ("İncele") a collection tied to a note disables its type, amount, payment kind and
// student, leaving only the document number editable; a plain sale keeps all five editable.
// Closing the review leaves the list in browse state.
void TestCashScreens::reviewLocksWhatTiesTheRow()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const QDate day(2026, 12, 10);
    const int note = f.addNote(10000);
    const int collection = addCash(f, day, 1, 4000, u"Sözleşme Senet Tahsilatı"_s, note);
    const int sale = addCash(f, day, 1, 2000, u"Kasa Tahsilat"_s);
    TfrmKasa screen(day, day);
    screen.show();
    QList<bool> enabled;
    // The hook only records which of the five editors are enabled, and it saves nothing.
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmKasaGir *>(form);
        enabled = {entry->rgIslemTuru->isEnabled(), entry->edtIslemTutari->isEnabled(),
                   entry->cmbIslemSekli->isEnabled(), entry->edtOgrenciAdi->isEnabled(), entry->edtBelgeNo->isEnabled()};
    });
    QVERIFY(dModulKres->tblKasa.locateKey(collection));
    click(screen.btnIncele);
    QCOMPARE(enabled, QList<bool>({false, false, false, false, true}));
    QVERIFY(dModulKres->tblKasa.locateKey(sale));
    click(screen.btnIncele);
    QCOMPARE(enabled, QList<bool>({true, true, true, true, true}));
    QCOMPARE(dModulKres->tblKasa.state(), Dataset::State::Browse);  // closed without saving
}

// Whether a back-dated collection is accepted depends on the last login recorded in giriszamani: a
// login dated tomorrow refuses yesterday's entry, while one dated today lets it through.
void TestCashScreens::backDatedEntryIsRefused()
{
    CashFixture f;
    f.loginWith(0, 1, 1);
    const QDate today = QDate::currentDate();
    TfrmKasa screen(today.addDays(-1), today);
    screen.show();
    MessageRecorder messages;
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmKasaGir *>(form);
        choose(entry->cmbIslemSekli, u"Nakit"_s);
        pick(entry->cmbIslem, 2);
        typeText(entry->edtIslemTutari, u"10"_s);
        entry->edtIslemTarihi->clear();
        typeText(entry->edtIslemTarihi, today.addDays(-1).toString(u"dd.MM.yyyy"_s));
        click(entry->btnKaydet);
        // After a refused save the dialog is still visible, so the hook rejects it to end the
        // modal.
        if (entry->isVisible())
            entry->reject();
    });
    // Another PC has logged in tomorrow: this PC's clock is behind.
    const QString lastLogin = u"update or insert into giriszamani (subeno, tarih) values ('10', :p0) matching (subeno)"_s;
    f.sql(lastLogin, {today.addDays(1)});
    click(screen.btnTahsilatEkle);
    QCOMPARE(messages.texts(), QStringList{u"Geçmiş Tarihli İşlem Yapamazsınız!"_s});
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);

    // Last login today: yesterday's receipt may still be entered.
    f.sql(lastLogin, {today});
    messages.clear();
    click(screen.btnTahsilatEkle);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 1);
}

// Collections print as TAHSİLAT MAKBUZU ending in "Alınmıştır.", and payments as TEDİYE MAKBUZU
// ending in "Ödenmiştir.".
void TestCashScreens::receiptPrintsTheCurrentRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("closing");
    QTest::newRow("collection") << 1 << u"TAHSİLAT MAKBUZU"_s << u"Alınmıştır."_s;
    QTest::newRow("payment") << 2 << u"TEDİYE MAKBUZU"_s << u"Ödenmiştir."_s;
}

// A receipt prints the current row only, on one page, with its amount in figures and in words.
void TestCashScreens::receiptPrintsTheCurrentRow()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, closing);
    CashFixture f;
    f.loginWith(1, 1, 1);
    // The report templates are read from the source tree's templates folder.
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    const QDate day(2026, 12, 10);
    // An earlier row of another student, whose name must not appear on the receipt.
    addCash(f, day, 1, 9900, u"Kasa Tahsilat"_s, {}, u"1"_s, u"Zeynep Çelik"_s);
    // The reference follows the kind: "Kasa Tahsilat" for a collection, "Kasa Ödeme" for a
    // payment.
    const int printed = addCash(f, day, kind, 125050, kind == 1 ? u"Kasa Tahsilat"_s : u"Kasa Ödeme"_s, {}, u"1"_s,
                                u"Ömer Kılıç"_s);
    TfrmKasa screen(day, day);
    screen.show();
    QVERIFY(dModulKres->tblKasa.locateKey(printed));
    QString text;
    ModalHookScope hook([&](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        QVERIFY(preview);
        text = previewText(*preview);
        QCOMPARE(preview->pageCount(), 1);
    });
    click(screen.btnMakbuzYazdir);
    QVERIFY2(text.contains(title), qPrintable(text));
    QVERIFY(text.contains(u"Ömer Kılıç"_s));
    QVERIFY(!text.contains(u"Zeynep Çelik"_s));  // the current row only
    QVERIFY(text.contains(u"1.250,50 TL"_s));
    // The amount spelt out between # marks, followed by the closing word of the row's kind.
    QVERIFY(text.contains(u"Yalnız # BİNİKİYÜZELLİ TL , ELLİ KR  # "_s + closing));
    QVERIFY(text.contains(u"kasiyer"_s));
}

// "Bankaya İşle" from the popup menu opens the bank entry dialog prefilled with the row's amount
// and date. Once saved, the movement points back to the row, and a second try is refused with a
// message.
void TestCashScreens::rowGoesToTheBankOnce()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const int bank = f.addBank(u"Şehir Bankası"_s);
    const QDate day(2026, 12, 10);
    const int row = addCash(f, day, 2, 45000, u"Kasa Ödeme"_s);
    TfrmKasa screen(day, day);
    screen.show();
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmBankaHarEkle *>(form);
        QVERIFY(entry);
        QCOMPARE(entry->edtTutari->amount(), money(45000));
        QCOMPARE(entry->edtTarih->date(), day);
        pick(entry->cmbBanka, bank);
        click(entry->btnKaydet);
    });
    QAction *toBank = menuAction(screen.popupMenu(), u"Bankaya İşle"_s);
    toBank->trigger();
    // The bank table stores 450 for the 45000-cent row, with islemturu 2 like the row's kind and
    // hareketturu "Kasa İşlemi".
    QCOMPARE(f.count(u"select count(*) from bankahareket where kasaid = :p0 and islemturu = 2 and tutari = 450"
                     " and hareketturu = 'Kasa İşlemi' and bankaid = :p1 and subeno = '1'"_s,
                     {row, bank}),
             1);
    MessageRecorder messages;
    // The second trigger leaves the table with one movement only.
    toBank->trigger();
    QCOMPARE(messages.texts(), QStringList{u"Bu Kasa Kaydı Daha Önce Bankaya İşlenmiş!"_s});
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 1);
}

// A card payment opens the instalment screen after the entry is saved; its total is the payment's
// amount, and its start date is today. Three instalments of 1000,00 get 333,33, 333,33 and 333,34,
// the last taking the cent left over.
void TestCashScreens::cardPaymentMakesItsInstalments()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const int bank = f.addBank(u"Körfez Bankası"_s);
    const QDate today = QDate::currentDate();
    TfrmKasa screen(today, today);
    screen.show();
    bool instalmentsShown = false;
    ModalHookScope hook([&](Form *form) {
        if (auto *entry = qobject_cast<TfrmKasaGir *>(form)) {
            choose(entry->cmbIslemSekli, u"Kredi Kartı"_s);
            pick(entry->cmbIslem, 2);
            typeText(entry->edtIslemTutari, u"1000"_s);
            typeText(entry->memNotlar, u"Kitap seti"_s);
            click(entry->btnKaydet);
            return;
        }
        // The second modal form the hook sees is the instalment screen.
        auto *card = qobject_cast<TfrmKkartTaksit *>(form);
        QVERIFY(card);
        instalmentsShown = true;
        QCOMPARE(card->edtToplamTutar->amount(), money(100000));
        QCOMPARE(card->edtVadeBaslangic->date(), QDate::currentDate());
        pick(card->cmbBanka, bank);
        // Starting on 31 January, the due dates run 31 January, 28 February and 28 March, as the
        // query below shows.
        card->edtVadeBaslangic->setDate(QDate(2027, 1, 31));
        typeText(card->edtKartNo, u"4543 **** **** 1234"_s);
        // Index 2 makes three instalments, as the row count after "Oluştur" shows.
        card->cmbTaksitSayisi->setCurrentIndex(2);
        click(card->btnOlustur);
        QCOMPARE(card->tblTaksit()->rowCount(), 3);
        click(card->btnKaydet);
    });
    click(screen.btnTahsilatEkle);
    QVERIFY(instalmentsShown);
    // After saving, the new cash row is the list's current row.
    const int cash = dModulKres->tblKasa.value(u"ID"_s).toInt();
    // Each instalment carries the cash row's id, the bank's id in bankaadi, the card number, and
    // an izahat made of "Kasadan Tahsilat - " and the notes text.
    QCOMPARE(f.count(u"select count(*) from kkartitaksit where kasaid = :p0 and bankaadi = :p1"
                     " and izahat = 'Kasadan Tahsilat - Kitap seti' and kartno = '4543 **** **** 1234'"_s,
                     {cash, bank}),
             3);
    // list() joins each instalment's amount and due date in due-date order.
    QCOMPARE(f.scalar(u"select list(tutari || '@' || vadetarihi, ' ') from (select tutari, vadetarihi from"
                      " kkartitaksit order by vadetarihi)"_s)
                 .toString(),
             u"333.33@2027-01-31 333.33@2027-02-28 333.34@2027-03-28"_s);

    // "Kapat" discards what "Oluştur" made.
    ModalHookScope discard([&](Form *form) {
        if (auto *entry = qobject_cast<TfrmKasaGir *>(form)) {
            choose(entry->cmbIslemSekli, u"Kredi Kartı"_s);
            pick(entry->cmbIslem, 2);
            typeText(entry->edtIslemTutari, u"200"_s);
            click(entry->btnKaydet);
            return;
        }
        auto *card = qobject_cast<TfrmKkartTaksit *>(form);
        pick(card->cmbBanka, bank);
        click(card->btnOlustur);
        // "Kapat" throws away what "Oluştur" made, so only the earlier three instalments remain,
        // while the 200,00 cash row is kept.
        click(card->btnKapat);
    });
    click(screen.btnTahsilatEkle);
    QCOMPARE(f.count(u"select count(*) from kkartitaksit"_s), 3);
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 2);  // the payment itself is stored
}

// In 1000 and out 300: "Banka Toplam" 700. The joined columns show the card
// number of the instalment a movement came from and the cash row's document.
void TestCashScreens::bankListTotalsAndLinks()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const int bank = f.addBank(u"Şehir Bankası"_s);
    const QDate day(2026, 12, 10);
    const int cash = addCash(f, day, 1, 100000, u"Kasa Tahsilat"_s);
    // The instalment whose card number the bank list must show.
    const int instalment = f.insert(u"insert into kkartitaksit (kartno, tutari, subeno) values ('4543 1234', 300, '1')"_s);
    // A card of the same id in KREDIKARTI must not be taken for the instalment's.
    f.sql(u"insert into kredikarti (id, kartno) values (:p0, 'YANLIŞ KART')"_s, {instalment});
    const QString insert = u"insert into bankahareket (subeno, tarih, islemturu, tutari, bankaid, kasaid, kkartid,"
                           " hareketturu) values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, :p7)"_s;
    // Four movements: on the day, 1000 in from the cash row and 300 out from the instalment; two
    // months earlier, 50 in; and 777 in on branch 2, which no list below shows.
    f.insert(insert, {u"1"_s, day, 1, 1000, bank, cash, QVariant(), u"Kasa İşlemi"_s});
    f.insert(insert, {u"1"_s, day, 2, 300, bank, QVariant(), instalment, u"Kredi Kartı İşlemi"_s});
    f.insert(insert, {u"1"_s, day.addMonths(-2), 1, 50, bank, QVariant(), QVariant(), u"Banka Kartı"_s});
    f.insert(insert, {u"2"_s, day, 1, 777, bank, QVariant(), QVariant(), u"Banka Kartı"_s});

    TfrmBankaHareketleri screen;
    screen.show();
    QCOMPARE(screen.grid()->rowCount(), 3);  // empty dates: every movement of the branch
    // 1000 − 300 + 50 gives the 750,00 total.
    QCOMPARE(screen.lblBankaToplam->text(), u"750,00"_s);

    screen.edtTarih1->setDate(day.addDays(-1));
    screen.edtTarih2->setDate(day);
    click(screen.btnSorgula);
    // From the day before to the day, the 50 of two months back drops out: 1000 in, 300 out, 700
    // left. The amount footer adds both directions to 1.300,00 TL.
    QCOMPARE(screen.grid()->rowCount(), 2);
    QCOMPARE(screen.lblBankaGiren->text(), u"1.000,00"_s);
    QCOMPARE(screen.lblBankaCikan->text(), u"300,00"_s);
    QCOMPARE(screen.lblBankaToplam->text(), u"700,00"_s);
    QCOMPARE(screen.grid()->footerText(u"TUTARI"_s), u"1.300,00 TL"_s);
    Dataset &list = dModulKres->tblBankaHareket;
    // KARTNO comes from the instalment the movement refers to, not from the KREDIKARTI row that
    // shares its id.
    QVERIFY(list.locate(u"KKARTID"_s, instalment));
    QCOMPARE(list.value(u"KARTNO"_s).toString(), u"4543 1234"_s);
    QVERIFY(list.locate(u"KASAID"_s, cash));
    // KASA shows the cash row's document number, the M-7 that addCash writes, and BANKA shows the
    // bank's name.
    QCOMPARE(list.value(u"KASA"_s).toString(), u"M-7"_s);
    QCOMPARE(list.value(u"BANKA"_s).toString(), u"Şehir Bankası"_s);
}

// A bank entry with a negative amount is refused, and closing the dialog leaves no row in the grid
// or the table. An outgoing entry saved next is stored as islemturu 2 of type "Banka Kartı" on
// branch 1 and period 1, and it joins the grid.
void TestCashScreens::bankEntryLeftUnsavedLeavesNothing()
{
    CashFixture f;
    f.loginWith(1, 1, 1);
    const int bank = f.addBank(u"Şehir Bankası"_s);
    TfrmBankaHareketleri screen;
    screen.show();
    MessageRecorder messages;
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmBankaHarEkle *>(form);
        pick(entry->cmbBanka, bank);
        typeText(entry->edtTutari, u"-5"_s);
        typeText(entry->edtTarih, u"10.12.2026"_s);
        click(entry->btnKaydet);  // refused
        click(entry->btnKapat);
    });
    click(screen.btnBankaGiris);
    QCOMPARE(messages.texts(), QStringList{u"Tutar sıfırdan büyük olmalıdır!"_s});
    QCOMPARE(screen.grid()->rowCount(), 0);
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 0);

    ModalHookScope save([&](Form *form) {
        auto *entry = qobject_cast<TfrmBankaHarEkle *>(form);
        pick(entry->cmbBanka, bank);
        typeText(entry->edtTutari, u"250"_s);
        typeText(entry->edtTarih, u"10.12.2026"_s);
        click(entry->btnKaydet);
    });
    // "Banka Çıkış" gives the movement islemturu 2, as the count below requires.
    click(screen.btnBankaCikis);
    QCOMPARE(f.count(u"select count(*) from bankahareket where islemturu = 2 and hareketturu = 'Banka Kartı'"
                     " and subeno = '1' and donemid = 1"_s),
             1);
    QCOMPARE(screen.grid()->rowCount(), 1);
}

// With every login flag 0, the filter panel is hidden, "İncele" and "Sil" are disabled and a
// double click on the grid opens no dialog, yet today's row is still listed.
void TestCashScreens::rightsGateTheScreen()
{
    CashFixture f;
    f.loginWith(0, 0, 0);
    const QDate today = QDate::currentDate();
    addCash(f, today, 1, 1000, u"Kasa Tahsilat"_s);
    TfrmKasa screen(today, today);
    screen.show();
    QVERIFY(!screen.pnlFiltre->isVisible());
    QVERIFY(!screen.btnIncele->isEnabled());
    QVERIFY(!screen.btnSil->isEnabled());
    bool opened = false;
    ModalHookScope hook([&](Form *) { opened = true; });
    // The grid's double-click signal is emitted directly; the hook would flag any form it opened.
    Q_EMIT screen.grid()->doubleClicked(0);
    QVERIFY(!opened);
    QCOMPARE(screen.grid()->rowCount(), 1);  // today's rows
}

KURS_REGISTER_TEST(TestCashScreens)
#include "TestCashScreens.moc"
