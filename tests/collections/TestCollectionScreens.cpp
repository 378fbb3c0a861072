// "Senet Öde" on the student card, the screen "Toplu Ödeme", the card
// instalments it hands over to and the receipt, driven as a secretary uses them.
#include "CollectionsFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "AdminFixture.h"
#include "cash/uKkartTaksit.h"
#include "collections/CollectionsOnCard.h"
#include "collections/uTopluTahsilat.h"
#include "data/uDmodulKres.h"
#include "notes/CardMoneyLinks.h"
#include "notes/ContractsTab.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "session/Oturum.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The contract and note rights given in every login here; tests add TAMYETKI for full rights.
const QStringList kRights{u"SOZLESMEGOREBILIR"_s, u"SOZLESMEYAPABILIR"_s, u"SENETODEYEBILIR"_s};

Decimal money(qint64 cents)
{
    return Decimal::fromCents(cents);
}

} // namespace

// QtTest calls init before each test slot and cleanup after it. init points
// CardMoneyLinks::wireCollections at CollectionsOnCard::wire, so the contracts tab opened by a
// test is wired by it, then builds a fresh fixture; cleanup destroys the fixture before restoring
// the saved wiring.
class TestCollectionScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_wired = CardMoneyLinks::wireCollections;
        CardMoneyLinks::wireCollections = &CollectionsOnCard::wire;
        m_fx.emplace();
    }
    void cleanup()
    {
        m_fx.reset();
        CardMoneyLinks::wireCollections = m_wired;
    }

    void payFromTheCard();
    void cardRefusesPaidOrCancelledNotes_data();
    void cardRefusesPaidOrCancelledNotes();
    void inputChecks_data();
    void inputChecks();
    void pastDateNeedsFullRights_data();
    void pastDateNeedsFullRights();
    void cardPaymentKeepsToItsOwnInstalments();
    void receiptPrintsTheContractNotes();

private:
    // "Toplu Ödeme" on the first note, filled by `fill`, saved; the messages it showed.
    // `focus` receives the object name of the editor holding the focus afterwards.
    QStringList collectWith(const std::function<void(TfrmTopluTahsilat &)> &fill, QString *focus = nullptr);

    // Held in an optional, so each test gets a fresh fixture through emplace and loses it through
    // reset.
    std::optional<CollectionsFixture> m_fx;
    std::function<void(ContractsTab &)> m_wired;
    // The notes that collectWith made, read by the test after it returns.
    QList<int> m_notes;
};

// 250 over three notes of 100 from the card's first note: the dialog starts on
// the note's remaining amount and text, and the card shows the payment at once.
void TestCollectionScreens::payFromTheCard()
{
    CollectionsFixture &f = *m_fx;
    const QList<int> notes = f.addNotes({u"100:20"_s, u"100"_s, u"100"_s});
    ContractsTab &tab = f.openContracts();
    QVERIFY(!tab.btnSenetOde->isHidden());
    QVERIFY(tab.actSenetOde->isVisible() && tab.actTahsilatMakbuzu->isVisible());
    // The type combo is expected to start on the highest gelirtan id.
    const QVariant lastType = f.scalar(u"select max(id) from gelirtan"_s);
    bool shown = false;
    ModalHookScope hook([&](Form *form) {
        auto *dialog = qobject_cast<TfrmTopluTahsilat *>(form);
        QVERIFY(dialog);
        shown = true;
        QCOMPARE(dialog->windowTitle(), u"Toplu Ödeme"_s);
        // The first note still lacks 80,00 (100 less the 20 paid), so the amount starts at 8000
        // cents, and the text ends with that note's due date.
        QCOMPARE(dialog->edtIslemTutari->amount(), money(8000));
        QCOMPARE(dialog->memNotlar->toPlainText(), u"Senet Tahsilatı - Deniz Yılmaz(05.01.2027)"_s);
        QCOMPARE(dialog->edtIslemTarihi->date(), QDate::currentDate());
        QCOMPARE(dialog->cmbIslem->key(), lastType);
        choose(dialog->cmbOdemeTuru, u"Banka"_s);
        pick(dialog->cmbIslem, 2);
        dialog->edtIslemTutari->setAmount(money(25000));
        typeText(dialog->edtBelgeNo, u"D-17"_s);
        click(dialog->btnKaydet);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    });
    click(tab.btnSenetOde);
    QVERIFY(shown);
    // 250 covers the first note's 80 and the second's 100, leaving 70 for the third.
    QCOMPARE(f.booked(notes), u"0:80 1:100 2:70"_s);
    QCOMPARE(f.count(u"select count(*) from kasa where belgeno = 'D-17' and islemsekli = 'Banka' and islem = 2"
                     " and ogrenciadi = 'Deniz Yılmaz' and aciklama = 'Senet Tahsilatı - Deniz Yılmaz(05.01.2027)'"_s),
             3);
    // The card read its notes again.
    QCOMPARE(tab.tblSenetler->value(u"ODEMEMIKTARI"_s).value<Decimal>(), money(10000));
    // Contract balance: 300 of notes, less 20 paid before and 250 now, gives 30,00.
    QCOMPARE(tab.balanceText(), u"Sözleşme Bakiye: 30,00"_s);
}

