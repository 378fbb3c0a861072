/*
 * Drives the activity card, TfrmFaaliyetEkle, on rows seeded by ActivitiesFixture. It checks the
 * payment plan the card builds from its inputs, the participants it takes, and what "Kaydet" and
 * "Kapat" leave stored. Stored state is read through planOf and notesOf, which see only committed
 * rows. The card's unsaved work is read from its record's datasets and grids. Message boxes are
 * answered in queue order by a MessageRecorder created before the click that raises them.
 */
#include "ActivitiesFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "activities/ActivityRecord.h"
#include "activities/uFaaliyetEkle.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The warning shown when a plan cannot be deleted because a participant has paid; it is compared
// in full.
const QString kPaid = u"Bazı Öğrencilerin Faaliyet Ödemeler Mevcut.\nÖncelikle Kasadan Bu Faaliyete Ait Ödemeleri Silmelisiniz!"_s;

// Each field is cleared before typing, so values already on an opened card are replaced. An empty
// interval or count leaves that combo as it was, which is how a row gets no count.
void fillPlan(TfrmFaaliyetEkle &card, const QString &total, const QString &first, const QString &interval,
              const QString &count)
{
    card.edtToplamTutar->clear();
    typeText(card.edtToplamTutar, total);
    card.edtVadeTarihi->clear();
    typeText(card.edtVadeTarihi, first);
    if (!interval.isEmpty())
        choose(card.cmbVadeGunSayisi, interval);
    if (!count.isEmpty())
        choose(card.cmbVadeSayisi, count);
}

// The rows of a dataset's column as text, in order.
QStringList column(Dataset *dataset, const QString &field)
{
    QStringList values;
    const int index = dataset->fieldIndex(field);
    for (int row = 0; row < dataset->rowCount(); ++row) {
        const QVariant value = dataset->value(row, index);
        // Date values are written as ISO text and all others as Decimal text, so 3333 cents reads
        // "33.33".
        values << (value.metaType().id() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                             : value.value<Decimal>().toString());
    }
    return values;
}

} // namespace

// The activity card: participants, the payment plan and what "Kaydet" and
// "Kapat" leave in the database.
class TestActivityCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void planFromInputs_data();
    void planFromInputs();
    void badInputsKeepTheOldPlan_data();
    void badInputsKeepTheOldPlan();
    void rebuildWaitsForSave();
    void planStaysOnceAnyoneHasPaid();
    void candidatesAndDuplicateParticipants();
    void saveCopiesThePlanToNewParticipantsOnly();
    void closeLeavesTheActivityAsItWas();
    void saveNeedsAName();

private:
    std::optional<ActivitiesFixture> m_fx;
};

// Each row gives the typed total, interval and count, with the due dates, amounts and grid footer
// expected from a first due date of 31.01.2015.
void TestActivityCard::planFromInputs_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("dues");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("footer");

    // 100,00 split in 3 gives 33.33 twice, and the last row takes the leftover cent as 33.34.
    // Monthly dues after 31 January fall on the month's last day: 28 February, then 31 March.
    QTest::newRow("100,00 in 3, monthly") << u"100,00"_s << u"Aylık"_s << u"3"_s
                                          << QStringList{u"2015-01-31"_s, u"2015-02-28"_s, u"2015-03-31"_s}
                                          << QStringList{u"33.33"_s, u"33.33"_s, u"33.34"_s} << u"100,00"_s;
    // Steps of 30 days from 31.01.2015 give 02.03 and 01.04.
    QTest::newRow("every 30 days") << u"90,00"_s << u"30"_s << u"3"_s
                                   << QStringList{u"2015-01-31"_s, u"2015-03-02"_s, u"2015-04-01"_s}
                                   << QStringList{u"30.00"_s, u"30.00"_s, u"30.00"_s} << u"90,00"_s;
    // In "1.250" the dot is a thousands separator, so one instalment of 1250.00 is built and the
    // footer reads "1.250,00".
    QTest::newRow("one instalment") << u"1.250"_s << u"120"_s << u"1"_s << QStringList{u"2015-01-31"_s}
                                    << QStringList{u"1250.00"_s} << u"1.250,00"_s;
}

