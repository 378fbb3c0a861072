// Growth records with their chart, the development report, and how both are reached.
#include "AdminFixture.h"
#include "NewDatabase.h"
#include "TestMain.h"
#include "UserActions.h"
#include "data/uDmodulKres.h"
#include "development/DevelopmentAreas.h"
#include "development/EducationRecordCommands.h"
#include "development/GrowthChart.h"
#include "development/uGelisim.h"
#include "development/uGelisimEkle.h"
#include "development/uGelisimRaporu.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "session/Oturum.h"
#include "student_selection/uOgrenciSec.h"

#include <QLabel>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

class DevelopmentDb : public AdminFixture {
public:
    // Binds the four values to :p0..:p3 in list order. A null QVariant leaves that measurement
    // without a value, which is how a month with only a height is stored.
    int addGrowth(int student, const QDate &day, const QVariant &height, const QVariant &weight)
    {
        return insert(u"insert into ogrenci_gelisim (ogrenciid, tarih, boy, kilo) values (:p0, :p1, :p2, :p3)"_s,
                      {student, day, height, weight});
    }
    // The column name is spliced into the SQL text with arg() because a column cannot be a bound
    // parameter. Pass only names taken from DevelopmentAreas::column or fixed literals. The result
    // is read from the student's single report row.
    QVariant reportColumn(int student, const QString &column)
    {
        return scalar(u"select %1 from gelisimraporu where ogrenciid = :p0"_s.arg(column), {student});
    }
};

// The copy slots outlive any one report form: a copy made in one form is pasted in another.
// Emptying every slot keeps one test's copies from reaching the next. For example,
// emptySlotEmptiesTheArea needs slot 2 to be empty.
void clearSlots()
{
    for (int area = 0; area < DevelopmentAreas::count; ++area)
        DevelopmentAreas::slot(area).clear();
}

// Selecting all first makes the typing replace a field that already holds text. For an empty
// value, Backspace deletes the selection, since typing nothing would leave the old text in place.
void replaceText(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        typeText(edit, text);
}

} // namespace

class TestDevelopment : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function, so every test starts with no copied areas.
    void init() { clearSlots(); }
    void growthIsStoredForTheChildAndCharted();
    void growthEntryRefusesWhatCannotBeMeasured_data();
    void growthEntryRefusesWhatCannotBeMeasured();
    void copiedAreasCreateTheNextChildsReport();
    void emptySlotEmptiesTheArea();
    void closingAfterTypingKeepsTheStoredReport();
    void deleteRemovesTheReportAndCloses();
    void mainWindowCommandAsksForTheChild();
    void printShowsTheChildAndItsAreas();
    void printPutsTheChildsPhotoIntoPicture3();
};

