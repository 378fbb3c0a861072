/*
 * Drives the commands of the note menu pmSenetler on a ContractsTab over a fresh NotesFixture per
 * test. Their effects are checked in the senetler, avukattakisenet and faturadetay tables and in
 * the tab's own datasets. Modal screens that a command opens are handled inside ModalHookScope
 * callbacks, which fill fields and press buttons as a user would. MessageRecorder records the
 * messages and supplies Yes or No answers queued beforehand. Most tests start from
 * noteWithPayment, which stores the note's ID in m_note so that noteValue can read that note's
 * columns back from the database.
 */
#include "NotesFixture.h"
#include "TestMain.h"
#include "UserActions.h"
#include "NewDatabase.h"

#include "invoices/FaturaEkle.h"
#include "invoices/uFaturasiKesildi.h"
#include "notes/ContractsTab.h"
#include "notes/uAvukataSenet.h"
#include "notes/uSenetOdemeleri.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"
#include "students/uKresOgrenci.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Expected texts shared by the data rows and the checks; they must match the program's messages
// character for character, including the line break.
const QString kRefusal = u"Ödemesi Yapılmış Senedi İptal Edemezsiniz!\nÖncelikle Kasadan Ödemesini Silmelisiniz!"_s;
const QString kCancelQuestion = u"Senet İptal Edilecek Onaylıyor musunuz?"_s;
const QString kRestoreQuestion = u"Senet İptal İşlemi Geri Alınacak Onaylıyor musunuz?"_s;

// What a menu entry did: the screens it opened and the messages it showed.
QStringList trigger(QAction *action, MessageRecorder &messages)
{
    QStringList happened;
    // Each modal form that opens while the action runs is recorded by its class name. The result
    // lists the screens first and then every message the recorder holds, so an empty list means no
    // screen and no message.
    ModalHookScope hook([&happened](Form *form) { happened << QString::fromLatin1(form->metaObject()->className()); });
    action->trigger();
    return happened + messages.texts();
}

} // namespace

// The note menu's own commands: cancelling, the lawyer, the payments list, and
// what each does without a note.
class TestNoteCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test gets its own fixture, so notes and lawyer records from one test never reach the
    // next.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void menuInItsOrder();
    void cancelAndRestore_data();
    void cancelAndRestore();
    void commandsKeepTheCardsUnsavedEdits_data();
    void commandsKeepTheCardsUnsavedEdits();
    void lawyerKeepsOneRecordAndItsFirstDate();
    void commandsWithoutNotesDoNothing_data();
    void commandsWithoutNotesDoNothing();
    void paymentsOfTheNoteOnly();
    void enrolmentEditOpensTheEditorOnARow();
    void invoiceOfTheNoteAndItsFlag();

private:
    // The card on a contract with one note of 1.000,00, paid `paidCents`.
    ContractsTab &noteWithPayment(qint64 paidCents);
    // Reads one integer column of the note m_note straight from the database, bypassing the tab's
    // datasets.
    int noteValue(const char *column);

    std::optional<NotesFixture> m_fx;
    // ID of the note that noteWithPayment created; zero until it runs.
    int m_note = 0;
};

ContractsTab &TestNoteCommands::noteWithPayment(qint64 paidCents)
{
    // One contract with a single note of 1.000,00 due 01.10.2026, then the tab is shown so the
    // note list is open.
    const int contract = m_fx->addContract(100000);
    m_note = m_fx->addNote(contract, QDate(2026, 10, 1), 100000, paidCents);
    return m_fx->openContracts();
}

int TestNoteCommands::noteValue(const char *column)
{
    return m_fx->scalar(u"select %1 from senetler where id = :p0"_s.arg(QLatin1String(column)), {m_note}).toInt();
}

void TestNoteCommands::menuInItsOrder()
{
    ContractsTab &tab = m_fx->openContracts();
    QStringList entries;
    // Separators appear as "-", so the expected list fixes both the order of the entries and where
    // each group breaks.
    for (QAction *action : tab.pmSenetler->actions())
        entries << (action->isSeparator() ? u"-"_s : action->text());
    QCOMPARE(entries, (QStringList{u"Senet Öde"_s, u"Senet Ödemelerini Göster"_s, u"-"_s, u"Senet Bas"_s,
                                   u"Senet Basım Tekli"_s, u"Senet Basım Genel Toplamlı"_s, u"Senet Dökümü"_s,
                                   u"Tahsilat Makbuzu Bas"_s, u"-"_s, u"Senet İptal Oldu"_s,
                                   u"Senet İptali İşlemini Geri Al"_s, u"-"_s, u"Avukata Verildi"_s, u"-"_s,
                                   u"Faturası Kesildi"_s, u"Faturalamayı İptal Et"_s,
                                   u"Fatura Yazdır (Seçili Takside)"_s, u"Fatura Yazdır (Sözleşme Tutarı)"_s}));
}