// A cancelled first note, a first note lacking 0,50 or 0,90, and a contract with no notes are each
// refused with a message before any dialog opens; the two middle rows show that 0,50 and 0,90 left
// both count as paid.
void TestCollectionScreens::cardRefusesPaidOrCancelledNotes_data()
{
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << QStringList{u"100!"_s, u"100"_s} << u"Bu Taksit İptal Olmuş!"_s;
    QTest::newRow("0.50 left") << QStringList{u"100:99.50"_s, u"100"_s} << u"Bu Taksit Daha Önce Ödenmiş!"_s;
    QTest::newRow("0.90 left") << QStringList{u"100:99.10"_s} << u"Bu Taksit Daha Önce Ödenmiş!"_s;
    QTest::newRow("no notes") << QStringList{} << u"Ödenecek senet seçmediniz!"_s;
}

void TestCollectionScreens::cardRefusesPaidOrCancelledNotes()
{
    QFETCH(QStringList, notes);
    QFETCH(QString, message);
    m_fx->addNotes(notes);
    ContractsTab &tab = m_fx->openContracts();
    MessageRecorder messages;
    // The hook fails the test if any dialog opens, so only the message may appear.
    ModalHookScope hook([](Form *form) { QFAIL(qPrintable(u"opened "_s + form->windowTitle())); });
    tab.actSenetOde->trigger();
    QCOMPARE(messages.texts(), QStringList{message});
}

// Opens the dialog on the first of two new notes of 100,00, with 100,00 and cash chosen, lets
// `fill` change any field, then saves. The recorder is created after `fill`, so only the messages
// shown by the save are returned.
QStringList TestCollectionScreens::collectWith(const std::function<void(TfrmTopluTahsilat &)> &fill, QString *focus)
{
    m_notes = m_fx->addNotes({u"100"_s, u"100"_s});
    CollectionStart start;
    start.studentId = m_fx->student;
    start.contractId = m_fx->contract;
    start.noteId = m_notes.at(0);
    start.studentName = u"Deniz Yılmaz"_s;
    start.amount = money(10000);
    TfrmTopluTahsilat dialog(start);
    dialog.show();
    choose(dialog.cmbOdemeTuru, u"Nakit"_s);
    fill(dialog);
    MessageRecorder messages;
    click(dialog.btnKaydet);
    // When the focused widget has no object name, its parent's name is reported instead.
    if (QWidget *focused = dialog.focusWidget(); focus && focused)
        *focus = focused->objectName().isEmpty() ? focused->parentWidget()->objectName() : focused->objectName();
    return messages.texts();
}

// The rows follow the order of the checks, and a row with no message must pass. Three years back
// (31 December) is refused while two years back (1 January) passes, and 200,01 is refused because
// the two notes lack only 200,00. An empty focus leaves the focus unchecked.
void TestCollectionScreens::inputChecks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("type");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");  // object name of the editor that takes the focus
    const QDate today = QDate::currentDate();
    const QDate ok = today.addDays(-1);
    QTest::newRow("kind") << QString() << qint64(10000) << true << ok << u"Ödeme Türünü girmediniz!"_s << u"cmbOdemeTuru"_s;
    QTest::newRow("amount 0") << u"Nakit"_s << qint64(0) << true << ok << u"İşlem tutarını girmediniz!"_s << u"edtIslemTutari"_s;
    QTest::newRow("amount negative") << u"Nakit"_s << qint64(-5000) << true << ok << u"İşlem tutarını girmediniz!"_s
                                     << u"edtIslemTutari"_s;
    QTest::newRow("type") << u"Nakit"_s << qint64(10000) << false << ok << u"İşlem seçmediniz!"_s << u"cmbIslem"_s;
    QTest::newRow("date") << u"Nakit"_s << qint64(10000) << true << QDate() << u"İşlem Tarihini seçmediniz!"_s
                          << u"edtIslemTarihi"_s;
    QTest::newRow("three years back") << u"Nakit"_s << qint64(10000) << true << QDate(today.year() - 3, 12, 31)
                                      << u"İşlem Tarihini Yanlış Girdiniz!"_s << u"edtIslemTarihi"_s;
    QTest::newRow("next year") << u"Nakit"_s << qint64(10000) << true << QDate(today.year() + 1, 1, 1)
                               << u"İşlem Tarihini Yanlış Girdiniz!\nGirdiğiniz Tarih bugünden büyük."_s
                               << u"edtIslemTarihi"_s;
    QTest::newRow("more than the notes lack") << u"Nakit"_s << qint64(20001) << true << ok
                                              << u"İşlem tutarı, seçilen senet ve sonrakilerin kalan borcundan fazla.\n"
                                                 "Bu senetlere en çok 200,00 TL ödenebilir; hiçbir ödeme kaydedilmedi."_s
                                              << QString();
    QTest::newRow("two years back") << u"Nakit"_s << qint64(15000) << true << QDate(today.year() - 2, 1, 1) << QString()
                                    << QString();
}

