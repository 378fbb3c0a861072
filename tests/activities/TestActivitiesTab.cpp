/*
 * Drives the student card's activities tab on rows seeded by ActivitiesFixture and checks what
 * each menu action stores. init builds a fresh fixture and cleanup destroys it, so no rows or card
 * carry over between test functions. A modal dialog opened by an action is driven inside a
 * ModalHookScope callback. Message boxes are recorded, and answered in order, by a MessageRecorder
 * created before the action fires.
 */
#include "ActivitiesFixture.h"
#include "MoneyInvariant.h"
#include "TestMain.h"
#include "UserActions.h"

#include "activities/ActivitiesTab.h"
#include "activities/uOgrenciEtkinlikDuzenle.h"
#include "cash/uKresKasaGir.h"
#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

// The student card's "Etkinlikler" tab: the student's activities and notes, and
// their collection into the cash book.
class TestActivitiesTab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void paymentFromTheCardKeepsTheMoneyInvariant();
    void cancelAndRestoreLeaveTheCardsEditsAlone();
    void editorStoresOnSaveOnly();
    void menuFollowsRights();

private:
    // Opens the student card, switches its tab widget to the activities page and returns that page
    // for the test to drive.
    ActivitiesTab &openTab()
    {
        TfrmOgrenci &card = m_fx->openCard();
        card.pcOgrenci->setCurrentWidget(card.activities);
        return *card.activities;
    }
    qint64 paid(int note)
    {
        // Reads the stored paid amount in cents. For a note seeded unpaid, whose odememiktari is
        // null, the test expects 0.
        return m_fx->scalar(u"select odememiktari from senetler where id = :p0"_s, {note}).value<Decimal>().cents();
    }

    std::optional<ActivitiesFixture> m_fx;
};

// A plan's notes collected from the card through "Ödeme Yap": the proposal is what
// is left, the cash row pays the note, and every note's paid amount is what the
// cash book holds for it.
void TestActivitiesTab::paymentFromTheCardKeepsTheMoneyInvariant()
{
    const int activity = m_fx->addActivity(u"Yüzme"_s);
    // This activity is in term 2, so the tab's list of one row leaves it out.
    m_fx->insert(u"insert into faaliyetler (faaliyetadi, subeno, donem) values ('Geçen Yıl', '1', 2)"_s);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    const int first = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 25000);
    const int second = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 11, 1), 25000);

    ActivitiesTab &tab = openTab();
    QCOMPARE(tab.tblEtkinlik->rowCount(), 1);  // this term's activity only
    QCOMPARE(tab.tblEtkinlikSenet->rowCount(), 2);
    // The current note is the first by id, so the first payment goes to it.
    QCOMPARE(tab.noteId().toInt(), first);

    // Triggers "Ödeme Yap" and drives the cash entry dialog. It records the amount proposed, picks
    // cash and item index 3, optionally replaces the amount, saves, and returns the proposal.
    const auto pay = [&](const QString &amount) {
        Decimal proposed;
        ModalHookScope hook([&](Form *form) {
            auto *entry = qobject_cast<TfrmKasaGir *>(form);
            QVERIFY(entry);
            proposed = entry->edtIslemTutari->amount();
            QCOMPARE(entry->edtOgrenciAdi->text(), u"Deniz Yılmaz"_s);
            choose(entry->cmbIslemSekli, u"Nakit"_s);
            pick(entry->cmbIslem, 3);
            // An empty amount keeps the proposal as the paid amount.
            if (!amount.isEmpty()) {
                entry->edtIslemTutari->clear();
                typeText(entry->edtIslemTutari, amount);
            }
            click(entry->btnKaydet);
        });
        tab.actOdemeYap->trigger();
        return proposed;
    };
    // Paying 100 on a 250.00 note: the proposal is 250.00, and 10000 cents are stored and shown on
    // the grid row.
    QCOMPARE(pay(u"100"_s), Decimal::fromCents(25000));
    QCOMPARE(paid(first), qint64(10000));
    QCOMPARE(tab.tblEtkinlikSenet->value(u"ODEMEMIKTARI"_s).value<Decimal>(), Decimal::fromCents(10000));
    // The second proposal is 250.00 − 100.00 = 150.00. Accepting it pays the note in full, so
    // odemedurumu becomes 1 and the second note stays untouched.
    QCOMPARE(pay(QString()), Decimal::fromCents(15000));  // what is left
    QCOMPARE(paid(first), qint64(25000));
    QCOMPARE(m_fx->scalar(u"select odemedurumu from senetler where id = :p0"_s, {first}).toInt(), 1);
    QCOMPARE(paid(second), qint64(0));
    // Both cash rows point at the first note, the student and that note's due date.
    QCOMPARE(m_fx->count(u"select count(*) from kasa where referansturu = 'Etkinlik Senet Tahsilatı'"
                         " and referansid = :p0 and ogrenciid = :p1 and odenenvadetarihi = '2026-10-01'"_s,
                         {first, m_fx->student}),
             2);
    // The invariant check reads through a fresh transaction; an empty list means no note's paid
    // amount differs from its cash rows.
    Transaction tr(&dModulKres->db);
    QCOMPARE(moneyInvariantViolations(tr), QStringList());

    // The money is refused on a cancelled note; nothing reaches the cash book.
    m_fx->sql(u"update senetler set iptal = 1 where id = :p0"_s, {second});
    tab.tblEtkinlikSenet->locateKey(second);
    MessageRecorder messages;
    tab.actOdemeYap->trigger();
    QCOMPARE(messages.texts(), QStringList{u"İptal Edilmiş Etkinlik Senedine Ödeme Yapamazsınız!"_s});
    QCOMPARE(m_fx->count(u"select count(*) from kasa"_s), 2);
}

