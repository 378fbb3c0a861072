/*
 * Drives the activity list and the activity report screens on a fixture of their own per test,
 * checking what the screens show and what they write back. Each test seeds activities,
 * participants, plan rows and notes through the fixture. It then opens a screen, presses its
 * buttons with click and choose, and reads the outcome from the screen's datasets, grid footers,
 * the recorded messages or an exported sheet. MessageRecorder both catches the message boxes and
 * supplies the answers to them, so an answer must be queued before the click that asks.
 */
#include "ActivitiesFixture.h"
#include "TestMain.h"
#include "UserActions.h"

#include "activities/uFaaliyetRapor.h"
#include "activities/uFaaliyetler.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/sheet/SheetReader.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "Adı Soyadı Etkinlik: kalan" per row of the debt page.
QStringList debtRows(Dataset *debts)
{
    QStringList rows;
    for (int row = 0; row < debts->rowCount(); ++row) {
        const auto value = [&](const char *field) { return debts->value(row, debts->fieldIndex(QLatin1String(field))); };
        // Builds one text per row so a whole page compares in a single QCOMPARE. KALAN goes
        // through Decimal::toString, which writes a dot (50.00), while the grid footer read later
        // writes a comma (100,00).
        rows << u"%1 %2 %3: %4"_s.arg(value("ADI").toString(), value("SOYADI").toString(),
                                     value("FAALIYETADI").toString(), value("KALAN").value<Decimal>().toString());
    }
    return rows;
}

} // namespace

// The activity list and the activity report.
class TestActivityLists : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new fixture is built before each test function and destroyed after it, so every test
    // starts from a fixture of its own.
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void listDeletesWithParticipantsAndNotes();
    void debtPageCountsWhatIsOwed();
    void participantPageFiltersAndExportsTheShownPage();

private:
    std::optional<ActivitiesFixture> m_fx;
};

// The list holds the branch's activities of the term; "Sil" takes the activity's
// participants and notes with it, and refuses while anything is paid.
void TestActivityLists::listDeletesWithParticipantsAndNotes()
{
    // The 100 after the amount is a payment, the same argument that leaves 1,00 owed in the debt
    // test. It is what makes the delete below refuse this activity, while the second activity's
    // note has none.
    const int paid = m_fx->addActivity(u"Yüzme"_s);
    m_fx->addParticipant(paid, m_fx->student, u"Deniz Yılmaz"_s);
    m_fx->addActivityNote(paid, m_fx->student, QDate(2026, 10, 1), 5000, 100);
    const int open = m_fx->addActivity(u"Tiyatro"_s);
    m_fx->addPlanRow(open, QDate(2026, 10, 1), 5000);
    m_fx->addParticipant(open, m_fx->student, u"Deniz Yılmaz"_s);
    m_fx->addActivityNote(open, m_fx->student, QDate(2026, 10, 1), 5000);
    // These two rows are in term 2 and in branch '2', so the count of 2 below holds only if the
    // list leaves both out.
    m_fx->insert(u"insert into faaliyetler (faaliyetadi, subeno, donem) values ('Eski Gezi', '1', 2)"_s);
    m_fx->insert(u"insert into faaliyetler (faaliyetadi, subeno, donem) values ('Başka Şube', '2', 1)"_s);

    TfrmFaaliyetler list;
    list.show();
    Dataset *activities = list.tblEtkinlik();
    QCOMPARE(activities->rowCount(), 2);

    MessageRecorder messages;
    QVERIFY(activities->locate(u"ID"_s, paid));
    // The Yes is spent on the confirmation question; the payment check comes after it and refuses.
    // The rows and the paid note therefore stay.
    messages.answerYes();
    click(list.btnSil);
    // The order matters: the question comes first and the refusal second, so the payment check
    // runs only once the user has agreed.
    QCOMPARE(messages.texts(), (QStringList{u"Seçili Etkinliği Silmek İstiyor musunuz?"_s,
                                            u"Bazı Öğrencilerin Faaliyet Ödemeler Mevcut.\nÖncelikle Kasadan Bu "
                                            "Faaliyete Ait Ödemeleri Silmelisiniz!"_s}));
    QCOMPARE(activities->rowCount(), 2);
    QCOMPARE(m_fx->notesOf(paid).size(), 1);

    // The unpaid activity goes together with its plan row, participant and note. The paid
    // activity's participant from the first part must still be there.
    QVERIFY(activities->locate(u"ID"_s, open));
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(activities->rowCount(), 1);
    QCOMPARE(m_fx->count(u"select count(*) from faaliyetler where id = :p0"_s, {open}), 0);
    QCOMPARE(m_fx->participants(open), 0);
    QCOMPARE(m_fx->planOf(open), QStringList());
    QCOMPARE(m_fx->notesOf(open), QStringList());
    QCOMPARE(m_fx->participants(paid), 1);
}

