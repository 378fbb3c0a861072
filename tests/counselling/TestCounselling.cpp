// Psychologist notes and the needs list with its groups and print.
#include "AdminFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"
#include "counselling/NeedTotal.h"
#include "counselling/uIhtiyacGrup.h"
#include "counselling/uIhtiyaclar.h"
#include "counselling/uIhtiyaclarEkle.h"
#include "counselling/uPsikolog.h"
#include "counselling/uPsikologEkle.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "session/Oturum.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Seeds the counselling tables through the fixture's insert, without any screen, so each test
// starts from known rows. Each helper returns what insert returns, and the tests use that value as
// the new row's id.
class CounsellingDb : public AdminFixture {
public:
    int addNote(int student, const QString &notes)
    {
        // The database dates the note with current_date, so the note always carries the day the
        // test runs.
        return insert(u"insert into psikoloji (ogrenciid, tarih, notlar) values (:p0, current_date, :p1)"_s,
                      {student, notes});
    }
    int addGroup(const QString &name) { return insert(u"insert into ihtiyacgruplari (grupadi) values (:p0)"_s, {name}); }
    int addNeed(const QVariant &group, const QString &item, const QDate &day)
    {
        // Every seeded need gets the same numbers: quantity 2, price 10, stored total 20, status
        // 0, branch '2' and term 7. So two seeded needs add up to 40, which is the "40,00" the
        // print test looks for.
        return insert(u"insert into ihtiyaclar (grupid, aciklama, tarih, durumu, miktari, fiyati, tutari, subeno, donemid)"
                      " values (:p0, :p1, :p2, 0, 2, 10, 20, '2', 7)"_s,
                      {group, item, day});
    }
};

// Opens the entry with `command` and lets `act` work in it.
template <typename Entry>
void onEntry(QPushButton *command, const std::function<void(Entry *)> &act)
{
    // This is set only when a screen of type Entry comes up. It is checked after the click, so a
    // button that opens no entry makes the test fail instead of passing with act never run.
    bool seen = false;
    // Every modal form passes through this hook. act runs inside it while the entry is open, and
    // screens of other types are let through untouched.
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<Entry *>(form);
        if (!entry)
            return;  // a screen the entry opens itself
        seen = true;
        act(entry);
    });
    click(command);
    QVERIFY(seen);
}

QStringList column(Dataset *list, const QString &field)
{
    // Reads one field as text from every row, first to last, so a test can compare the list's
    // whole content and order in one check. An empty dataset gives an empty list.
    QStringList values;
    for (int row = 0; row < list->rowCount(); ++row)
        values << list->value(row, list->fieldIndex(field)).toString();
    return values;
}

} // namespace

// Each slot builds its own CounsellingDb and screens, so every test asserts only on rows it seeded
// itself.
class TestCounselling : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notesOfEveryBranchOrOfOneChild();
    void newNoteNeedsAChild();
    void savedNoteStaysWithItsChild();
    void deleteAsksItsOwnQuestion();
    void totalIsQuantityTimesPrice_data();
    void totalIsQuantityTimesPrice();
    void newNeedNeedsAGroupAndKeepsIt();
    void listNarrowsToTheDays();
    void deletedGroupLeavesItsNeeds();
    void groupsAreStoredOnlyByKaydet();
    void printListsTheNeeds();
};

void TestCounselling::notesOfEveryBranchOrOfOneChild()
{
    CounsellingDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    const int ece = db.addStudent(u"Ece"_s, u"Demir"_s, u"2"_s);  // another branch's child
    db.addNote(ali, u"Uyum sorunu yok"_s);
    db.addNote(ece, u"Çekingen"_s);

    TfrmPsikolog all;
    all.show();
    // A list built without a child shows the notes of both branches. That is why the count is 2
    // even though Ece's note belongs to branch "2".
    QCOMPARE(all.tblPsikolog()->rowCount(), 2);
    QVERIFY(column(all.tblPsikolog(), u"OGRENCIADI"_s).contains(u"Ece Demir"_s));

    // Built with the child's id, the list narrows to that child's notes, so only the seeded note
    // of Ali is listed.
    TfrmPsikolog one(ali);
    one.show();
    QCOMPARE(column(one.tblPsikolog(), u"NOTLAR"_s), QStringList{u"Uyum sorunu yok"_s});
    // A new note made from the child's card is that child's.
    onEntry<TfrmPsikologEkle>(one.btnYeni, [](TfrmPsikologEkle *entry) {
        // Opened from a child's list, the entry already has a child chosen, with a key above zero.
        QCOMPARE(entry->cmbOgrenci->key().toInt() > 0, true);
        typeText(entry->memNotlar, u"Oyunlara katılıyor"_s);
        click(entry->btnKaydet);
    });
    // Ali now has the seeded note plus the saved one. The open list shows both without the test
    // reopening it.
    QCOMPARE(db.count(u"select count(*) from psikoloji where ogrenciid = :p0"_s, {ali}), 2);
    QCOMPARE(one.tblPsikolog()->rowCount(), 2);
    // Its id came from the anecdote records' generator.
    QCOMPARE(db.scalar(u"select max(id) from psikoloji"_s).toInt(),
             db.scalar(u"select gen_id(gen_anekdot_id, 0) from rdb$database"_s).toInt());
}