void TestNoteCommands::cancelAndRestore_data()
{
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("cancelled");
    QTest::newRow("unpaid, yes") << qint64(0) << true << QStringList{kCancelQuestion} << 1;
    QTest::newRow("unpaid, no") << qint64(0) << false << QStringList{kCancelQuestion} << 0;
    // Any payment, even one cent, makes the command refuse the cancel without asking, and the note
    // stays uncancelled.
    QTest::newRow("paid in part") << qint64(1) << true << QStringList{kRefusal} << 0;
    QTest::newRow("paid") << qint64(100000) << true << QStringList{kRefusal} << 0;
}

void TestNoteCommands::cancelAndRestore()
{
    QFETCH(qint64, paid);
    QFETCH(bool, yes);
    QFETCH(QStringList, messages);
    QFETCH(int, cancelled);
    ContractsTab &tab = noteWithPayment(paid);
    MessageRecorder recorder;
    // The answer is queued before the action, so the question is answered as soon as it is asked.
    yes ? recorder.answerYes() : recorder.answerNo();
    tab.actSenetIptal->trigger();
    QCOMPARE(recorder.texts(), messages);
    QCOMPARE(noteValue("iptal"), cancelled);
    QCOMPARE(tab.tblSenetler->value(u"IPTAL"_s).toInt(), cancelled);  // the list was read again
    // Only a cancelled note goes on to the restore, which must clear both the column and the row
    // style.
    if (!cancelled)
        return;
    QCOMPARE(tab.grdSenetler->gridModel()->rowStyle(0), u"iptal"_s);
    recorder.clear();
    recorder.answerYes();
    tab.actSenetIptalGeriAl->trigger();
    QCOMPARE(recorder.texts(), QStringList{kRestoreQuestion});
    QCOMPARE(noteValue("iptal"), 0);
    QCOMPARE(tab.grdSenetler->gridModel()->rowStyle(0), QString());
}

// A note command commits its own change only: a name typed on the card and not
// saved stays unsaved, neither stored nor lost.
void TestNoteCommands::commandsKeepTheCardsUnsavedEdits_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("column");  // of the note, 1 afterwards
    QTest::newRow("cancel") << u"actSenetIptal"_s << u"iptal"_s;
    QTest::newRow("lawyer") << u"actAvukataVerildi"_s << u"avukatdurum"_s;
    QTest::newRow("invoiced") << u"actFaturasiKesildi"_s << u"faturadurum"_s;
}

void TestNoteCommands::commandsKeepTheCardsUnsavedEdits()
{
    QFETCH(QString, command);
    QFETCH(QString, column);
    ContractsTab &tab = noteWithPayment(0);
    TfrmOgrenci &card = *m_fx->card;
    // The name is changed only in the card's dataset, leaving it in Edit with a value that is not
    // saved.
    card.tblOgrenci()->setValue(u"ADI"_s, u"Derya"_s);
    MessageRecorder messages;
    messages.answerYes();
    // The lawyer and invoiced screens are filled and saved here; the cancel command needs only the
    // Yes already queued.
    ModalHookScope hook([](Form *form) {
        if (auto *lawyer = qobject_cast<TfrmAvukataSenet *>(form)) {
            typeText(lawyer->edtAvukat, u"Av. Murat Aksoy"_s);
            click(lawyer->btnAvukataVer);
        } else if (auto *invoiced = qobject_cast<TfrmFaturasiKesildi *>(form)) {
            click(invoiced->btnKaydet);
        }
    });
    tab.findChild<QAction *>(command)->trigger();
    // Each command sets its own column of the note to 1. Meanwhile the database still holds the
    // original first name, and the dataset keeps the typed one in Edit.
    QCOMPARE(noteValue(qPrintable(column)), 1);
    QCOMPARE(m_fx->scalar(u"select adi from ogrenci where id = :p0"_s, {m_fx->student}).toString(), u"Deniz"_s);
    QCOMPARE(card.tblOgrenci()->value(u"ADI"_s).toString(), u"Derya"_s);
    QCOMPARE(card.tblOgrenci()->state(), Dataset::State::Edit);
}