// Due up to today, cancelled notes left out, a debt of 1,00 or less not shown,
// and two children of one name kept apart.
void TestActivityLists::debtPageCountsWhatIsOwed()
{
    // Dates are counted from the current day because the page takes notes due up to today. A note
    // dated today counts as due, as ali2's row shows.
    const QDate today = QDate::currentDate();
    const int ali1 = m_fx->add({.name = u"Ali"_s, .surname = u"Kaya"_s});
    const int ali2 = m_fx->add({.name = u"Ali"_s, .surname = u"Kaya"_s});
    const int ece = m_fx->add({.name = u"Ece"_s, .surname = u"Demir"_s});
    const int swim = m_fx->addActivity(u"Yüzme"_s);
    // Amounts read as hundredths here: 10000 owed with 9900 paid leaves 1.00, and 5000 shows as
    // 50.00 below.
    m_fx->addActivityNote(swim, m_fx->student, today.addDays(-5), 10000, 9900);  // 1,00 left: not shown
    m_fx->addActivityNote(swim, ali1, today.addDays(-5), 5000);
    // 5000 owed with 2000 paid gives 30.00. The second Ali Kaya gets a row of his own instead of
    // being summed with the first.
    m_fx->addActivityNote(swim, ali2, today, 5000, 2000);
    m_fx->addActivityNote(swim, ece, today.addDays(-5), 3000, 0, 1);  // cancelled
    m_fx->addActivityNote(swim, ece, today.addDays(-5), 2000);
    m_fx->addActivityNote(swim, ece, today.addDays(1), 4000);  // not due yet

    TfrmFaaliyetRapor report;
    report.show();
    // Page 1 of the tab widget is the debt page that borclu's Listele fills.
    report.pcRapor->setCurrentIndex(1);
    click(report.borclu.btnListele);
    QCOMPARE(debtRows(report.tblBorc()),
             (QStringList{u"Ali Kaya Yüzme: 50.00"_s, u"Ali Kaya Yüzme: 30.00"_s, u"Ece Demir Yüzme: 20.00"_s}));
    // KALAN sums what is left: 50 + 30 + 20 = 100,00. ODENECEK sums what was owed: 50 + 50 + 20 =
    // 120,00. The hidden 1,00, the cancelled note and the note not yet due add to neither.
    QCOMPARE(report.grdBorclu->footerText(u"KALAN"_s), u"100,00"_s);
    QCOMPARE(report.grdBorclu->footerText(u"ODENECEK"_s), u"120,00"_s);

    // A debt of 1,01 is shown.
    m_fx->sql(u"update senetler set odememiktari = 98.99 where ogrenciid = :p0"_s, {m_fx->student});
    // After the update the student's note has 100.00 - 98.99 = 1.01 left, just above the cut, so
    // listing again must show it.
    click(report.borclu.btnListele);
    QVERIFY(debtRows(report.tblBorc()).contains(u"Deniz Yılmaz Yüzme: 1.01"_s));
}