void TestCounselling::newNoteNeedsAChild()
{
    CounsellingDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    TfrmPsikolog list;
    list.show();
    MessageRecorder messages;
    onEntry<TfrmPsikologEkle>(list.btnYeni, [&](TfrmPsikologEkle *entry) {
        QVERIFY(entry->cmbOgrenci->isEnabled());
        typeText(entry->memNotlar, u"Kime ait olduğu seçilmedi"_s);
        click(entry->btnKaydet);
        // The first save, with no child chosen, must warn, keep the entry open and write nothing.
        // The second save, after a pick, stores the note.
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
        QCOMPARE(messages.last().text, u"Öğrenci Seçmediniz!"_s);
        QVERIFY(entry->isVisible());
        QCOMPARE(db.count(u"select count(*) from psikoloji"_s), 0);
        pick(entry->cmbOgrenci, ali);
        click(entry->btnKaydet);
    });
    QCOMPARE(db.count(u"select count(*) from psikoloji where ogrenciid = :p0"_s, {ali}), 1);
}

// The note's update never writes the child: the choice is closed on a saved
// note instead of being shown and silently dropped.
void TestCounselling::savedNoteStaysWithItsChild()
{
    CounsellingDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    db.addStudent(u"Ece"_s, u"Demir"_s);
    const int note = db.addNote(ali, u"İlk görüşme"_s);
    TfrmPsikolog list;
    list.show();
    // btnIncele opens the entry on the list's current row, which here is Ali's only note.
    onEntry<TfrmPsikologEkle>(list.btnIncele, [](TfrmPsikologEkle *entry) {
        QVERIFY(!entry->cmbOgrenci->isEnabled());
        typeText(entry->edtOzelAlan1, u"Veli bilgilendirildi"_s);
        click(entry->btnKaydet);
    });
    // Only the special field was changed, so the child is compared with the seeded one to show the
    // save left it alone.
    QCOMPARE(db.scalar(u"select ogrenciid from psikoloji where id = :p0"_s, {note}).toInt(), ali);
    QCOMPARE(db.scalar(u"select ozelalan1 from psikoloji where id = :p0"_s, {note}).toString(), u"Veli bilgilendirildi"_s);
}

void TestCounselling::deleteAsksItsOwnQuestion()
{
    CounsellingDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    db.addNote(ali, u"Birinci"_s);
    db.addNote(ali, u"İkinci"_s);
    TfrmPsikolog list(ali);
    list.show();
    MessageRecorder messages;
    // Answers are queued in order: the first confirmation gets No and the second gets Yes.
    messages.answerNo();
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(messages.last().text, u"Bilgiler Silinecek Onaylıyor musunuz?"_s);
    // The answer No leaves both notes in place.
    QCOMPARE(db.count(u"select count(*) from psikoloji"_s), 2);
    click(list.btnSil);
    QCOMPARE(db.count(u"select count(*) from psikoloji"_s), 1);
    // The entry's own " Sil" asks the same and closes.
    messages.answerYes();
    onEntry<TfrmPsikologEkle>(list.btnIncele, [](TfrmPsikologEkle *entry) { click(entry->btnSil); });
    QCOMPARE(messages.last().text, u"Bilgiler Silinecek Onaylıyor musunuz?"_s);
    QCOMPARE(db.count(u"select count(*) from psikoloji"_s), 0);
    // After the entry's own delete, the list no longer shows any row.
    QVERIFY(list.tblPsikolog()->isEmpty());
}