void TestDevelopment::growthIsStoredForTheChildAndCharted()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    const int ece = db.addStudent(u"Ece"_s, u"Demir"_s);
    db.addGrowth(ece, QDate(2026, 9, 1), 101, 16);  // another child's row is never listed
    // Ali's November row has a height but no weight, so it shows up in the height line and not in
    // the weight line.
    db.addGrowth(ali, QDate(2026, 11, 1), 98.5, QVariant());
    // Inserted after November on purpose, so the chart has to order points by date rather than by
    // insertion.
    db.addGrowth(ali, QDate(2026, 9, 15), 96, 14.2);

    TfrmGelisim list(ali, u"Ali Kaya"_s);
    list.show();
    // Only Ali's two rows are listed; Ece's row is filtered out.
    QCOMPARE(list.tblGelisim()->rowCount(), 2);
    // The hook receives each modal form as it opens. Here that is the entry card opened by
    // btnYeni, which the hook fills and saves.
    ModalHookScope hook([](Form *form) {
        auto *card = qobject_cast<TfrmGelisimEkle *>(form);
        QVERIFY(card);
        replaceText(card->edtTarih, u"01.10.2026"_s);
        // Decimal commas are accepted: "97,25" is stored as 97.25, which the check below confirms.
        typeText(card->edtBoy, u"97,25"_s);
        typeText(card->edtKilo, u"14,8"_s);
        typeText(card->edtOzelAlan1, u"Göz kontrolü"_s);
        click(card->btnKaydet);
    });
    click(list.btnYeni);

    QCOMPARE(db.count(u"select count(*) from ogrenci_gelisim where ogrenciid = :p0"_s, {ali}), 3);
    QCOMPARE(db.scalar(u"select boy from ogrenci_gelisim where ogrenciid = :p0 and tarih = '2026-10-01'"_s, {ali})
                 .toDouble(),
             97.25);
    QCOMPARE(db.scalar(u"select ozelalan1 from ogrenci_gelisim where ogrenciid = :p0 and tarih = '2026-10-01'"_s, {ali})
                 .toString(),
             u"Göz kontrolü"_s);
    // Oldest first, the month without a weight left out of the weight line.
    const QList<QPointF> heights = list.chart()->heightSeries()->points();
    // Three heights, oldest first: 15 Sep gives 96, 1 Oct gives 97.25, 1 Nov gives 98.5.
    QCOMPARE(heights.size(), 3);
    QCOMPARE(heights.at(0).y(), 96.0);
    QCOMPARE(heights.at(1).y(), 97.25);
    QCOMPARE(heights.at(2).y(), 98.5);
    QVERIFY(heights.at(0).x() < heights.at(1).x());
    const QList<QPointF> weights = list.chart()->weightSeries()->points();
    // Only two weights remain because November has none: 14.2 for September and then 14.8 for the
    // new October entry.
    QCOMPARE(weights.size(), 2);
    QCOMPARE(weights.at(1).y(), 14.8);

    // The queued Yes answers the delete confirmation that btnSil raises.
    MessageRecorder messages;
    messages.answerYes();
    click(list.btnSil);
    QCOMPARE(db.count(u"select count(*) from ogrenci_gelisim where ogrenciid = :p0"_s, {ali}), 2);
    // The chart is redrawn after the delete, so it drops to two height points.
    QCOMPARE(list.chart()->heightSeries()->count(), 2);
}

// Each row pairs an input that must be refused with the exact warning text it should raise.
void TestDevelopment::growthEntryRefusesWhatCannotBeMeasured_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("message");
    QTest::newRow("no date") << "" << "100" << "15" << "Ölçüm tarihini girmediniz!";
    QTest::newRow("neither height nor weight") << "01.10.2026" << "" << "" << "Boy veya kilo bilgisini girmediniz!";
    QTest::newRow("negative weight") << "01.10.2026" << "100" << "-15" << "Boy ve kilo sıfırdan küçük olamaz!";
}

void TestDevelopment::growthEntryRefusesWhatCannotBeMeasured()
{
    QFETCH(QString, date);
    QFETCH(QString, height);
    QFETCH(QString, weight);
    QFETCH(QString, message);
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    TfrmGelisim list(ali, u"Ali Kaya"_s);
    list.show();
    MessageRecorder messages;
    // Captures by reference so the lambda sees the current data row's values.
    ModalHookScope hook([&](Form *form) {
        auto *card = qobject_cast<TfrmGelisimEkle *>(form);
        QVERIFY(card);
        replaceText(card->edtTarih, date);
        // An empty cell leaves the field untouched rather than typing nothing into it.
        if (!height.isEmpty())
            typeText(card->edtBoy, height);
        if (!weight.isEmpty())
            typeText(card->edtKilo, weight);
        click(card->btnKaydet);
        QVERIFY(card->isVisible());  // the user corrects or closes
    });
    click(list.btnYeni);
    // The refusal is reported as a warning, and its text must match the row's expected message.
    QCOMPARE(messages.last().caption, u"Uyarı"_s);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(db.count(u"select count(*) from ogrenci_gelisim"_s), 0);
    // After a refused entry the list grid must not be left in an editing state.
    QVERIFY(!list.tblGelisim()->isEditing());
}