void TestNoteCommands::lawyerKeepsOneRecordAndItsFirstDate()
{
    ContractsTab &tab = noteWithPayment(0);
    // The first handover is dated here. The second opening must keep this date while changing only
    // the note text.
    const QDate first(2026, 11, 20);
    ModalHookScope hook([&first](Form *form) {
        auto *lawyer = qobject_cast<TfrmAvukataSenet *>(form);
        QVERIFY(lawyer);
        // The first opening is an insert and gets the date and the lawyer. A later opening edits
        // the stored record and must show the stored lawyer.
        if (lawyer->tblAvukat()->state() == Dataset::State::Insert) {
            typeText(lawyer->edtVerilisTarihi, first.toString(u"dd.MM.yyyy"_s));
            typeText(lawyer->edtAvukat, u"Av. Murat Aksoy"_s);
        } else {
            QCOMPARE(lawyer->edtAvukat->text(), u"Av. Murat Aksoy"_s);
            typeText(lawyer->edtAciklama, u"İkinci ihtar gönderildi"_s);
        }
        click(lawyer->btnAvukataVer);
    });
    tab.actAvukataVerildi->trigger();
    tab.actAvukataVerildi->trigger();
    // Two handovers of the same note still leave one row, with the first date, the second text and
    // the session's user.
    QCOMPARE(m_fx->count(u"select count(*) from avukattakisenet where senetno = :p0"_s, {m_note}), 1);
    QCOMPARE(m_fx->scalar(u"select verilistarihi from avukattakisenet"_s).toDate(), first);
    QCOMPARE(m_fx->scalar(u"select aciklama from avukattakisenet"_s).toString(), u"İkinci ihtar gönderildi"_s);
    QCOMPARE(m_fx->scalar(u"select kaydialan from avukattakisenet"_s).toString(), Oturum.userName);
    QCOMPARE(tab.tblSenetler->value(u"AVUKATDURUM"_s).toInt(), 1);

    // Taken back after a No, then a Yes: the record goes, the note is no longer with the lawyer.
    MessageRecorder messages;
    // Two answers are queued: No for the first take-back, which keeps the record, and Yes for the
    // second, which deletes it and clears avukatdurum.
    messages.answerNo();
    messages.answerYes();
    // Each lawyer form opened from here on has btnAvukattanAl pressed instead of btnAvukataVer.
    ModalHookScope back([](Form *form) { click(qobject_cast<TfrmAvukataSenet *>(form)->btnAvukattanAl); });
    tab.actAvukataVerildi->trigger();
    QCOMPARE(m_fx->count(u"select count(*) from avukattakisenet"_s), 1);
    tab.actAvukataVerildi->trigger();
    QCOMPARE(messages.texts(), QStringList(2, u"Avukata verilen senet iptalini Onaylıyor musunuz?"_s));
    QCOMPARE(m_fx->count(u"select count(*) from avukattakisenet"_s), 0);
    QCOMPARE(noteValue("avukatdurum"), 0);
}

void TestNoteCommands::commandsWithoutNotesDoNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("withContract");  // a contract without notes, or no contract at all
    // Eight commands, each with and without a contract, give sixteen rows named like
    // "actSenetBas/contract".
    for (const char *command : {"actSenetOdemeleri", "actSenetBas", "actSenetBasimTekli", "actSenetBasimGenel",
                                "actSenetDokumu", "actSenetIptal", "actSenetIptalGeriAl", "actAvukataVerildi"})
        for (bool withContract : {true, false})
            QTest::addRow("%s/%s", command, withContract ? "contract" : "none")
                << QString::fromLatin1(command) << withContract;
}

void TestNoteCommands::commandsWithoutNotesDoNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, withContract);
    if (withContract)
        m_fx->addContract(100000);
    ContractsTab &tab = m_fx->openContracts();
    // contractId is null exactly when no contract was added, so in both rows the tab has no notes.
    QCOMPARE(tab.contractId().isNull(), !withContract);
    MessageRecorder messages;  // a question would fail the test: none is asked
    // Neither a screen nor a message may appear, and no lawyer record may be written.
    QCOMPARE(trigger(tab.findChild<QAction *>(command), messages), QStringList());
    QCOMPARE(m_fx->count(u"select count(*) from avukattakisenet"_s), 0);
}

