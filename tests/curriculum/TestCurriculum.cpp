// The lessons taught day by day, with their formatted descriptions.
#include "AdminFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"
#include "curriculum/RichTextEditor.h"
#include "curriculum/uMufredat.h"
#include "curriculum/uMufredatEkle.h"
#include "platform/text/RichText.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

class CurriculumDb : public AdminFixture {
public:
    int addLesson(const QString &subject, const QDate &date, const QString &description = {},
                  const QString &branch = u"1"_s)
    {
        // An empty description is stored as NULL, not as an empty string. The branch defaults to
        // "1", and the term is always 1.
        return insert(u"insert into mufredat (konu, tarih, aciklama, subeno, donemid) values (:p0, :p1, :p2, :p3, 1)"_s,
                      {subject, date, description.isEmpty() ? QVariant() : QVariant(description), branch});
    }
    QVariant stored(const QString &column, int id)
    {
        // The column name is pasted into the SQL text and only the id is bound. Callers pass fixed
        // column names.
        return scalar(u"select %1 from mufredat where id = :p0"_s.arg(column), {id});
    }
    // Descriptions are stored as RTF. This reads one back and reduces it to plain text, so tests
    // can compare words without formatting.
    QString storedText(int id) { return RichText::plainText(stored(u"ACIKLAMA"_s, id).toString().toUtf8()); }
};

// The description as the editor shows it.
QString shown(TfrmMufredatEkle *entry)
{
    return entry->edtAciklama->text->toPlainText();
}

// Lets `act` work in the entry a click opens.
void onEntry(QPushButton *command, const std::function<void(TfrmMufredatEkle *)> &act)
{
    onScreen<TfrmMufredatEkle>(command, act);
}

// A file such as another word processor leaves on the desktop.
QString writeFile(const QTemporaryDir &dir, const QByteArray &content)
{
    // Gives an empty path when the file cannot be opened for writing.
    const QString path = dir.filePath(u"ders.rtf"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    return path;
}

// An RTF file with a code-page header, one bold word and an escaped byte. The tests expect its
// text to show as "Dosyadaki bağlam" after import.
const QByteArray foreignRtf = "{\\rtf1\\ansi\\ansicpg1254{\\fonttbl{\\f0 Arial;}}\\f0 Dosyadaki {\\b ba\\'f0lam}\\par}";

} // namespace

class TestCurriculum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newLessonKeepsItsFormattingForTheBranch();
    void missingSubjectOrDateStoresNothing();
    void closingWithoutSaveLeavesNothingForALaterCommit();
    void droppedFileAsksAboutUnsavedChanges_data();
    void droppedFileAsksAboutUnsavedChanges();
    void startFileFillsOnlyANewLesson();
    void dateRangeAndPrint();
};

