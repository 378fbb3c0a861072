// The anecdote, systematic and play observation lists and forms, driven as a
// teacher or secretary drives them, for each of the three kinds.
#include "StudentFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"

#include "data/uDmodulKres.h"
#include "observations/ObservationKind.h"
#include "observations/uGozlemFormuEkle.h"
#include "observations/uGozlemListesi.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"
#include "students/uKresOgrenci.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Dereferences the pointer at `index` in ObservationKind::all(); addKindRows only writes indexes
// from 0 to size() - 1, so every index this gets is in range.
const ObservationKind &kindAt(int index)
{
    return *ObservationKind::all().at(index);
}

// Gives a test one data row per kind, named after the kind's table so that a failure report shows
// which kind failed; the "kind" column holds the index that kindAt turns back into the kind.
void addKindRows()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < ObservationKind::all().size(); ++i)
        QTest::newRow(qPrintable(kindAt(i).table)) << i;
}

// The kind's last memo: every kind has one, and it is what the tests type into.
QString memoField(const ObservationKind &kind)
{
    QString field;
    // Each Memo match overwrites the one before, so the loop ends on the last Memo field in
    // kind.fields.
    for (const ObservationKind::Field &f : kind.fields)
        if (f.editor == ObservationKind::Editor::Memo)
            field = f.field;
    return field;
}

// Every test gets two students, whose ids land in ali and ece, and one personel row of branch '1'
// named 'Ayşe Öğretmen', the name the teacher combo is later set to.
class ObservationFixture : public StudentFixture {
public:
    ObservationFixture()
    {
        ali = addStudent(u"Ali"_s, u"Yılmaz"_s);
        ece = addStudent(u"Ece"_s, u"Kara"_s);
        insert(u"insert into personel (adisoyadi, subeno) values ('Ayşe Öğretmen', '1')"_s);
    }

    int addForm(const ObservationKind &kind, int studentId, const QString &branch, int term, const QString &text)
    {
        // Inserts a form straight by SQL, going round the screens: the kind's table and memo
        // column are spliced in by arg, the five values are bound to :p0 to :p4, and the date is
        // fixed at 2026-03-02; the tests locate and read back by the returned id.
        return insert(u"insert into %1 (ogrenciid, subeno, donemid, tarih, %2) values (:p0, :p1, :p2, :p3, :p4)"_s
                          .arg(kind.table, memoField(kind)),
                      {studentId, branch, term, QDate(2026, 3, 2), text});
    }

    // Counts every row of the kind's table, whatever its child, branch or term.
    int forms(const ObservationKind &kind) { return count(u"select count(*) from "_s + kind.table); }
    // Reads one column of the row with this id; the column name is spliced into the SQL text, so
    // callers pass only names written in the tests.
    QVariant stored(const ObservationKind &kind, int id, const QString &field)
    {
        return scalar(u"select %1 from %2 where id = :p0"_s.arg(field, kind.table), {id});
    }

    // Ids of the two students the constructor adds.
    int ali = 0;
    int ece = 0;
};

QPlainTextEdit *memoOf(TfrmGozlemFormuEkle *form, const ObservationKind &kind)
{
    // Finds the entry's editor for the kind's memo field; the cast yields null if that editor is
    // not a QPlainTextEdit.
    return qobject_cast<QPlainTextEdit *>(form->editor(memoField(kind)));
}

// Runs `act` inside the entry the click opens; fails when none opens.
void inEntry(QPushButton *command, const std::function<void(TfrmGozlemFormuEkle *)> &act)
{
    int opened = 0;
    // When the cast fails, QVERIFY returns from the hook before the count goes up, so the QCOMPARE
    // after the click fails as well; two openings fail it too.
    ModalHookScope hook([&](Form *form) {
        auto *entry = qobject_cast<TfrmGozlemFormuEkle *>(form);
        QVERIFY(entry);
        ++opened;
        act(entry);
    });
    click(command);
    QCOMPARE(opened, 1);
}

} // namespace

// Each test with a _data slot calling addKindRows runs once per observation kind; the two without
// one choose their kinds themselves.
class TestObservationForms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newFormIsStoredWithBranchTermAndChild_data() { addKindRows(); }
    void newFormIsStoredWithBranchTermAndChild();
    void ribbonListsTheTermAndCardListsTheChild_data() { addKindRows(); }
    void ribbonListsTheTermAndCardListsTheChild();
    void reviewOnAnEmptyListDoesNothing_data() { addKindRows(); }
    void reviewOnAnEmptyListDoesNothing();
    void newFormWithoutChildIsRefused_data() { addKindRows(); }
    void newFormWithoutChildIsRefused();
    void storedFormKeepsItsChild_data() { addKindRows(); }
    void storedFormKeepsItsChild();
    void deletingAsksAndEmptyListAsksNothing();
    void cardEntriesOpenTheChildsForms();
    void printShowsTheUnsavedFormAndStoresNothing_data() { addKindRows(); }
    void printShowsTheUnsavedFormAndStoresNothing();
};