// "İptal Edildi" refuses a paid note and marks an unpaid one; "İptal İşlemini
// Geri Al" takes it back. Each is stored on its own: the student's unsaved
// edits on the card stay unsaved.
void TestActivitiesTab::cancelAndRestoreLeaveTheCardsEditsAlone()
{
    const int activity = m_fx->addActivity(u"Tiyatro"_s);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    const int paidNote = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 5000, 1000);
    const int open = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 11, 1), 5000);

    TfrmOgrenci &card = m_fx->openCard();
    // An unsaved school number is left on the card to show that the note actions do not store it.
    card.edtOkulNo->clear();
    typeText(card.edtOkulNo, u"999"_s);
    card.pcOgrenci->setCurrentWidget(card.activities);
    ActivitiesTab &tab = *card.activities;

    MessageRecorder messages;
    // This note has 10.00 paid, so cancelling is refused with a "Bilgi" message and no question is
    // asked.
    QVERIFY(tab.tblEtkinlikSenet->locateKey(paidNote));
    tab.actIptalEdildi->trigger();
    QCOMPARE(messages.texts(), QStringList{u"Ödemesi Yapılmış Etkinliği İptal Edemezsiniz!\n"
                                           "Öncelikle Kasadan Ödemesini Silmelisiniz!"_s});
    QCOMPARE(messages.last().caption, u"Bilgi"_s);

    messages.clear();
    QVERIFY(tab.tblEtkinlikSenet->locateKey(open));
    // One yes is queued for the confirmation that the next action asks.
    messages.answerYes();
    tab.actIptalEdildi->trigger();
    QCOMPARE(messages.texts(), QStringList{u"Etkinlik İptal Edilecek Onaylıyor musunuz?"_s});
    QCOMPARE(m_fx->scalar(u"select iptal from senetler where id = :p0"_s, {open}).toInt(), 1);
    // Both the stored row and the tab's grid row show the note as cancelled.
    QCOMPARE(tab.tblEtkinlikSenet->value(u"IPTAL"_s).toInt(), 1);

    messages.answerYes();
    tab.actIptalGeriAl->trigger();
    QCOMPARE(messages.last().text, u"Etkinlik İptal İşlemi Geri Alınacak Onaylıyor musunuz?"_s);
    QCOMPARE(m_fx->scalar(u"select iptal from senetler where id = :p0"_s, {open}).toInt(), 0);
    // The student's stored okulno is still 127, so only the note's flag was committed by the two
    // actions.
    QCOMPARE(m_fx->scalar(u"select okulno from ogrenci where id = :p0"_s, {m_fx->student}).toString(), u"127"_s);
    messages.answerYes();  // "Kaydedilmemiş Bilgileriniz Mevcut!": the edit is dropped
    click(card.btnKapat);
}