// The participant page narrows Listele by activity and by status. Then the debt page is listed and
// exported.
void TestActivityLists::participantPageFiltersAndExportsTheShownPage()
{
    const int ece = m_fx->add({.name = u"Ece"_s, .surname = u"Demir"_s});
    // The second argument puts Yüzme under the "Tamamlandı" filter. That filter later returns 2
    // rows, which only Yüzme's two participants can make.
    const int swim = m_fx->addActivity(u"Yüzme"_s, 1);
    // The activity name holds a quote mark, and choosing it must still narrow the list to its one
    // participant.
    const int play = m_fx->addActivity(u"Ali'nin Oyunu"_s);
    m_fx->addParticipant(swim, m_fx->student, u"Deniz Yılmaz"_s);
    m_fx->addParticipant(swim, ece, u"Ece Demir"_s);
    m_fx->addParticipant(play, ece, u"Ece Demir"_s);
    // This is the only note, due yesterday. It makes Ece the single debtor when the debt page is
    // listed later.
    m_fx->addActivityNote(play, ece, QDate::currentDate().addDays(-1), 7500);

    TfrmFaaliyetRapor report;
    report.show();
    click(report.katilan.btnListele);
    // With no filter chosen, every participant of both activities is listed: 2 + 1 = 3 rows.
    QCOMPARE(report.tblRapor()->rowCount(), 3);
    choose(report.katilan.cmbEtkinlik, u"Ali'nin Oyunu"_s);
    click(report.katilan.btnListele);
    QCOMPARE(report.tblRapor()->rowCount(), 1);
    QCOMPARE(report.tblRapor()->value(u"ADI"_s).toString(), u"Ece"_s);
    // Choosing an empty text clears the activity filter, so only the status filter applies on the
    // next Listele.
    choose(report.katilan.cmbEtkinlik, QString());
    choose(report.katilan.cmbDurumu, u"Tamamlandı"_s);
    click(report.katilan.btnListele);
    QCOMPARE(report.tblRapor()->rowCount(), 2);
    choose(report.katilan.cmbDurumu, u"Devam Ediyor"_s);
    click(report.katilan.btnListele);
    QCOMPARE(report.tblRapor()->rowCount(), 1);

    // Another page lists afresh, and "Excel'e Aktar" writes the page shown.
    report.pcRapor->setCurrentIndex(1);
    // Moving to the other page closes the dataset, so the participant results do not linger there.
    QVERIFY(!report.tblRapor()->isOpen());
    click(report.borclu.btnListele);
    QTemporaryDir folder;
    const QString path = folder.filePath(u"borc.xlsx"_s);
    // The save dialog is replaced by a function that returns the temporary path at once. The
    // previous provider is put back right after the click so the rest of the run gets the
    // original.
    GridExport::FileNameProvider previous = GridExport::fileNameProvider();
    GridExport::fileNameProvider() = [&](QWidget *, const QString &, const QStringList &, const QString &filter) {
        return GridExport::SaveChoice{path, filter};
    };
    click(report.btnExcel);
    GridExport::fileNameProvider() = previous;
    SheetReader sheet;
    // The reader's own error text is shown if the file cannot be opened.
    QVERIFY2(sheet.open(path), qPrintable(sheet.errorText()));
    QStringList header;
    for (int c = 0; c < sheet.columnCount(); ++c)
        header << sheet.text(0, c);
    // Row 0 holds the column titles and row 1 the first data row. Ece, the only debtor, must be in
    // the "Adı" column.
    QVERIFY2(header.contains(u"Borcu"_s), qPrintable(header.join(u'|')));
    QCOMPARE(sheet.text(1, header.indexOf(u"Adı"_s)), u"Ece"_s);
}

KURS_REGISTER_TEST(TestActivityLists)
#include "TestActivityLists.moc"