void TestCurriculum::newLessonKeepsItsFormattingForTheBranch()
{
    CurriculumDb db;
    // The other branch's lesson is dated today, so only the branch filter can keep it out of the
    // list, which must start empty.
    db.addLesson(u"Öteki şubenin dersi"_s, QDate::currentDate(), {}, u"2"_s);
    // A branch-1 staff member, who must show up in the entry's teacher choice.
    db.insert(u"insert into personel (adisoyadi, subeno) values ('Ayşe Öğretmen', '1')"_s);
    TfrmMufredat list;
    list.show();
    QCOMPARE(list.tblMufredat()->rowCount(), 0);

    onEntry(list.btnYeniKayit, [](TfrmMufredatEkle *entry) {
        // A new lesson's date starts at today.
        QCOMPARE(entry->edtTarih->date(), QDate::currentDate());
        QVERIFY(entry->cmbOgretmen->findText(u"Ayşe Öğretmen"_s) >= 0);
        typeText(entry->edtKonu, u"Renkler ve şekiller"_s);
        choose(entry->cmbOgretmen, u"Ayşe Öğretmen"_s);
        RichTextEditor *editor = entry->edtAciklama;
        editor->text->setFocus();
        // Bold is on for "Kırmızı" and off again before " ve sarı", and the paragraph is centered.
        // The stored RTF must therefore keep both character and block formatting.
        editor->actBold->trigger();
        typeText(editor->text, u"Kırmızı"_s);
        editor->actBold->trigger();
        typeText(editor->text, u" ve sarı"_s);
        editor->actCenter->trigger();
        typeText(entry->memNotlar, u"Boya getirilecek"_s);
        click(entry->btnKaydet);
    });

    QCOMPARE(list.tblMufredat()->rowCount(), 1);
    // After the save, the list stands on the new row, and its id is read from there.
    const int id = list.tblMufredat()->value(u"ID"_s).toInt();
    QCOMPARE(db.stored(u"KONU"_s, id).toString(), u"Renkler ve şekiller"_s);
    QCOMPARE(db.stored(u"OGRETMEN"_s, id).toString(), u"Ayşe Öğretmen"_s);
    // Branch and term are stored although the user never chose them. The check compares them with
    // "1" and 1.
    QCOMPARE(db.stored(u"SUBENO"_s, id).toString(), u"1"_s);
    QCOMPARE(db.stored(u"DONEMID"_s, id).toInt(), 1);
    QCOMPARE(db.stored(u"NOTLAR"_s, id).toString(), u"Boya getirilecek"_s);
    QTextDocument stored;
    RichText::fromRtf(db.stored(u"ACIKLAMA"_s, id).toString().toUtf8(), &stored);
    QCOMPARE(stored.toPlainText(), u"Kırmızı ve sarı"_s);
    // Only the horizontal bits of the alignment are compared, so a vertical flag cannot affect the
    // result.
    QCOMPARE(stored.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The first fragment of the first block must be the bold word. The next fragment, " ve sarı",
    // must be lighter than bold.
    auto fragment = stored.begin().begin();
    QCOMPARE(fragment.fragment().text(), u"Kırmızı"_s);
    QCOMPARE(fragment.fragment().charFormat().fontWeight(), int(QFont::Bold));
    ++fragment;
    QVERIFY(fragment.fragment().charFormat().fontWeight() < QFont::Bold);

    // Reviewed, the toolbar shows the formatting under the cursor.
    onEntry(list.btnIncele, [](TfrmMufredatEkle *entry) {
        QCOMPARE(shown(entry), u"Kırmızı ve sarı"_s);
        QTextCursor cursor = entry->edtAciklama->text->textCursor();
        // Position 3 lies inside "Kırmızı", so both the bold and center actions must show as
        // checked there.
        cursor.setPosition(3);
        entry->edtAciklama->text->setTextCursor(cursor);
        QVERIFY(entry->edtAciklama->actBold->isChecked());
        QVERIFY(entry->edtAciklama->actCenter->isChecked());
    });
}

void TestCurriculum::missingSubjectOrDateStoresNothing()
{
    CurriculumDb db;
    TfrmMufredat list;
    list.show();
    MessageRecorder messages;
    onEntry(list.btnYeniKayit, [&](TfrmMufredatEkle *entry) {
        // An empty subject is reported first. Only after a subject is typed does the cleared date
        // get its own warning.
        click(entry->btnKaydet);
        QCOMPARE(messages.last().text, u"Dersin konusunu yazınız!"_s);
        typeText(entry->edtKonu, u"Sayılar"_s);
        entry->edtTarih->setFocus();
        entry->edtTarih->selectAll();
        // Selecting everything and pressing Backspace leaves the date edit empty.
        QTest::keyClick(entry->edtTarih, Qt::Key_Backspace);
        click(entry->btnKaydet);
        QCOMPARE(messages.last().text, u"Dersin tarihini giriniz!"_s);
        // Two saves give exactly two warnings, one for each failed save.
        QCOMPARE(messages.messages().size(), 2);
    });
    QCOMPARE(db.count(u"select count(*) from mufredat"_s), 0);
}

void TestCurriculum::closingWithoutSaveLeavesNothingForALaterCommit()
{
    CurriculumDb db;
    const int kept = db.addLesson(u"Mevsimler"_s, QDate(2026, 3, 2), u"Kış"_s);
    db.addLesson(u"Silinecek"_s, QDate(2026, 3, 3));
    TfrmMufredat list;
    list.show();
    // Changes the subject and description of the current lesson, then closes without saving.
    onEntry(list.btnIncele, [](TfrmMufredatEkle *entry) {
        typeText(entry->edtKonu, u" değişti"_s);
        entry->edtAciklama->text->setFocus();
        typeText(entry->edtAciklama->text, u"yaz"_s);
        click(entry->btnKapat);
    });
    // A new entry gets a subject typed in and is left without a save.
    onEntry(list.btnYeniKayit, [](TfrmMufredatEkle *entry) { typeText(entry->edtKonu, u"Yarım"_s); });

    // Deleting commits the shared transaction: the abandoned edits must not ride along.
    list.tblMufredat()->last();
    MessageRecorder messages;
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
    QCOMPARE(db.count(u"select count(*) from mufredat"_s), 1);
    QCOMPARE(db.stored(u"KONU"_s, kept).toString(), u"Mevsimler"_s);
    QCOMPARE(db.storedText(kept), u"Kış"_s);
}

void TestCurriculum::droppedFileAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAfter");
    // Each row gives the answer to the save question that a dropped file raises, the description
    // then stored and the text then shown.
    QTest::newRow("yes stores what was typed") << int(Messages::Answer::Yes) << u"Eski metin ve ek"_s
                                               << u"Dosyadaki bağlam"_s;
    QTest::newRow("no drops it") << int(Messages::Answer::No) << u"Eski metin"_s << u"Dosyadaki bağlam"_s;
    QTest::newRow("cancel keeps the document") << int(Messages::Answer::Cancel) << u"Eski metin"_s
                                               << u"Eski metin ve ek"_s;
}