void TestCounselling::totalIsQuantityTimesPrice_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");
    // 3 × 12,50 = 37.50. The comma is the typed decimal separator, and the point comes from the
    // stored Decimal's text.
    QTest::newRow("3 x 12,50") << "3" << "12,50" << "37.50";
    // 0,33 × 0,50 = 0,165, which the expected value rounds to 0.17.
    QTest::newRow("rounded to the kuruş") << "0,33" << "0,50" << "0.17";
    // Without a price, the stored total stays null. It is compared below as an empty string.
    QTest::newRow("no price yet") << "4" << "" << "";
}

void TestCounselling::totalIsQuantityTimesPrice()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, total);
    CounsellingDb db;
    const int group = db.addGroup(u"Kırtasiye"_s);
    TfrmIhtiyaclar list;
    list.show();
    MessageRecorder messages;
    onEntry<TfrmIhtiyaclarEkle>(list.btnYeni, [&](TfrmIhtiyaclarEkle *entry) {
        pick(entry->cmbGrup, group);
        typeText(entry->edtAciklama, u"Boya kalemi"_s);
        typeText(entry->edtMiktari, quantity);
        if (!price.isEmpty())
            typeText(entry->edtFiyati, price);
        // The total is computed, so the field must not take typing: it is either disabled or
        // read-only.
        QVERIFY(!entry->edtTutari->isEnabled() || entry->edtTutari->isReadOnly());
        click(entry->btnKaydet);
    });
    // An empty recorder means no warning came up. On failure, the last message is printed.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.last().text));
    const QVariant stored = db.scalar(u"select tutari from ihtiyaclar"_s);
    QCOMPARE(stored.isNull() ? QString() : stored.value<Decimal>().toString(), total);
}

// The need's update never writes the group: required on a new need, closed on a saved one.
void TestCounselling::newNeedNeedsAGroupAndKeepsIt()
{
    CounsellingDb db;
    const int toys = db.addGroup(u"Oyuncak"_s);
    db.addGroup(u"Temizlik"_s);
    TfrmIhtiyaclar list;
    list.show();
    MessageRecorder messages;
    onEntry<TfrmIhtiyaclarEkle>(list.btnYeni, [&](TfrmIhtiyaclarEkle *entry) {
        typeText(entry->edtAciklama, u"Lego seti"_s);
        click(entry->btnKaydet);
        QCOMPARE(messages.last().text, u"Grup Seçmediniz!"_s);
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
        QCOMPARE(db.count(u"select count(*) from ihtiyaclar"_s), 0);
        pick(entry->cmbGrup, toys);
        click(entry->btnKaydet);
    });
    QCOMPARE(db.count(u"select count(*) from ihtiyaclar"_s), 1);
    // The row's branch reads "1", unlike the '2' that addNeed writes, so the entry filled the
    // branch itself. The status starts at 0.
    QCOMPARE(db.scalar(u"select subeno from ihtiyaclar"_s).toString(), u"1"_s);
    QCOMPARE(db.scalar(u"select durumu from ihtiyaclar"_s).toInt(), 0);
    // The list lands on the new row and shows its group's name, not only the id.
    QCOMPARE(list.tblIhtiyaclar()->value(u"GRUPADI"_s).toString(), u"Oyuncak"_s);

    onEntry<TfrmIhtiyaclarEkle>(list.btnIncele, [](TfrmIhtiyaclarEkle *entry) {
        QVERIFY(!entry->cmbGrup->isEnabled());
        // Only the status changes on the saved need. The group choice is closed, as the check
        // above requires.
        pick(entry->cmbDurumu, 1);
        click(entry->btnKaydet);
    });
    // The group is still the one chosen at creation after the second save.
    QCOMPARE(db.scalar(u"select grupid from ihtiyaclar"_s).toInt(), toys);
    QCOMPARE(db.scalar(u"select durumu from ihtiyaclar"_s).toInt(), 1);
}