// The checks in their order, each with its editor; a refused input writes nothing.
void TestCollectionScreens::inputChecks()
{
    QFETCH(QString, how);
    QFETCH(qint64, cents);
    QFETCH(bool, type);
    QFETCH(QDate, date);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    m_fx->loginWithRights(kRights + QStringList{u"TAMYETKI"_s});
    QString focused;
    const QStringList shown = collectWith(
        [&](TfrmTopluTahsilat &dialog) {
            dialog.cmbOdemeTuru->setCurrentIndex(dialog.cmbOdemeTuru->findText(how));
            dialog.edtIslemTutari->setAmount(money(cents));
            // When type is false, a null key leaves no operation chosen.
            dialog.cmbIslem->setKey(type ? QVariant(2) : QVariant());
            dialog.edtIslemTarihi->setDate(date);
        },
        &focused);
    // A passing input of 150,00 fills the first note and puts 50,00 on the second.
    if (message.isEmpty()) {
        QCOMPARE(shown, QStringList());
        QCOMPARE(m_fx->booked(m_notes), u"0:100 1:50"_s);
        return;
    }
    QCOMPARE(shown, QStringList{message});
    if (!focus.isEmpty())
        QCOMPARE(focused, focus);
    // A refused input writes no collection row.
    QCOMPARE(m_fx->booked(m_notes), QString());
}

// Only a past date without TAMYETKI is refused.
void TestCollectionScreens::pastDateNeedsFullRights_data()
{
    QTest::addColumn<bool>("fullRights");
    QTest::addColumn<int>("daysBack");
    QTest::addColumn<bool>("refused");
    QTest::newRow("without full rights, yesterday") << false << 1 << true;
    QTest::newRow("without full rights, today") << false << 0 << false;
    QTest::newRow("full rights, yesterday") << true << 1 << false;
}

// Dated before the recorded last-login day (today here), a collection needs full rights.
void TestCollectionScreens::pastDateNeedsFullRights()
{
    QFETCH(bool, fullRights);
    QFETCH(int, daysBack);
    QFETCH(bool, refused);
    const QDate today = QDate::currentDate();
    // Records today as the last login of subeno '10' before logging in.
    m_fx->sql(u"update or insert into giriszamani (subeno, tarih) values ('10', :p0) matching (subeno)"_s, {today});
    m_fx->loginWithRights(fullRights ? kRights + QStringList{u"TAMYETKI"_s} : kRights);
    // The dialog's starting amount of 100,00 on the first note is kept, so an accepted save books
    // "0:100".
    const QStringList shown = collectWith([&](TfrmTopluTahsilat &dialog) {
        pick(dialog.cmbIslem, 2);
        dialog.edtIslemTarihi->setDate(today.addDays(-daysBack));
    });
    QCOMPARE(shown, refused ? QStringList{u"Geçmiş Tarihli İşlem Yapamazsınız!"_s} : QStringList());
    QCOMPARE(m_fx->booked(m_notes), refused ? QString() : u"0:100"_s);
}