// A teacher copies one child's nine areas and pastes them into the next child,
// who has no report yet: the report is created with the nine texts on "Kaydet".
void TestDevelopment::copiedAreasCreateTheNextChildsReport()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    const int ece = db.addStudent(u"Ece"_s, u"Demir"_s);
    {
        // The inner scope destroys Ali's form before Ece's opens. Only the copy slots carry the
        // texts across.
        TfrmGelisimRaporu first(ali);
        first.show();
        for (int area = 0; area < DevelopmentAreas::count; ++area) {
            typeText(first.memAlan[area], u"Alan %1: çok iyi"_s.arg(area + 1));
            // Copying right after typing puts each area's text into that area's own slot.
            click(first.btnKopyala[area]);
        }
    }  // closed without saving: Ali's report is not stored
    QCOMPARE(db.count(u"select count(*) from gelisimraporu"_s), 0);

    TfrmGelisimRaporu next(ece);
    next.show();
    QCOMPARE(next.lblOgrenci->text(), u"Ece Demir"_s);
    for (int area = 0; area < DevelopmentAreas::count; ++area)
        click(next.btnYapistir[area]);
    MessageRecorder messages;
    click(next.btnKaydet);
    QCOMPARE(messages.last().text, u"Bilgiler Kaydedildi."_s);
    QCOMPARE(messages.last().caption, u"Bilgi"_s);
    QVERIFY(next.isVisible());  // the screen stays open
    QCOMPARE(db.count(u"select count(*) from gelisimraporu where ogrenciid = :p0"_s, {ece}), 1);
    for (int area = 0; area < DevelopmentAreas::count; ++area)
        QCOMPARE(db.reportColumn(ece, DevelopmentAreas::column(area)).toString(), u"Alan %1: çok iyi"_s.arg(area + 1));
    // The new row also receives SUBENO "1" and DONEMID 1, although the test never typed either
    // value.
    QCOMPARE(db.reportColumn(ece, u"SUBENO"_s).toString(), u"1"_s);
    QCOMPARE(db.reportColumn(ece, u"DONEMID"_s).toInt(), 1);
}

void TestDevelopment::emptySlotEmptiesTheArea()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    // A stored report with only the language area filled. On load it appears in memAlan[2].
    db.insert(u"insert into gelisimraporu (ogrenciid, dilgelisimi, subeno, donemid) values (:p0, 'Konuşkan', '1', 1)"_s,
              {ali});
    TfrmGelisimRaporu report(ali);
    report.show();
    QCOMPARE(report.memAlan[2]->toPlainText(), u"Konuşkan"_s);
    click(report.btnYapistir[2]);  // nothing was ever copied from "Dil Gelişimi"
    QVERIFY(report.memAlan[2]->toPlainText().isEmpty());
    MessageRecorder messages;
    click(report.btnKaydet);
    // An emptied memo is stored as NULL, not as an empty string.
    QVERIFY(db.reportColumn(ali, u"DILGELISIMI"_s).isNull());
}

void TestDevelopment::closingAfterTypingKeepsTheStoredReport()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    db.insert(u"insert into gelisimraporu (ogrenciid, ilgialanlari, subeno, donemid) values (:p0, 'Resim', '1', 1)"_s,
              {ali});
    {
        TfrmGelisimRaporu report(ali);
        report.show();
        // memAlan[5] is the area backed by the ILGIALANLARI column. Text is appended to the stored
        // "Resim".
        typeText(report.memAlan[5], u" ve müzik"_s);
        click(report.btnKapat);
    }
    dModulKres->tr.commit();  // another screen stores its own work on the shared transaction
    // Closing discarded the typed text, so even a commit on the shared transaction still returns
    // the original value.
    QCOMPARE(db.reportColumn(ali, u"ILGIALANLARI"_s).toString(), u"Resim"_s);
}

void TestDevelopment::deleteRemovesTheReportAndCloses()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    db.insert(u"insert into gelisimraporu (ogrenciid, diger1, subeno, donemid) values (:p0, 'Not', '1', 1)"_s, {ali});
    TfrmGelisimRaporu report(ali);
    report.show();
    MessageRecorder messages;
    // Answers are used in order: the first delete gets No and keeps the row, the second gets Yes.
    messages.answerNo();
    messages.answerYes();
    click(report.btnSil);
    QCOMPARE(messages.last().text, u"Silmek İstiyor musunuz?"_s);
    QCOMPARE(db.count(u"select count(*) from gelisimraporu"_s), 1);
    click(report.btnSil);
    QCOMPARE(db.count(u"select count(*) from gelisimraporu"_s), 0);
    // A successful delete also hides the form.
    QVERIFY(!report.isVisible());
}