// The entry opens dated today; the branch "1" and term 1 read back are never typed, so they come
// from outside the entry, while the child, the two-line memo and, for kinds with a teacher, the
// teacher are the values entered.
void TestObservationForms::newFormIsStoredWithBranchTermAndChild()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    TfrmGozlemListesi list(k);
    list.show();
    inEntry(list.btnYeni, [&](TfrmGozlemFormuEkle *entry) {
        QCOMPARE(entry->edtTarih->date(), QDate::currentDate());
        pick(entry->cmbOgrenci, f.ece);
        typeText(memoOf(entry, k), u"Blok köşesinde kule yaptı."_s);
        QTest::keyClick(memoOf(entry, k), Qt::Key_Return);  // a memo keeps its lines
        typeText(memoOf(entry, k), u"Arkadaşına yardım etti."_s);
        // Only kinds whose entry has a teacher combo get one chosen; the check after the save
        // decides the same thing from the kind's third field.
        if (entry->cmbOgretmen)
            choose(entry->cmbOgretmen, u"Ayşe Öğretmen"_s);
        click(entry->btnKaydet);
    });
    QCOMPARE(f.forms(k), 1);
    // The id is read from the list's current row, so the list is expected to sit on the row just
    // saved.
    const int id = list.tblGozlem()->value(u"ID"_s).toInt();
    QCOMPARE(f.stored(k, id, u"OGRENCIID"_s).toInt(), f.ece);
    QCOMPARE(f.stored(k, id, u"SUBENO"_s).toString(), u"1"_s);
    QCOMPARE(f.stored(k, id, u"DONEMID"_s).toInt(), 1);
    QCOMPARE(f.stored(k, id, u"TARIH"_s).toDate(), QDate::currentDate());
    QCOMPARE(f.stored(k, id, memoField(k)).toString(), u"Blok köşesinde kule yaptı.\nArkadaşına yardım etti."_s);
    if (k.fields.at(2).editor == ObservationKind::Editor::Teacher)
        QCOMPARE(f.stored(k, id, u"GOZLEMYAPANOGRETMEN"_s).toString(), u"Ayşe Öğretmen"_s);
    // The list names the child of the row just stored.
    QCOMPARE(list.tblGozlem()->value(ObservationKind::studentNameField()).toString(), u"Ece Kara"_s);
    QCOMPARE(list.grdGozlem->footerText(ObservationKind::studentNameField()), u"Form Sayısı: 1"_s);
}

// Of the four forms added, the ribbon (no child given) is expected to show only the two of branch
// "1" and term 1, while the card for Ali shows all three of Ali's whatever their branch or term.
void TestObservationForms::ribbonListsTheTermAndCardListsTheChild()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    const int otherTerm = f.addTerm(u"2024-2025"_s);
    const int here = f.addForm(k, f.ali, u"1"_s, 1, u"bu dönem"_s);
    f.addForm(k, f.ali, u"1"_s, otherTerm, u"geçen dönem"_s);
    f.addForm(k, f.ali, u"2"_s, 1, u"başka şube"_s);
    f.addForm(k, f.ece, u"1"_s, 1, u"Ece"_s);

    TfrmGozlemListesi ribbon(k);
    ribbon.show();
    // 2 rows: `here` and Ece's form; the other-term form and the branch "2" form are left out.
    QCOMPARE(ribbon.tblGozlem()->rowCount(), 2);
    QVERIFY(ribbon.tblGozlem()->locateKey(here));
    QCOMPARE(ribbon.tblGozlem()->value(ObservationKind::studentNameField()).toString(), u"Ali Yılmaz"_s);

    // From the card: every form of the child, whatever the branch or term; a new
    // form starts on the card's child, and one saved for another child is gone
    // from the child's list when it is opened again.
    {
        TfrmGozlemListesi card(k, f.ali);
        card.show();
        QCOMPARE(card.tblGozlem()->rowCount(), 3);
        inEntry(card.btnYeni, [&](TfrmGozlemFormuEkle *entry) {
            QCOMPARE(entry->cmbOgrenci->key().toInt(), f.ali);
            pick(entry->cmbOgrenci, f.ece);
            click(entry->btnKaydet);
        });
    }
    // Ece had one form from the rows added above and gains the one saved from Ali's card, hence 2.
    QCOMPARE(f.count(u"select count(*) from %1 where ogrenciid = :p0"_s.arg(k.table), {f.ece}), 2);
    TfrmGozlemListesi again(k, f.ali);
    again.show();
    // Ali's card still lists 3: the form saved for Ece did not join it.
    QCOMPARE(again.tblGozlem()->rowCount(), 3);
}