// A card collection hands its last cash row to the instalment screen, which shows
// and deletes only that payment's instalments, never those of an earlier card
// payment of the same note.
void TestCollectionScreens::cardPaymentKeepsToItsOwnInstalments()
{
    CollectionsFixture &f = *m_fx;
    const QList<int> notes = f.addNotes({u"100:40"_s, u"100"_s});
    // The bank row is inserted directly, and its id serves as the instalments' bankaadi.
    const int bank = f.insert(u"insert into bankalar (bankaadi, subesi) values ('Körfez Bankası', 'Moda')"_s);
    // The cash row that addNotes wrote for the 40,00 already paid on the first note; the earlier
    // instalment below hangs on it.
    const int earlierCash = f.scalar(u"select id from kasa where referansid = :p0"_s, {notes.at(0)}).toInt();
    const int earlier = f.insert(u"insert into kkartitaksit (kasaid, senetid, bankaadi, vadetarihi, tutari, subeno)"
                                 " values (:p0, :p1, :p2, '2027-01-05', 40, '1')"_s,
                                 {earlierCash, notes.at(0), bank});
    ContractsTab &tab = f.openContracts();
    int instalmentScreens = 0;
    ModalHookScope hook([&](Form *form) {
        if (auto *dialog = qobject_cast<TfrmTopluTahsilat *>(form)) {
            choose(dialog->cmbOdemeTuru, u"Kredi Kartı"_s);
            pick(dialog->cmbIslem, 2);
            dialog->edtIslemTutari->setAmount(money(12000));
            click(dialog->btnKaydet);
            return;
        }
        auto *cards = qobject_cast<TfrmKkartTaksit *>(form);
        QVERIFY(cards);
        ++instalmentScreens;
        // The screen opens empty: the earlier payment's instalment is not among its rows.
        QCOMPARE(cards->tblTaksit()->rowCount(), 0);  // not the earlier payment's
        QCOMPARE(cards->edtToplamTutar->amount(), money(12000));
        pick(cards->cmbBanka, bank);
        // Index 1 makes two instalments, as the row count after "Oluştur" shows.
        cards->cmbTaksitSayisi->setCurrentIndex(1);
        click(cards->btnOlustur);
        QCOMPARE(cards->tblTaksit()->rowCount(), 2);
        // "Tümünü Sil" reaches this payment's rows only.
        MessageRecorder confirm;
        confirm.answerYes();
        click(cards->btnTumunuSil);
        QCOMPARE(cards->tblTaksit()->rowCount(), 1);
        click(cards->btnKaydet);
    });
    click(tab.btnSenetOde);
    QCOMPARE(instalmentScreens, 1);
    // 120,00 fills the 60,00 the first note still lacks and puts 60,00 on the second; the
    // instalment rows counted below belong to the last cash row, the second note's.
    QCOMPARE(f.booked(notes), u"0:60 1:60"_s);
    const QVariant lastCash = f.scalar(u"select max(id) from kasa"_s);
    QCOMPARE(f.count(u"select count(*) from kkartitaksit where kasaid = :p0 and senetid = :p1 and sozlesmeid = :p2"
                     " and ogrenciid = :p3 and izahat = 'Kasadan Tahsilat - Senet Tahsilatı - Deniz Yılmaz(05.01.2027)'"_s,
                     {lastCash, notes.at(1), f.contract, f.student}),
             1);
    // The earlier payment's instalment is untouched.
    QCOMPARE(f.count(u"select count(*) from kkartitaksit where id = :p0"_s, {earlier}), 1);
}

// The receipt lists every note of the contract with its payments, on the
// school's letterhead, with the contract's totals.
void TestCollectionScreens::receiptPrintsTheContractNotes()
{
    CollectionsFixture &f = *m_fx;
    Oturum.designFolder = templateFolder();
    // 1.250,00 paid in full, 1.250,00 with 400,00 paid, a cancelled 1.250,00 and an unpaid one:
    // the four notes total 5.000,00, with 1.650,00 paid and 3.350,00 left, the cancelled note
    // counted in the total.
    f.addNotes({u"1250:1250"_s, u"1250:400"_s, u"1250!"_s, u"1250"_s});
    ContractsTab &tab = f.openContracts();
    tab.grdSenetler->setFocus();
    // Row 2 is the cancelled note; the receipt still lists every note, and the current row must
    // not move.
    tab.tblSenetler->setCurrentRow(2);
    std::optional<Printed> printed;
    ModalHookScope hook([&](Form *form) { printed = readPreview(form, u"tahsilat"_s); });
    tab.actTahsilatMakbuzu->trigger();
    QVERIFY(printed);
    QCOMPARE(printed->warnings, QStringList());
    QCOMPARE(printed->unresolved, QStringList());
    QCOMPARE(printed->pages, 1);
    for (const QString &text : {u"Papatya Anaokulu"_s, u"TAHSİLAT MAKBUZU"_s, u"Deniz Yılmaz"_s, u"05.01.2027"_s,
                                u"1.250,00"_s, u"400,00"_s, u"İptal"_s, u"5.000,00"_s, u"1.650,00"_s, u"3.350,00"_s})
        QVERIFY2(printed->text.contains(text), qPrintable(text + u" in\n"_s + printed->text));
    QCOMPARE(tab.tblSenetler->currentRow(), 2);  // the card's note stays where it was
}

KURS_REGISTER_TEST(TestCollectionScreens)
#include "TestCollectionScreens.moc"
