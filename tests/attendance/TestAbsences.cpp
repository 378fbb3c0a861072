/*
 * Tests the absence screens against a fresh student fixture for each test, with every shown
 * message recorded. The cases are bulk entry over a date range, the per-kind counts on a student's
 * screen and in the absence list, listing and saving a class's absences for one day, and the class
 * chart over a span with its refusals. Each test builds students, classes, enrolments and absences
 * through the fixture, drives the screen through its widgets and button clicks, and then reads the
 * database or the screen's model. Counts made after rollbackRetaining on the program's transaction
 * show what was committed.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "attendance/AttendanceChart.h"
#include "attendance/ClassAttendance.h"
#include "attendance/uDevamsizlik.h"
#include "attendance/uDevamsizlikCizelge.h"
#include "attendance/uDevamsizlikCoklu.h"
#include "attendance/uDevamsizlikListe.h"
#include "attendance/uDevamsizlikSinif.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LookupCombo.h"
#include "platform/ui/MessageRecorder.h"
#include "session/Oturum.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <optional>

namespace {

// A mouse click, so the button's clicked signal fires as it does for a user.
void click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Reads through the program's own transaction, so rows not yet committed are seen; each absence
// becomes its two-digit day and kind, in date order, e.g. "01 Raporlu, 03 İzinli".
QString absenceDays(int studentId)
{
    QStringList days;
    Query q(&dModulKres->tr);
    q.setSql(QStringLiteral("select tarih, devamsizlikturu, donem from devamsizlik where ogrenciid = :p0 order by tarih"));
    q.setParam(QStringLiteral("p0"), studentId);
    for (q.exec(); !q.isEof(); q.next())
        days << q.value(0).toDate().toString(QStringLiteral("dd")) + QLatin1Char(' ') + q.value(1).toString();
    return days.join(QStringLiteral(", "));
}

} // namespace

// Absences of a student, of a class for one day and their list, as the
// secretary enters and reads them.
class TestAbsences : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void bulkEntryOverARange_data();
    void bulkEntryOverARange();
    void countsByKindOnTheScreenAndTheList();
    void classScreenUpdatesTheDaysAbsence();
    void classScreenNeedsADate();
    void classChartOverASpan();
    void classChartRefusesABadSpan_data();
    void classChartRefusesABadSpan();

private:
    // Inserts an absence in branch '1' for the given term (1 by default); a null kind or hours is
    // stored as NULL.
    int addAbsence(int studentId, const QDate &day, const QVariant &kind, int term = 1, const QVariant &hours = {});

    // Held in optionals so that init and cleanup can build and destroy a fresh fixture and
    // recorder around every test.
    std::optional<StudentFixture> m_fx;
    std::optional<MessageRecorder> m_messages;
};

void TestAbsences::init()
{
    m_fx.emplace();
    m_messages.emplace();
}

void TestAbsences::cleanup()
{
    // The student callback from a test is cleared so that no later test sees this test's student.
    dModulKres->currentStudent = nullptr;
    m_messages.reset();
    m_fx.reset();
}

int TestAbsences::addAbsence(int studentId, const QDate &day, const QVariant &kind, int term, const QVariant &hours)
{
    return m_fx->insert(QStringLiteral("insert into devamsizlik (ogrenciid, tarih, devamsizlikturu, donem, subeno, saat)"
                                       " values (:p0, :p1, :p2, :p3, '1', :p4)"),
                        {studentId, day, kind, term, hours});
}

void TestAbsences::bulkEntryOverARange_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("stored");   // day and kind of every absence afterwards
    QTest::addColumn<QString>("message");  // the one message shown, if any

    // 1 March 2024 is a Friday; the 3rd already has an absence.
    const QString existing = QStringLiteral("03 İzinli");
    // Days 1 to 5 are candidates (the end day is excluded, the weekend included); the recorded 3rd
    // is skipped, which leaves 4.
    QTest::newRow("weekend included, end day not, recorded day kept")
        << QDate(2024, 3, 1) << QDate(2024, 3, 6)
        << QStringLiteral("01 Raporlu, 02 Raporlu, 03 İzinli, 04 Raporlu, 05 Raporlu")
        << QStringLiteral("4 gün için devamsızlık oluşturuldu.\nDaha önce girilmiş günler atlandı: 03.03.2024");
    // Days 1, 2 and 3 are candidates; without the recorded 3rd, 2 are created.
    QTest::newRow("first to fourth") << QDate(2024, 3, 1) << QDate(2024, 3, 4)
                                     << QStringLiteral("01 Raporlu, 02 Raporlu, 03 İzinli")
                                     << QStringLiteral("2 gün için devamsızlık oluşturuldu.\nDaha önce girilmiş günler atlandı: 03.03.2024");
    // Equal dates give an empty range: no rows and no message.
    QTest::newRow("same day creates nothing") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << existing << QString();
    // A reversed range is refused, and only the absence already there stays.
    QTest::newRow("start after end is refused") << QDate(2024, 3, 6) << QDate(2024, 3, 1) << existing
                                                << QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz!");
}

void TestAbsences::bulkEntryOverARange()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    const int student = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya"),
                                   .okulNo = QStringLiteral("17")});
    // Recorded in term 2, yet it still blocks a new absence on the 3rd, so the skip goes by day
    // whatever the term.
    addAbsence(student, QDate(2024, 3, 3), QStringLiteral("İzinli"), 2);
    // Stands for the open student card: the student's id and school number 17, which every created
    // row must carry.
    dModulKres->currentStudent = [student] { return CurrentStudent{student, QStringLiteral("17")}; };
    dModulKres->openDevamsizlik();

    TfrmDevamsizlikCoklu screen;
    screen.show();
    screen.edtBaslangic->setDate(from);
    screen.edtBitis->setDate(to);
    screen.cmbTuru->setCurrentText(QStringLiteral("Raporlu"));
    screen.edtSebep->setText(QStringLiteral("Grip"));
    click(screen.btnOlustur);

    // The number of Raporlu entries is the number of new rows, e.g. 4 in the first row, each also
    // checked for term 1, school number 17, reason and branch.
    QCOMPARE(absenceDays(student), stored);
    QCOMPARE(m_messages->messages().size(), qsizetype(message.isEmpty() ? 0 : 1));
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    // What was written is committed, with the card's student and the session's term.
    dModulKres->tr.rollbackRetaining();
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from devamsizlik where ogrenciid = :p0 and donem = 1"
                                        " and okulno = '17' and devamsizliksebebi = 'Grip' and subeno = '1'"),
                         {student}),
             stored.count(QStringLiteral("Raporlu")));
}

void TestAbsences::countsByKindOnTheScreenAndTheList()
{
    const int student = m_fx->add({.name = QStringLiteral("Ayşe"), .surname = QStringLiteral("Demir")});
    const int other = m_fx->add({.name = QStringLiteral("Zeki"), .surname = QStringLiteral("Arı")});
    // A second term, so that absences outside term 1 can be told apart in the counts.
    const int earlier = m_fx->addTerm(QStringLiteral("Eski Dönem"));
    addAbsence(student, QDate(2024, 3, 4), QStringLiteral("Raporlu"));
    addAbsence(student, QDate(2024, 3, 5), QStringLiteral("Raporlu"), 1, 1.5);
    addAbsence(student, QDate(2024, 3, 6), QStringLiteral("İzinli"));
    addAbsence(student, QDate(2024, 3, 7), QVariant(), 1, 2);  // hours only
    addAbsence(student, QDate(2023, 3, 6), QStringLiteral("Mazeretsiz"), earlier);
    addAbsence(other, QDate(2023, 3, 6), QStringLiteral("Raporlu"), earlier);  // only an earlier term

    // Opens the student screen for the given id and returns its four count labels.
    const auto labels = [](int id) {
        dModulKres->currentStudent = [id] { return CurrentStudent{id, QString()}; };
        dModulKres->openDevamsizlik();
        TfrmDevamsizlik screen;
        screen.show();
        return QStringList{screen.lblRaporlu->text(), screen.lblIzinli->text(), screen.lblMazeretsiz->text(),
                           screen.lblToplam->text()};
    };
    // Total 4 is 2 Raporlu + 1 İzinli + 1 Mazeretsiz; the absence without a kind on the 7th adds
    // nothing.
    QCOMPARE(labels(student), (QStringList{QStringLiteral("Raporlu : 2"), QStringLiteral("İzinli : 1"),
                                           QStringLiteral("Mazeretsiz : 1"), QStringLiteral("Toplam : 4")}));
    // With nothing counted, the labels show no number and the total shows 0.
    QCOMPARE(labels(other), (QStringList{QStringLiteral("Raporlu :"), QStringLiteral("İzinli :"),
                                         QStringLiteral("Mazeretsiz :"), QStringLiteral("Toplam : 0")}));

    TfrmDevamsizlikListe list;
    list.show();
    Dataset *rows = list.tblListe();
    // locate moves the list's current row to that student, and figure reads from it.
    QVERIFY(rows->locate(QStringLiteral("ID"), student));
    const auto figure = [rows](const char *field) { return rows->value(QString::fromLatin1(field)).toDouble(); };
    QCOMPARE(figure("RAPORLU"), 2.0);
    QCOMPARE(figure("IZINLI"), 1.0);
    // In the list the earlier-term Mazeretsiz absence gives 0, so the total is 2 + 1 = 3, while
    // the hours include the absence without a kind: 1.5 + 2 = 3.5.
    QCOMPARE(figure("MAZERETSIZ"), 0.0);
    QCOMPARE(figure("TOPLAMDEVAMSIZLIK"), 3.0);
    QCOMPARE(figure("TOPLAMSAAT"), 3.5);
    QVERIFY(rows->locate(QStringLiteral("ID"), other));
    // The other student's only absence is in the earlier term, so the list total is 0.
    QCOMPARE(figure("TOPLAMDEVAMSIZLIK"), 0.0);
}

void TestAbsences::classScreenUpdatesTheDaysAbsence()
{
    const int classId = m_fx->addClass(QStringLiteral("Papatyalar"));
    const int otherClass = m_fx->addClass(QStringLiteral("Laleler"));
    const int ali = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya"), .okulNo = QStringLiteral("5")});
    const int can = m_fx->add({.name = QStringLiteral("Can"), .surname = QStringLiteral("Er")});
    const int left = m_fx->add({.name = QStringLiteral("Ece"), .surname = QStringLiteral("Su")});
    // Only Ali and Can are listed: Ece's cancelled enrolment and Oya's other class keep them out,
    // while Can's empty state still counts.
    m_fx->addEnrolment(ali, 1, classId, QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(can, 1, classId, QVariant(), QString());
    m_fx->addEnrolment(left, 1, classId, QVariant(), QStringLiteral("İptal"));
    m_fx->addEnrolment(m_fx->add({.name = QStringLiteral("Oya"), .surname = QStringLiteral("Ak")}), 1, otherClass,
                       QVariant(), QStringLiteral("Devam Ediyor"));
    const QDate day(2024, 5, 6);
    addAbsence(can, day, QStringLiteral("İzinli"), 1, 3);
    // Gives Can a reason, so the listed row can be checked for it in column 6.
    m_fx->sql(QStringLiteral("update devamsizlik set devamsizliksebebi = 'Düğün' where ogrenciid = :p0"), {can});

    TfrmDevamsizlikSinif screen;
    screen.show();
    QStandardItemModel *table = screen.table();
    // Reads the edit-role value, so stored values such as 3.0 hours are compared rather than
    // display text.
    const auto at = [table](int row, int column) { return table->index(row, column).data(Qt::EditRole); };
    // Choosing the class and date and clicking the list button reloads the table from the
    // database.
    const auto list = [&] {
        screen.cmbSinif->setKey(classId);
        screen.edtTarih->setDate(day);
        click(screen.btnListele);
    };
    // Columns: ogrenciid, okulno, sinifi, adi, soyadi, tarih, sebep, saat, turu.
    list();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(at(0, 3).toString(), QStringLiteral("Ali"));
    QCOMPARE(at(1, 6).toString(), QStringLiteral("Düğün"));
    QCOMPARE(at(1, 7).toDouble(), 3.0);
    QCOMPARE(at(1, 8).toString(), QStringLiteral("İzinli"));

    // Ali gets an absence, Can's kind and hours are cleared: his stays as it was.
    table->setData(table->index(0, 8), QStringLiteral("Raporlu"));
    table->setData(table->index(1, 7), QVariant());
    table->setData(table->index(1, 8), QVariant());
    click(screen.btnKaydet);
    QCOMPARE(m_messages->last().text, QStringLiteral("Bilgiler Kaydedildi."));
    QCOMPARE(m_messages->last().caption, QStringLiteral("Bilgi"));

    // Listed and saved again with other values: still one absence, the second values.
    list();
    QCOMPARE(at(0, 8).toString(), QStringLiteral("Raporlu"));
    table->setData(table->index(0, 8), QStringLiteral("Mazeretsiz"));
    // Hours typed with a decimal comma, "2,5", are stored as 2.5, as the count below requires.
    table->setData(table->index(0, 7), QStringLiteral("2,5"));
    click(screen.btnKaydet);
    // Dropping what is not committed leaves only what saving committed, so the counts check the
    // commit.
    dModulKres->tr.rollbackRetaining();
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from devamsizlik where ogrenciid = :p0 and tarih = :p1"
                                        " and devamsizlikturu = 'Mazeretsiz' and saat = 2.5 and okulno = '5'"),
                         {ali, day}),
             1);
    // Saving the same day a second time updated Ali's absence rather than adding another.
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from devamsizlik where ogrenciid = :p0"), {ali}), 1);
    QCOMPARE(m_fx->count(QStringLiteral("select count(*) from devamsizlik where ogrenciid = :p0 and saat = 3"
                                        " and devamsizlikturu = 'İzinli'"),
                         {can}),
             1);
}

void TestAbsences::classScreenNeedsADate()
{
    m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya")});
    TfrmDevamsizlikSinif screen;
    screen.show();
    // A null date stops the listing with a message and leaves the table empty.
    screen.edtTarih->setDate(QDate());
    click(screen.btnListele);
    QCOMPARE(m_messages->last().text, QStringLiteral("Tarih Seçmediniz!"));
    QCOMPARE(screen.table()->rowCount(), 0);
}

void TestAbsences::classChartOverASpan()
{
    const int classId = m_fx->addClass(QStringLiteral("Papatyalar"));
    const int otherClass = m_fx->addClass(QStringLiteral("Laleler"));
    const int ali = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya")});
    const int can = m_fx->add({.name = QStringLiteral("Can"), .surname = QStringLiteral("Er")});
    const int oya = m_fx->add({.name = QStringLiteral("Oya"), .surname = QStringLiteral("Ak")});
    m_fx->addEnrolment(ali, 1, classId, QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(ali, 1, classId, QVariant(), QString());  // a second enrolment: still one row
    m_fx->addEnrolment(can, 1, classId, QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(oya, 1, otherClass, QVariant(), QStringLiteral("Devam Ediyor"));
    const QDate monday(2024, 5, 6);
    addAbsence(ali, monday, QStringLiteral("Raporlu"), 1, 6);
    addAbsence(ali, monday.addDays(1), QStringLiteral("Raporlu"), 1, 6);
    addAbsence(ali, monday.addDays(5), QStringLiteral("İzinli"));        // a Saturday gets its own column
    addAbsence(ali, monday.addDays(14), QStringLiteral("Mazeretsiz"));   // after the span
    addAbsence(can, monday.addDays(2), QVariant(), 1, 2);                // no kind: a dot and its hours
    addAbsence(oya, monday, QStringLiteral("İzinli"));                   // another class

    TfrmDevamsizlikCizelge screen;
    screen.show();
    screen.cmbSinif->setKey(classId);
    screen.edtBaslangic->setDate(monday);
    screen.edtBitis->setDate(monday.addDays(7));  // Monday to the next Monday
    click(screen.btnListele);

    QStandardItemModel *sheet = screen.sheet();
    QCOMPARE(sheet->rowCount(), 2);
    // Finds a column by its header text, or gives -1 when no header matches.
    const auto column = [sheet](const QString &field) {
        for (int c = 0; c < sheet->columnCount(); ++c)
            if (sheet->headerData(c, Qt::Horizontal).toString() == field)
                return c;
        return -1;
    };
    const auto at = [&](int row, const QString &field) { return sheet->index(row, column(field)).data(); };
    // Six school days and the Saturday with an absence; Sunday has none.
    QCOMPARE(column(AttendanceChart::dayField(monday.addDays(6))), -1);
    QVERIFY(column(AttendanceChart::dayField(monday.addDays(5))) > 0);
    QVERIFY(column(AttendanceChart::dayField(monday.addDays(7))) > 0);
    // 4 leading columns, 7 day columns (Monday to Friday, the Saturday and the next Monday) and 4
    // after them.
    QCOMPARE(sheet->columnCount(), 4 + 7 + 4);

    QCOMPARE(at(0, QStringLiteral("adi")).toString(), QStringLiteral("Ali"));
    // A day cell holds the kind's initial: R for Raporlu, İ for İzinli.
    QCOMPARE(at(0, AttendanceChart::dayField(monday)).toString(), QStringLiteral("R"));
    QCOMPARE(at(0, AttendanceChart::dayField(monday.addDays(5))).toString(), QStringLiteral("İ"));
    // Wednesday holds Can's absence, not Ali's, so Ali's cell is empty.
    QCOMPARE(at(0, AttendanceChart::dayField(monday.addDays(2))).toString(), QString());
    // The Mazeretsiz absence 14 days on falls after the span, so it counts 0; the hours are 6 + 6
    // = 12.
    QCOMPARE(at(0, QStringLiteral("raporlu")).toInt(), 2);
    QCOMPARE(at(0, QStringLiteral("izinli")).toInt(), 1);
    QCOMPARE(at(0, QStringLiteral("mazeretsiz")).toInt(), 0);
    QCOMPARE(at(0, QStringLiteral("saat")).toDouble(), 12.0);
    // Can's absence without a kind shows as a dot and still adds its 2 hours.
    QCOMPARE(at(1, AttendanceChart::dayField(monday.addDays(2))).toString(), QStringLiteral("•"));
    QCOMPARE(at(1, QStringLiteral("saat")).toDouble(), 2.0);
    QCOMPARE(screen.grid()->rowCount(), 2);
    // The footer under the name column counts the students listed.
    QCOMPARE(screen.grid()->footerText(QStringLiteral("adi")), QStringLiteral("Öğrenci Sayısı: 2"));
}

void TestAbsences::classChartRefusesABadSpan_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("reversed") << QDate(2024, 5, 10) << QDate(2024, 5, 9)
                              << QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz!");
    // Counting both ends, 1 January to 2 April 2024 covers 93 days (2024 is a leap year), one more
    // than the message allows.
    QTest::newRow("too long") << QDate(2024, 1, 1) << QDate(2024, 4, 2)
                              << QStringLiteral("Çizelge en fazla 92 günü kapsayabilir!");
    // A null start date is refused before the span is measured.
    QTest::newRow("no date") << QDate() << QDate(2024, 4, 1) << QStringLiteral("Tarih Seçmediniz!");
}

void TestAbsences::classChartRefusesABadSpan()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, message);
    m_fx->addEnrolment(m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("Kaya")}), 1,
                       m_fx->addClass(QStringLiteral("Papatyalar")), QVariant(), QStringLiteral("Devam Ediyor"));
    TfrmDevamsizlikCizelge screen;
    screen.show();
    screen.edtBaslangic->setDate(from);
    screen.edtBitis->setDate(to);
    click(screen.btnListele);
    QCOMPARE(m_messages->last().text, message);
    // Every refused span leaves the sheet with no rows.
    QCOMPARE(screen.sheet()->rowCount(), 0);
}

KURS_REGISTER_TEST(TestAbsences)
#include "TestAbsences.moc"