void TestActivityCard::planFromInputs()
{
    QFETCH(QString, total);
    QFETCH(QString, interval);
    QFETCH(QString, count);
    QFETCH(QStringList, dues);
    QFETCH(QStringList, amounts);
    QFETCH(QString, footer);

    // A null id opens the card on a new activity.
    TfrmFaaliyetEkle &card = m_fx->openActivity(QVariant());
    typeText(card.edtFaaliyetAdi, u"Yüzme Kursu"_s);
    fillPlan(card, total, u"31.01.2015"_s, interval, count);
    MessageRecorder messages;
    click(card.btnOlustur);
    QVERIFY(messages.isEmpty());
    Dataset *plan = card.record()->tblFaaliyetSenet;
    QCOMPARE(column(plan, u"VADETARIHI"_s), dues);
    QCOMPARE(column(plan, u"VADEMIKTARI"_s), amounts);
    // The check reads ACIKLAMA from the plan dataset's current row.
    QCOMPARE(plan->value(u"ACIKLAMA"_s).toString(), u"Yüzme Kursu"_s);  // no text typed: the activity's name
    QCOMPARE(card.grdPlan->footerText(u"VADEMIKTARI"_s), footer);

    click(card.btnKaydet);
    // The saved activity is found by its name, and it must have as many stored plan rows as were
    // built.
    const int activity = m_fx->scalar(u"select id from faaliyetler where faaliyetadi = 'Yüzme Kursu'"_s).toInt();
    QCOMPARE(m_fx->planOf(activity).size(), dues.size());
    // Plan rows take their ids from the notes' generator, as every note does.
    QVERIFY(m_fx->scalar(u"select max(id) from senetler"_s).toInt()
            <= m_fx->scalar(u"select gen_id(gen_senetler_id, 0) from rdb$database"_s).toInt());
}

void TestActivityCard::badInputsKeepTheOldPlan_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("warning");

    // A count of 0 has its own warning, while a missing count, first due date or total share one
    // warning.
    QTest::newRow("count 0") << u"100"_s << u"01.10.2026"_s << u"0"_s << u"Vade Sayısı En Az 1 Olmalıdır!"_s;
    QTest::newRow("no count") << u"100"_s << u"01.10.2026"_s << QString() << u"Eksik Bilgi Girdiniz!"_s;
    QTest::newRow("no first due date") << u"100"_s << QString() << u"3"_s << u"Eksik Bilgi Girdiniz!"_s;
    QTest::newRow("no total") << QString() << u"01.10.2026"_s << u"3"_s << u"Eksik Bilgi Girdiniz!"_s;
}

// Inputs are checked before anything of the old plan goes: no question, and
// the stored plan and the participants' notes stay.
void TestActivityCard::badInputsKeepTheOldPlan()
{
    QFETCH(QString, total);
    QFETCH(QString, first);
    QFETCH(QString, count);
    QFETCH(QString, warning);

    // The stored plan is one 50.00 row, and the participant has a matching note, so both lists can
    // be compared after saving.
    const int activity = m_fx->addActivity(u"Tiyatro"_s);
    m_fx->addPlanRow(activity, QDate(2026, 10, 1), 5000);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 5000);
    const QStringList plan = m_fx->planOf(activity);
    const QStringList notes = m_fx->notesOf(activity);

    TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
    fillPlan(card, total, first, u"Aylık"_s, count);
    MessageRecorder messages;
    click(card.btnOlustur);
    QCOMPARE(messages.texts(), QStringList{warning});
    QCOMPARE(messages.last().caption, u"Uyarı"_s);
    // The card still holds the one old plan row, and saving afterwards stores the same plan and
    // notes.
    QCOMPARE(card.record()->tblFaaliyetSenet->rowCount(), 1);
    click(card.btnKaydet);
    QCOMPARE(m_fx->planOf(activity), plan);
    QCOMPARE(m_fx->notesOf(activity), notes);
}