void TestObservationForms::reviewOnAnEmptyListDoesNothing()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    TfrmGozlemListesi list(k);
    list.show();
    int opened = 0;
    // Should any form open, the hook saves it, which the final count of zero would also catch.
    ModalHookScope hook([&opened](Form *form) {
        ++opened;
        click(form->findChild<QPushButton *>(u"btnKaydet"_s));
    });
    MessageRecorder messages;
    click(list.btnIncele);
    // The grid's double click is emitted directly for row 0, though the list has no row, to cover
    // the second way into an entry.
    Q_EMIT list.grdGozlem->doubleClicked(0);
    QCOMPARE(opened, 0);
    QVERIFY(messages.messages().isEmpty());
    // Browse state shows neither route left the dataset in edit or insert.
    QCOMPARE(list.tblGozlem()->state(), Dataset::State::Browse);
    QCOMPARE(f.forms(k), 0);
}

void TestObservationForms::newFormWithoutChildIsRefused()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    TfrmGozlemListesi list(k);
    list.show();
    MessageRecorder messages;
    inEntry(list.btnYeni, [&](TfrmGozlemFormuEkle *entry) {
        typeText(memoOf(entry, k), u"Adı seçilmemiş"_s);
        // Saving with no child picked is refused with a warning, and the entry stays open with the
        // typed text intact.
        click(entry->btnKaydet);
        QCOMPARE(messages.last().text, u"Öğrenciyi seçmediniz!"_s);
        QCOMPARE(messages.last().caption, u"Uyarı"_s);
        QVERIFY(entry->isVisible());  // the typed text is still there to be saved with a child
        QCOMPARE(memoOf(entry, k)->toPlainText(), u"Adı seçilmemiş"_s);
    });
    QCOMPARE(f.forms(k), 0);
    // Closing without a child leaves no half row for a later commit to store.
    QCOMPARE(list.tblGozlem()->rowCount(), 0);
    dModulKres->tr.commitRetaining();
    QCOMPARE(f.forms(k), 0);
}

void TestObservationForms::storedFormKeepsItsChild()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    const int id = f.addForm(k, f.ali, u"1"_s, 1, u"ilk gözlem"_s);
    TfrmGozlemListesi list(k);
    list.show();
    MessageRecorder messages;
    inEntry(list.btnIncele, [&](TfrmGozlemFormuEkle *entry) {
        // A stored form's child combo is disabled and shows the stored child.
        QVERIFY(!entry->cmbOgrenci->isEnabled());
        QCOMPARE(entry->cmbOgrenci->currentText(), u"Ali Yılmaz"_s);
        // Whatever route changes the child, the save refuses it and writes nothing.
        list.tblGozlem()->setValue(u"OGRENCIID"_s, f.ece);
        memoOf(entry, k)->selectAll();
        typeText(memoOf(entry, k), u"düzeltildi"_s);
        click(entry->btnKaydet);
        QCOMPARE(messages.last().text, u"Kaydedilmiş bir gözlem formunun öğrencisi değiştirilemez."_s);
        QVERIFY(entry->isVisible());
    });
    // The row still holds Ali and the first text: the refused save wrote neither the child nor the
    // new memo.
    QCOMPARE(f.stored(k, id, u"OGRENCIID"_s).toInt(), f.ali);
    QCOMPARE(f.stored(k, id, memoField(k)).toString(), u"ilk gözlem"_s);

    // The text of the same form is corrected and saved; the child stays.
    inEntry(list.btnIncele, [&](TfrmGozlemFormuEkle *entry) {
        // selectAll before typing makes the new text replace the whole memo instead of being added
        // to it.
        memoOf(entry, k)->selectAll();
        typeText(memoOf(entry, k), u"düzeltildi"_s);
        click(entry->btnKaydet);
    });
    QCOMPARE(f.stored(k, id, memoField(k)).toString(), u"düzeltildi"_s);
    QCOMPARE(f.stored(k, id, u"OGRENCIID"_s).toInt(), f.ali);
}