// The note editor's amount is stored only on its Kaydet. Its Kapat leaves 50.00 stored, and a
// negative amount is refused with a warning.
void TestActivitiesTab::editorStoresOnSaveOnly()
{
    const int activity = m_fx->addActivity(u"Tiyatro"_s);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    const int note = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 5000);
    ActivitiesTab &tab = openTab();

    const auto edit = [&](const QString &amount, bool save) {
        MessageRecorder messages;
        ModalHookScope hook([&](Form *form) {
            auto *editor = qobject_cast<TfrmogrenciEtkinlikDuzenle *>(form);
            QVERIFY(editor);
            // The amount is set on the tab's grid dataset while the editor is open, before its
            // button is clicked.
            tab.tblEtkinlikSenet->setValue(u"VADEMIKTARI"_s, amount);
            click(save ? editor->btnKaydet : editor->btnKapat);
        });
        tab.actDuzenle->trigger();
        return messages.texts();
    };
    QCOMPARE(edit(u"60,00"_s, false), QStringList());
    QCOMPARE(m_fx->scalar(u"select vademiktari from senetler where id = :p0"_s, {note}).value<Decimal>(),
             Decimal::fromCents(5000));
    // Saving −1 gives the warning. Saving 60,00 then stores 6000 cents, and the grid row shows the
    // same.
    QCOMPARE(edit(u"-1"_s, true), QStringList{u"Vade Miktarı Sıfırdan Küçük Olamaz!"_s});
    QCOMPARE(edit(u"60,00"_s, true), QStringList());
    QCOMPARE(m_fx->scalar(u"select vademiktari from senetler where id = :p0"_s, {note}).value<Decimal>(),
             Decimal::fromCents(6000));
    QCOMPARE(tab.tblEtkinlikSenet->value(u"VADEMIKTARI"_s).value<Decimal>(), Decimal::fromCents(6000));
}

// Paying needs "Senet Ödeyebilir", cancelling "Senet İptal Edebilir", editing
// the notes "Etkinlik Düzenleyebilir".
void TestActivitiesTab::menuFollowsRights()
{
    ActivitiesTab &tab = openTab();
    // applyRights is called on every check so that rights set by a later loginWithRights take
    // effect.
    const auto enabled = [&tab] {
        tab.applyRights();
        QStringList names;
        for (QAction *action : {tab.actOdemeYap, tab.actIptalEdildi, tab.actIptalGeriAl, tab.actDuzenle})
            if (action->isEnabled())
                names << action->objectName();
        return names;
    };
    // With the fixture's four rights, all four actions are enabled; actDuzenle's object name is
    // "actEtkinlikDuzenle".
    QCOMPARE(enabled(), (QStringList{u"actOdemeYap"_s, u"actIptalEdildi"_s, u"actIptalGeriAl"_s,
                                     u"actEtkinlikDuzenle"_s}));
    // SENETODEYEBILIR alone enables paying only; ETKINLIKGOREBILIR alone enables only editing the
    // notes.
    m_fx->loginWithRights({u"SENETODEYEBILIR"_s});
    QCOMPARE(enabled(), QStringList{u"actOdemeYap"_s});
    m_fx->loginWithRights({u"ETKINLIKGOREBILIR"_s});
    QCOMPARE(enabled(), QStringList{u"actEtkinlikDuzenle"_s});
}

KURS_REGISTER_TEST(TestActivitiesTab)
#include "TestActivitiesTab.moc"