void TestCurriculum::droppedFileAsksAboutUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfter);
    CurriculumDb db;
    const int id = db.addLesson(u"Hayvanlar"_s, QDate(2026, 4, 1), u"Eski metin"_s);
    QTemporaryDir dir;
    const QString file = writeFile(dir, foreignRtf);
    TfrmMufredat list;
    list.show();
    MessageRecorder messages;
    // Queues the single answer that the drop's question will get.
    if (answer == int(Messages::Answer::Yes))
        messages.answerYes();
    else if (answer == int(Messages::Answer::No))
        messages.answerNo();
    else
        messages.answerCancel();
    onEntry(list.btnIncele, [&](TfrmMufredatEkle *entry) {
        QTextCursor cursor = entry->edtAciklama->text->textCursor();
        // Moves the cursor to the end, so " ve ek" is added after "Eski metin".
        cursor.movePosition(QTextCursor::End);
        entry->edtAciklama->text->setTextCursor(cursor);
        typeText(entry->edtAciklama->text, u" ve ek"_s);
        // Calls the drop handler directly, as if the file had been dropped on the editor.
        entry->fileDropped(file);
        QCOMPARE(messages.last().caption, u"Onay"_s);
        QCOMPARE(messages.last().text, u"“Adsız” belgesindeki değişiklikler kaydedilsin mi?"_s);
        QCOMPARE(shown(entry), shownAfter);
    });
    // Only Yes stores the typed addition before the file replaces the text. No and Cancel keep the
    // old description in the database.
    QCOMPARE(db.storedText(id), stored);
}

void TestCurriculum::startFileFillsOnlyANewLesson()
{
    CurriculumDb db;
    const int id = db.addLesson(u"Trafik"_s, QDate(2026, 5, 4), u"Işıklar"_s);
    QTemporaryDir dir;
    TfrmMufredat list;
    // The start file is set before the list is shown.
    list.setStartFile(writeFile(dir, foreignRtf));
    list.show();
    onEntry(list.btnIncele, [](TfrmMufredatEkle *entry) {
        // Reviewing an existing lesson keeps its own description. The start file does not replace
        // it, not even after a save.
        QCOMPARE(shown(entry), u"Işıklar"_s);
        click(entry->btnKaydet);
    });
    QCOMPARE(db.storedText(id), u"Işıklar"_s);

    onEntry(list.btnYeniKayit, [](TfrmMufredatEkle *entry) {
        // A new lesson opens filled with the start file's text, and that text is stored with the
        // lesson.
        QCOMPARE(shown(entry), u"Dosyadaki bağlam"_s);
        typeText(entry->edtKonu, u"Dosyadan"_s);
        click(entry->btnKaydet);
    });
    const int added = db.scalar(u"select id from mufredat where konu = 'Dosyadan'"_s).toInt();
    QCOMPARE(db.storedText(added), u"Dosyadaki bağlam"_s);
}

void TestCurriculum::dateRangeAndPrint()
{
    CurriculumDb db;
    // March's description is raw RTF. The print must show it as plain text.
    db.addLesson(u"Mart dersi"_s, QDate(2026, 3, 10), u"{\\rtf1 Toprak ve {\\b tohum}\\par}"_s);
    db.addLesson(u"Nisan dersi"_s, QDate(2026, 4, 10));
    db.addLesson(u"Mayıs dersi"_s, QDate(2026, 5, 10));
    TfrmMufredat list;
    list.show();
    QCOMPARE(list.tblMufredat()->rowCount(), 3);
    // The range covers March only, so one of the three lessons remains.
    list.edtTarih1->setDate(QDate(2026, 3, 1));
    list.edtTarih2->setDate(QDate(2026, 3, 31));
    click(list.btnSorgula);
    QCOMPARE(list.tblMufredat()->rowCount(), 1);

    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    const QString printed = previewText(list.btnYazdir);
    QVERIFY2(printed.contains(u"Mart dersi"_s), qPrintable(printed));
    QVERIFY(printed.contains(u"Toprak ve tohum"_s));
    QVERIFY(printed.contains(u"10.03.2026"_s));
    // No RTF control word may leak into the printed text.
    QVERIFY(!printed.contains(u"rtf"_s));
    QVERIFY(!printed.contains(u"Nisan dersi"_s));
}

KURS_REGISTER_TEST(TestCurriculum)
#include "TestCurriculum.moc"