void TestCounselling::listNarrowsToTheDays()
{
    CounsellingDb db;
    const int group = db.addGroup(u"Mutfak"_s);
    db.addNeed(group, u"Tencere"_s, QDate(2026, 3, 1));
    db.addNeed(group, u"Tabak"_s, QDate(2026, 4, 10));
    db.addNeed(group, u"Çatal"_s, QDate(2026, 5, 20));
    TfrmIhtiyaclar list;
    list.show();
    // With no dates set, the list shows all three needs, ordered by date.
    QCOMPARE(column(list.tblIhtiyaclar(), u"ACIKLAMA"_s), (QStringList{u"Tencere"_s, u"Tabak"_s, u"Çatal"_s}));
    // A start date alone drops March. Adding an end date then drops May as well.
    list.edtTarih1->setDate(QDate(2026, 4, 1));
    click(list.btnSorgula);
    QCOMPARE(column(list.tblIhtiyaclar(), u"ACIKLAMA"_s), (QStringList{u"Tabak"_s, u"Çatal"_s}));
    list.edtTarih2->setDate(QDate(2026, 4, 30));
    click(list.btnSorgula);
    QCOMPARE(column(list.tblIhtiyaclar(), u"ACIKLAMA"_s), QStringList{u"Tabak"_s});

    MessageRecorder messages;
    // A start date after the end date is refused with a warning, and the previous result stays on
    // screen.
    list.edtTarih1->setDate(QDate(2026, 5, 1));
    click(list.btnSorgula);
    QCOMPARE(messages.last().text, u"Başlangıç tarihi bitiş tarihinden sonra olamaz!"_s);
    QCOMPARE(column(list.tblIhtiyaclar(), u"ACIKLAMA"_s), QStringList{u"Tabak"_s});
}

void TestCounselling::deletedGroupLeavesItsNeeds()
{
    CounsellingDb db;
    const int group = db.addGroup(u"Bahçe"_s);
    db.addNeed(group, u"Hortum"_s, QDate(2026, 3, 1));
    TfrmIhtiyacGrup groups;
    groups.show();
    MessageRecorder messages;
    messages.answerYes();
    // The group list's delete asks its own question. After Yes, the only group is gone.
    click(groups.btnSil);
    QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
    QCOMPARE(db.count(u"select count(*) from ihtiyacgruplari"_s), 0);
    TfrmIhtiyaclar list;
    list.show();
    // The need outlives its group. The list still shows it, with a null group name.
    QCOMPARE(list.tblIhtiyaclar()->rowCount(), 1);
    QVERIFY(list.tblIhtiyaclar()->value(u"GRUPADI"_s).isNull());
}

// Rows the grid posted when the user moved on wait on the shared transaction:
// "Kapat" takes them back instead of leaving them for another screen's commit.
void TestCounselling::groupsAreStoredOnlyByKaydet()
{
    CounsellingDb db;
    {
        // The inner block destroys the screen before the commit below, so only what Kapat left
        // behind can reach the database.
        TfrmIhtiyacGrup groups;
        groups.show();
        click(groups.btnYeni);
        groups.dataset()->setValue(u"GRUPADI"_s, u"Bahçe"_s);
        // post only moves the row into the dataset's pending edits on the shared transaction.
        // Nothing has been stored by Kaydet yet.
        groups.dataset()->post();
        click(groups.btnKapat);
    }
    // Committing the shared transaction would store anything still pending, so a count of zero
    // shows that Kapat withdrew the posted row.
    dModulKres->tr.commit();
    QCOMPARE(db.count(u"select count(*) from ihtiyacgruplari"_s), 0);

    TfrmIhtiyacGrup groups;
    groups.show();
    click(groups.btnYeni);
    groups.dataset()->setValue(u"GRUPADI"_s, u"Kırtasiye"_s);
    // Kaydet stores the row on its own, with no commit from the test.
    click(groups.btnKaydet);
    QCOMPARE(db.scalar(u"select grupadi from ihtiyacgruplari"_s).toString(), u"Kırtasiye"_s);
}

void TestCounselling::printListsTheNeeds()
{
    CounsellingDb db;
    const int group = db.addGroup(u"Kırtasiye"_s);
    db.addNeed(group, u"Resim kâğıdı"_s, QDate(2026, 3, 1));
    db.addNeed(group, u"Makas"_s, QDate(2026, 3, 2));
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    TfrmIhtiyaclar list;
    list.show();
    MessageRecorder messages;
    // previewText prints through btnYazdir and returns the preview's text. Any message raised
    // while printing is caught by the recorder.
    const QString text = previewText(list.btnYazdir);
    QVERIFY2(messages.isEmpty(), qPrintable(messages.last().text));
    QVERIFY2(text.contains(u"İHTİYAÇ LİSTESİ"_s), qPrintable(text));
    QVERIFY(text.contains(u"Resim kâğıdı"_s));
    QVERIFY(text.contains(u"Kırtasiye"_s));
    QVERIFY(text.contains(u"01.03.2026"_s));
    // Two seeded needs are counted. 40,00 is their two stored totals of 20 added together.
    QVERIFY(text.contains(u"İhtiyaç Sayısı: 2"_s));
    QVERIFY(text.contains(u"40,00"_s));
}

KURS_REGISTER_TEST(TestCounselling)
#include "TestCounselling.moc"