// A rebuilt plan, with the participants' notes it replaces, is stored by
// "Kaydet" only: "Kapat" after a rebuild keeps the old plan and notes.
void TestActivityCard::rebuildWaitsForSave()
{
    const int activity = m_fx->addActivity(u"Yüzme"_s);
    m_fx->addPlanRow(activity, QDate(2026, 10, 1), 10000);
    m_fx->addPlanRow(activity, QDate(2026, 11, 1), 10000);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 10000);
    m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 11, 1), 10000);
    const QStringList plan = m_fx->planOf(activity);
    const QStringList notes = m_fx->notesOf(activity);

    // A rebuild asks two questions, both answered yes, and leaves three plan rows on the card.
    const auto rebuild = [&](TfrmFaaliyetEkle &card) {
        fillPlan(card, u"300"_s, u"15.10.2026"_s, u"Aylık"_s, u"3"_s);
        MessageRecorder messages;
        messages.answerYes();  // "Mevcut Ödeme Planı Silinecek ..."
        messages.answerYes();  // "Ödeme Planını Silmek İstiyor musunuz?"
        click(card.btnOlustur);
        QCOMPARE(messages.texts(), (QStringList{u"Mevcut Ödeme Planı Silinecek Onaylıyor musunuz?"_s,
                                                u"Ödeme Planını Silmek İstiyor musunuz?"_s}));
        QCOMPARE(card.record()->tblFaaliyetSenet->rowCount(), 3);
    };
    {
        TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
        rebuild(card);
        QCOMPARE(m_fx->planOf(activity), plan);  // nothing stored yet
        click(card.btnKapat);
    }
    QCOMPARE(m_fx->planOf(activity), plan);
    QCOMPARE(m_fx->notesOf(activity), notes);

    // Rebuilt twice and saved: the last plan, copied to the participant.
    TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
    // After two rebuilds on one card, saving stores only the last plan's three rows.
    rebuild(card);
    rebuild(card);
    click(card.btnKaydet);
    QCOMPARE(m_fx->planOf(activity).size(), 3);
    const QStringList stored = m_fx->notesOf(activity);
    QCOMPARE(stored.size(), 3);
    // Every stored note must be new, not among the old notes, and must belong to the seeded
    // student.
    for (const QString &note : stored)
        QVERIFY2(!notes.contains(note) && note.section(u':', 1, 1) == QString::number(m_fx->student), qPrintable(note));
    // The last note is due 15.10.2026 plus two months, 2026-12-15, and is 300/3 = 100.00.
    QCOMPARE(stored.last().section(u':', 2), u"2026-12-15:100.00"_s);
}

// Once a participant has paid anything, neither "Ödeme Planı Sil" nor a rebuild
// deletes anything; the payment is read as stored, also when another PC stored
// it after the card was opened.
void TestActivityCard::planStaysOnceAnyoneHasPaid()
{
    const int activity = m_fx->addActivity(u"Yüzme"_s);
    m_fx->addPlanRow(activity, QDate(2026, 10, 1), 10000);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    const int note = m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 10000);
    const QStringList plan = m_fx->planOf(activity);
    const QStringList notes = m_fx->notesOf(activity);

    TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
    // The 0.01 payment is written only after the card is open. Any non-zero paid amount on a
    // participant's note is enough to block deleting the plan.
    m_fx->sql(u"update senetler set odememiktari = 0.01 where id = :p0"_s, {note});
    {
        MessageRecorder messages;
        messages.answerYes();
        // After the yes answer, the paid warning is the last message and nothing is deleted.
        click(card.btnPlanSil);
        QCOMPARE(messages.last().text, kPaid);
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
    }
    {
        fillPlan(card, u"300"_s, u"15.10.2026"_s, u"Aylık"_s, u"3"_s);
        MessageRecorder messages;
        messages.answerYes();
        messages.answerYes();
        click(card.btnOlustur);
        // The rebuild asks two questions, both answered yes, then shows the paid warning, for
        // three messages in all.
        QCOMPARE(messages.messages().size(), 3);
        QCOMPARE(messages.last().text, kPaid);
    }
    QCOMPARE(card.record()->tblFaaliyetSenet->rowCount(), 1);
    click(card.btnKaydet);
    QCOMPARE(m_fx->planOf(activity), plan);
    QCOMPARE(m_fx->notesOf(activity), notes);
}