void TestNoteCommands::paymentsOfTheNoteOnly()
{
    ContractsTab &tab = noteWithPayment(60000);
    // A second note of the same contract gets its own collection, M-103, which must not reach this
    // note's list or its receipts.
    const int other = m_fx->addNote(tab.contractId().toInt(), QDate(2026, 11, 1), 100000, 10000);
    m_fx->addCollection(m_note, 25000, QDate(2026, 10, 1), u"M-101"_s);
    m_fx->addCollection(m_note, 35000, QDate(2026, 10, 15), u"M-102"_s);
    m_fx->addCollection(other, 10000, QDate(2026, 11, 1), u"M-103"_s);
    // The notes and collections were written after the tab opened, so the notes are read again and
    // the cursor is put back on m_note.
    tab.rereadNotes();
    QVERIFY(tab.tblSenetler->locate(u"ID"_s, m_note));
    Printed receipts;
    ModalHookScope hook([&receipts](Form *form) {
        auto *payments = qobject_cast<TfrmSenetOdemeleri *>(form);
        // Any form other than the payments list is the receipt preview that its print button
        // opens, read against tahsilat_kasa.
        if (!payments) {
            receipts = readPreview(form, u"tahsilat_kasa"_s);
            return;
        }
        // Only m_note's two collections appear: 250,00 + 350,00 = 600,00 in the amount footer and
        // 2 in the count footer.
        QCOMPARE(payments->tblOdemeler()->rowCount(), 2);
        QCOMPARE(payments->grdOdemeler->footerText(u"ISLEMTUTARI"_s), u"600,00"_s);
        QCOMPARE(payments->grdOdemeler->footerText(u"ISLEMTURU"_s), u"2"_s);
        // Printing reads templates from designFolder, so it is pointed at the source tree's
        // templates before the print button is pressed.
        Oturum.designFolder = projectSourceDir() + u"/templates"_s;
        click(payments->btnYazdir);
    });
    tab.actSenetOdemeleri->trigger();
    // One receipt per payment, each with its own amount in words.
    const QString &printed = receipts.text;
    // Both receipts share a single page, with no warning and no variable left without a value.
    QCOMPARE(receipts.pages, 1);
    QVERIFY2(receipts.warnings.isEmpty(), qPrintable(receipts.warnings.join(u'\n')));
    QVERIFY2(receipts.unresolved.isEmpty(), qPrintable(receipts.unresolved.join(u", "_s)));
    QVERIFY2(printed.contains(u"M-101"_s) && printed.contains(u"M-102"_s) && !printed.contains(u"M-103"_s),
             qPrintable(printed));
    QVERIFY2(printed.contains(u"Yalnız # İKİYÜZELLİ TL  # Alınmıştır."_s), qPrintable(printed));
    QVERIFY(printed.contains(u"Yalnız # ÜÇYÜZELLİ TL  # Alınmıştır."_s));
}

void TestNoteCommands::enrolmentEditOpensTheEditorOnARow()
{
    const int contract = m_fx->addContract(100000);
    ContractsTab &tab = m_fx->openContracts();
    MessageRecorder messages;
    QAction *edit = tab.findChild<QAction *>(u"actEgitimDuzenle"_s);
    // With no enrolment row, the action opens nothing and shows nothing.
    QCOMPARE(trigger(edit, messages), QStringList());  // no enrolment: nothing to edit
    m_fx->addEnrolment(contract);
    // After the enrolment is written, rereadNotes brings it into the tab, so the action has a row
    // to edit.
    tab.rereadNotes();
    QCOMPARE(trigger(edit, messages), QStringList{u"TfrmEgitimDuzenle"_s});
}

KURS_REGISTER_TEST(TestNoteCommands)
// "Fatura Yazdır (Seçili Takside)" opens an invoice of the note's amount linked
// to it, which closing unsaved leaves behind nowhere; "Faturalamayı İptal Et"
// clears the flag "Faturası Kesildi" set.
void TestNoteCommands::invoiceOfTheNoteAndItsFlag()
{
    ContractsTab &tab = noteWithPayment(0);
    int opened = 0;
    // Invoice forms are counted and checked for a detail row linked to m_note at the note's
    // 1.000,00. The hook leaves them without saving, so faturadetay stays empty.
    ModalHookScope hook([&](Form *form) {
        if (auto *invoice = qobject_cast<TfrmFaturaEkle *>(form)) {
            ++opened;
            QCOMPARE(invoice->tblFaturaDetay()->value(u"SENETID"_s).toInt(), m_note);
            QCOMPARE(invoice->tblFaturaDetay()->value(u"KDVLITOPLAM"_s).toDouble(), 1000.0);
        } else if (auto *invoiced = qobject_cast<TfrmFaturasiKesildi *>(form)) {
            click(invoiced->btnKaydet);
        }
    });
    tab.actFaturaSeciliTaksit->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(m_fx->count(u"select count(*) from faturadetay"_s), 0);

    // The invoiced form is saved by the hook to set faturadurum, and Faturalamayı İptal Et then
    // clears it on the same note.
    tab.actFaturasiKesildi->trigger();
    QCOMPARE(noteValue("faturadurum"), 1);
    tab.actFaturalamaIptal->trigger();
    QCOMPARE(noteValue("faturadurum"), 0);
}

#include "TestNoteCommands.moc"