void TestObservationForms::deletingAsksAndEmptyListAsksNothing()
{
    // Only the systematic kind is used here: btnSil on the empty list asks nothing; with rows,
    // "No" keeps both and "Yes" removes the current one.
    const ObservationKind &k = ObservationKind::systematic();
    ObservationFixture f;
    TfrmGozlemListesi list(k);
    list.show();
    MessageRecorder messages;
    click(list.btnSil);
    QVERIFY(messages.messages().isEmpty());

    f.addForm(k, f.ali, u"1"_s, 1, u"bir"_s);
    f.addForm(k, f.ece, u"1"_s, 1, u"iki"_s);
    // The two rows are inserted by SQL after the list opened, so it is reopened to see them.
    list.tblGozlem()->reopen();
    // The answer is set before the click whose question it answers.
    messages.answerNo();
    click(list.btnSil);
    QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
    QCOMPARE(messages.last().caption, u"Onay"_s);
    QCOMPARE(f.forms(k), 2);
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(f.forms(k), 1);

    // The form's own " Sil" deletes, commits and closes it.
    inEntry(list.btnIncele, [&](TfrmGozlemFormuEkle *entry) {
        messages.answerYes();
        click(entry->btnSil);
        QVERIFY(!entry->isVisible());
    });
    QCOMPARE(f.forms(k), 0);
    // The list is left empty once the entry deleted the last form.
    QCOMPARE(list.tblGozlem()->rowCount(), 0);
}

void TestObservationForms::cardEntriesOpenTheChildsForms()
{
    // Deniz's forms sit in branch "2" and term 7 while Ali has one of each kind in branch "1",
    // term 1, so each list from Deniz's card holding exactly Deniz's one row shows the card
    // filters by child alone.
    ObservationFixture f;
    const int deniz = f.add({.name = u"Deniz"_s, .surname = u"Ak"_s});
    for (const ObservationKind *kind : ObservationKind::all()) {
        f.addForm(*kind, deniz, u"2"_s, 7, u"başka şubede"_s);
        f.addForm(*kind, f.ali, u"1"_s, 1, u"başka çocuk"_s);
    }
    TfrmOgrenci card;
    card.show();
    QVERIFY(card.tblOgrenci()->locateKey(deniz));
    // Each pair names the card's QAction object and the kind whose list it must open, titled with
    // that kind's listCaption, the action's text being its commandCaption.
    for (const auto &[entry, kind] : {std::pair{"actOyunGozlem", &ObservationKind::play()},
                                      std::pair{"actSistematikGozlem", &ObservationKind::systematic()},
                                      std::pair{"actAnekdot", &ObservationKind::anecdote()}}) {
        int opened = 0;
        ModalHookScope hook([&, kind = kind](Form *form) {
            auto *list = qobject_cast<TfrmGozlemListesi *>(form);
            QVERIFY(list);
            ++opened;
            QCOMPARE(list->windowTitle(), kind->listCaption);
            QCOMPARE(list->tblGozlem()->rowCount(), 1);
            QCOMPARE(list->tblGozlem()->value(u"OGRENCIID"_s).toInt(), deniz);
        });
        QAction *action = card.findChild<QAction *>(QLatin1String(entry));
        // The object name doubles as the failure message.
        QVERIFY2(action && action->isVisible(), entry);
        QCOMPARE(action->text(), kind->commandCaption);
        action->trigger();
        QCOMPARE(opened, 1);
    }
}

void TestObservationForms::printShowsTheUnsavedFormAndStoresNothing()
{
    QFETCH(int, kind);
    const ObservationKind &k = kindAt(kind);
    ObservationFixture f;
    // designFolder points the reports at the source tree's templates, and the kurum row gives
    // branch "1" the school name the page must show.
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    f.sql(u"insert into kurum (subeno, sirketadi) values ('1', 'Papatya Anaokulu')"_s);
    // tblKurum is reopened because the row was inserted after the data module opened it.
    dModulKres->tblKurum.reopen();
    TfrmGozlemListesi list(k);
    list.show();
    inEntry(list.btnYeni, [&](TfrmGozlemFormuEkle *entry) {
        pick(entry->cmbOgrenci, f.ece);
        typeText(memoOf(entry, k), u"Kumda kale yaptı."_s);
        QString text;
        QStringList warnings;
        // A nested hook catches the preview btnYazdir opens inside the entry: one page is
        // expected, and its texts are joined with spaces so each check searches one string.
        ModalHookScope preview([&](Form *form) {
            auto *shown = qobject_cast<ReportPreview *>(form);
            QVERIFY(shown);
            QCOMPARE(shown->report().pageCount(), 1);
            text = shown->report().texts(0).join(u' ');
            warnings = shown->report().warnings;
        });
        click(entry->btnYazdir);
        // The warnings, and below the page text, are printed when a check fails.
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
        QVERIFY2(text.contains(k.title), qPrintable(text));
        QVERIFY(text.contains(u"Ece Kara"_s));
        QVERIFY(text.contains(u"Kumda kale yaptı."_s));
        // Today's date in dd.MM.yyyy, since the entry opens dated today.
        QVERIFY(text.contains(QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
        QVERIFY(text.contains(u"Papatya Anaokulu"_s));
        // The entry stays open after printing and, as the last count shows, nothing is stored.
        QVERIFY(entry->isVisible());
    });
    QCOMPARE(f.forms(k), 0);
}

KURS_REGISTER_TEST(TestObservationForms)
#include "TestObservationForms.moc"