// "Listele" narrows by the enrolments' class, "Tüm Öğrenciler" takes the term's
// members; a student added twice is warned about and kept once.
void TestActivityCard::candidatesAndDuplicateParticipants()
{
    // Ece and Can are both enrolled in the room for term 1, but Can's student record has term 0.
    const int room = m_fx->addClass(u"Papatya"_s);
    const int ece = m_fx->add({.name = u"Ece"_s, .surname = u"Kaya"_s});
    const int can = m_fx->add({.name = u"Can"_s, .surname = u"Demir"_s, .term = 0});
    m_fx->addEnrolment(ece, 1, room, QVariant(), u"Devam Ediyor"_s);
    m_fx->addEnrolment(can, 1, room, QVariant(), u"Devam Ediyor"_s);

    TfrmFaaliyetEkle &card = m_fx->openActivity(QVariant());
    typeText(card.edtFaaliyetAdi, u"Servis"_s);
    pick(card.cmbSinif, room);
    click(card.btnListele);
    // Listing by the class gives the two students enrolled in the room.
    QCOMPARE(column(card.tblAdaylar(), u"ID"_s).size(), 2);  // Can and Ece, not Deniz
    click(card.btnTumOgrenciler);
    Dataset *candidates = card.tblAdaylar();
    QCOMPARE(candidates->rowCount(), 2);  // Deniz and Ece: Can is no member of the term

    MessageRecorder messages;
    // Row 0 of the term's candidates is Deniz, as the participant check below confirms.
    candidates->setCurrentRow(0);
    QCoreApplication::processEvents();  // the grid's selection follows
    click(card.btnEkle);
    // A double-click on the same row tries to add Deniz again and gets the duplicate warning
    // instead.
    Q_EMIT card.grdOgrenciler->doubleClicked(0);
    QCOMPARE(messages.texts(), QStringList{u"Bu Öğrenciyi Daha Önce Eklediniz!"_s});
    Dataset *participants = card.record()->tblFaaliyetOgrenci;
    QCOMPARE(participants->rowCount(), 1);
    QCOMPARE(participants->value(u"ADISOYADI"_s).toString(), u"Deniz Yılmaz"_s);

    messages.clear();
    // "Tümünü Ekle" adds Ece and warns once for Deniz. A second run warns for both and adds
    // nothing.
    click(card.btnTumunuEkle);
    QCOMPARE(messages.texts(), QStringList{u"Bu Öğrenciyi Daha Önce Eklediniz!"_s});
    QCOMPARE(participants->rowCount(), 2);
    messages.clear();
    click(card.btnTumunuEkle);
    QCOMPARE(messages.messages().size(), 2);  // one warning per student already there
    QCOMPARE(participants->rowCount(), 2);

    click(card.btnKaydet);
    const int activity = m_fx->scalar(u"select id from faaliyetler where faaliyetadi = 'Servis'"_s).toInt();
    // Two participants are stored, and Ece appears only once.
    QCOMPARE(m_fx->participants(activity), 2);
    QCOMPARE(m_fx->count(u"select count(*) from faaliyetlerogrenci where faaliyetid = :p0 and ogrenciid = :p1"_s,
                         {activity, ece}),
             1);
}

// "Kaydet" copies the plan to the participants who hold no note of the
// activity; those who do keep theirs as they are. Without the tick nothing is copied.
void TestActivityCard::saveCopiesThePlanToNewParticipantsOnly()
{
    const int ece = m_fx->add({.name = u"Ece"_s, .surname = u"Kaya"_s});
    const int can = m_fx->add({.name = u"Can"_s, .surname = u"Demir"_s});
    const int activity = m_fx->addActivity(u"İngilizce"_s);
    m_fx->addPlanRow(activity, QDate(2026, 10, 1), 20000);
    m_fx->addPlanRow(activity, QDate(2026, 11, 1), 20000);
    m_fx->addParticipant(activity, m_fx->student, u"Deniz Yılmaz"_s);
    // Deniz holds one paid note and one of 180.00, which differs from the plan, to show that
    // existing notes are kept unchanged.
    m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 10, 1), 20000, 20000);
    m_fx->addActivityNote(activity, m_fx->student, QDate(2026, 11, 1), 18000);
    const QStringList before = m_fx->notesOf(activity);

    {
        TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
        click(card.btnTumOgrenciler);
        // locate makes Ece the current candidate; if she is not found, row −1 is used.
        const int row = card.tblAdaylar()->locate(u"ID"_s, ece) ? card.tblAdaylar()->currentRow() : -1;
        Q_EMIT card.grdOgrenciler->doubleClicked(row);
        click(card.btnKaydet);
    }
    QStringList after = m_fx->notesOf(activity);
    // The first two notes by id are Deniz's, unchanged. Ece gets two new notes with the plan's due
    // dates and its 200.00 amounts.
    QCOMPARE(after.mid(0, 2), before);
    QCOMPARE(after.size(), 4);
    for (const QString &note : after.mid(2))
        QCOMPARE(note.section(u':', 1, 1), QString::number(ece));
    QCOMPARE(after.at(2).section(u':', 2), u"2026-10-01:200.00"_s);
    QCOMPARE(after.at(3).section(u':', 2), u"2026-11-01:200.00"_s);
    QCOMPARE(m_fx->scalar(u"select max(senetturu) from senetler where ogrenciid = :p0"_s, {ece}).toString(),
             u"Etkinlik Senedi"_s);

    TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
    click(card.btnTumOgrenciler);
    const int row = card.tblAdaylar()->locate(u"ID"_s, can) ? card.tblAdaylar()->currentRow() : -1;
    Q_EMIT card.grdOgrenciler->doubleClicked(row);
    // With the tick cleared, Can is stored as a participant without notes: 3 participants and
    // still 4 notes.
    card.chkPlaniUygula->setChecked(false);
    click(card.btnKaydet);
    QCOMPARE(m_fx->participants(activity), 3);
    QCOMPARE(m_fx->notesOf(activity).size(), 4);
}