// The student card is modal, so the main window's command can never see one:
// it asks for the child instead, and opens nothing when none is chosen.
void TestDevelopment::mainWindowCommandAsksForTheChild()
{
    DevelopmentDb db;
    db.addStudent(u"Ali"_s, u"Kaya"_s);
    const int ece = db.addStudent(u"Ece"_s, u"Demir"_s);
    db.insert(u"insert into gelisimraporu (ogrenciid, psikomotorgelisimi, subeno, donemid) values (:p0, 'Koşuyor', '1', 1)"_s,
              {ece});

    QStringList opened;
    QString shownText;
    // One hook handles both forms in turn. It picks Ece in the picker and records what the report
    // then shows.
    ModalHookScope hook([&](Form *form) {
        opened << form->objectName();
        if (auto *picker = qobject_cast<TfrmOgrenciSec *>(form)) {
            // Moving to Ece's row before choosing ensures the report opens for her and not for
            // Ali, the first student added.
            QVERIFY(picker->tblOgrenci()->locate(u"ID"_s, ece));
            click(picker->btnSec);
        } else if (auto *report = qobject_cast<TfrmGelisimRaporu *>(form)) {
            shownText = report->lblOgrenci->text() + u'|' + report->memAlan[0]->toPlainText();
        }
    });
    EducationRecordCommands::openDevelopmentReportForChosenStudent();
    // The picker opens first and the report only after a child is chosen.
    QCOMPARE(opened, (QStringList{u"frmOgrenciSec"_s, u"frmGelisimRaporu"_s}));
    QCOMPARE(shownText, u"Ece Demir|Koşuyor"_s);

    opened.clear();
    // This hook only records names and never presses btnSec, so the picker returns without a child
    // and no report form follows.
    ModalHookScope closeThePicker([&](Form *form) { opened << form->objectName(); });
    EducationRecordCommands::openDevelopmentReportForChosenStudent();
    QCOMPARE(opened, QStringList{u"frmOgrenciSec"_s});
}

void TestDevelopment::printShowsTheChildAndItsAreas()
{
    DevelopmentDb db;
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;  // the template the program ships
    TfrmGelisimRaporu report(ali);
    report.show();
    typeText(report.memAlan[1], u"Arkadaşlarıyla paylaşır."_s);  // printed as shown, before any save
    MessageRecorder messages;
    // previewText clicks the button and returns the text of the print preview that it produces.
    const QString text = previewText(report.btnYazdir);
    // Any message at all means printing failed, and the last message is shown as the failure
    // reason.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.last().text));
    QVERIFY2(text.contains(u"GELİŞİM RAPORU"_s), qPrintable(text));
    QVERIFY(text.contains(u"Ali Kaya"_s));
    QVERIFY(text.contains(u"Sosyal - Duygusal Gelişimi"_s));
    QVERIFY(text.contains(u"Arkadaşlarıyla paylaşır."_s));
    // Printing uses the memo contents as they are and does not save a report row.
    QCOMPARE(db.count(u"select count(*) from gelisimraporu"_s), 0);
}

// The photo shown on the student card goes into the template's "Picture3",
// also for a child whose report was never written.
void TestDevelopment::printPutsTheChildsPhotoIntoPicture3()
{
    DevelopmentDb db;
    // The temporary directory and the photo are removed when the test ends.
    QTemporaryDir pictures;
    Oturum.pictureFolder = pictures.path();
    QImage photo(30, 40, QImage::Format_RGB32);
    // A distinctive fill colour lets the check below tell the printed image apart from any other
    // picture.
    photo.fill(QColor(0x12, 0x34, 0x56));
    QVERIFY(photo.save(pictures.filePath(u"ali.png"_s)));
    const int ali = db.addStudent(u"Ali"_s, u"Kaya"_s);
    // Only the file name is stored. It is resolved against pictureFolder when the photo is looked
    // up.
    db.sql(u"update ogrenci set resmi = 'ali.png' where id = :p0"_s, {ali});
    Oturum.designFolder = projectSourceDir() + u"/templates"_s;
    TfrmGelisimRaporu report(ali);
    report.show();
    QColor printed;
    ModalHookScope hook([&](Form *form) {
        auto *preview = qobject_cast<ReportPreview *>(form);
        QVERIFY(preview);
        // Scans the first preview page and keeps the top-left pixel of the last image item it
        // finds.
        for (const ReportPrimitive &item : preview->report().pages[0].items)
            if (const auto *image = std::get_if<ReportImageItem>(&item))
                printed = image->image.pixelColor(0, 0);
    });
    click(report.btnYazdir);
    // Ali has no stored report, yet his photo is still printed.
    QCOMPARE(printed, QColor(0x12, 0x34, 0x56));
}

KURS_REGISTER_TEST(TestDevelopment)
#include "TestDevelopment.moc"