// "Kapat" keeps nothing of the card: participants added, a changed name, a new activity.
void TestActivityCard::closeLeavesTheActivityAsItWas()
{
    const int activity = m_fx->addActivity(u"Tiyatro"_s);
    m_fx->addPlanRow(activity, QDate(2026, 10, 1), 5000);
    {
        TfrmFaaliyetEkle &card = m_fx->openActivity(activity);
        card.edtFaaliyetAdi->clear();
        typeText(card.edtFaaliyetAdi, u"Opera"_s);
        click(card.btnTumOgrenciler);
        MessageRecorder messages;
        click(card.btnTumunuEkle);
        // Only Deniz is a term member, so "Tümünü Ekle" adds one participant; the recorder catches
        // any message.
        QCOMPARE(card.record()->tblFaaliyetOgrenci->rowCount(), 1);
        click(card.btnKapat);
    }
    // After "Kapat" no participant or note is stored, and the old name remains.
    QCOMPARE(m_fx->participants(activity), 0);
    QCOMPARE(m_fx->notesOf(activity), QStringList());
    QCOMPARE(m_fx->scalar(u"select faaliyetadi from faaliyetler where id = :p0"_s, {activity}).toString(), u"Tiyatro"_s);

    {
        MessageRecorder messages;
        TfrmFaaliyetEkle &card = m_fx->openActivity(QVariant());
        typeText(card.edtFaaliyetAdi, u"Gezi"_s);
        click(card.btnTumOgrenciler);
        click(card.btnTumunuEkle);  // stores the activity row in the card's work first
        fillPlan(card, u"100"_s, u"01.10.2026"_s, u"30"_s, u"2"_s);
        click(card.btnOlustur);
        click(card.btnKapat);
    }
    // The new activity "Gezi" is not kept: only Tiyatro and its one plan row remain.
    QCOMPARE(m_fx->count(u"select count(*) from faaliyetler"_s), 1);
    QCOMPARE(m_fx->count(u"select count(*) from faaliyetlerogrenci"_s), 0);
    QCOMPARE(m_fx->count(u"select count(*) from senetler where referans starting with 'Etkinlik'"_s), 1);
}

// Without a name, "Kaydet" warns with an empty caption and the card stays open; "Kapat" then
// stores no activity.
void TestActivityCard::saveNeedsAName()
{
    TfrmFaaliyetEkle &card = m_fx->openActivity(QVariant());
    typeText(card.edtOgretmen, u"Selin Hoca"_s);
    MessageRecorder messages;
    click(card.btnKaydet);
    QCOMPARE(messages.texts(), QStringList{u"Etkinlik Adını Boş Bırakamazsınız!"_s});
    QCOMPARE(messages.last().caption, QString());
    QVERIFY(card.isVisible());
    click(card.btnKapat);
    QCOMPARE(m_fx->count(u"select count(*) from faaliyetler"_s), 0);
}

KURS_REGISTER_TEST(TestActivityCard)
#include "TestActivityCard.moc"
