/*
 * Tests for the due-note and birthday reminders against the shared fixture's database. Helpers
 * insert students and notes with SQL. openDueNotes and openBirthdays return how many rows match
 * for a branch and date, while notesReminder and birthdayReminder show their modal screen only
 * when there is something to list. The data-driven cases also add a matching row in branch "2",
 * which must never be counted. remindersRespectParameters checks that the parameter flags suppress
 * the automatic screens but not the ribbon command.
 */
#include "AppTests.h"
#include "ShellFixture.h"

#include "app/Reminders.h"
#include "app/RemindersNotesForm.h"
#include "data/uDmodulKres.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MessageRecorder.h"

ShellFixture &shell();

namespace {

// A fixed date, so the day offsets in the data rows do not depend on the clock.
const QDate today(2026, 3, 10);

// Inserts a student in the given branch with an optional birth date (null by default) and returns
// the highest id as the new student's id.
int addStudent(const QString &branch, const QVariant &birth = {})
{
    shell().sql(QStringLiteral("insert into ogrenci (adi, soyadi, subeno, kayitturu, dogumtarihi) "
                               "values ('Ali', 'Veli', :p0, 1, :p1)"),
                {branch, birth});
    return shell().scalar(QStringLiteral("select max(id) from ogrenci")).toInt();
}

// amount and paid are spliced into the SQL text, so a row can pass "NULL" or a decimal literal;
// the other values are bound, p0 to p4.
void addNote(int student, const QDate &due, const QString &amount, const QString &paid, int cancelled,
             int contract = 0, const QString &branch = QStringLiteral("1"))
{
    shell().sql(QStringLiteral("insert into senetler (ogrenciid, subeno, vadetarihi, vademiktari, odememiktari, iptal,"
                               " sozlesmeno) values (:p0, :p4, :p1, %1, %2, :p2, :p3)")
                    .arg(amount, paid),
                {student, due, cancelled, contract, branch});
}

// Runs the action and returns the object names of the modal forms it opened, in order.
QStringList shownForms(const std::function<void()> &action)
{
    QStringList shown;
    ModalHookScope hook([&shown](Form *form) { shown << form->objectName(); });
    action();
    return shown;
}

} // namespace

void TestApp::dueNotes_data()
{
    QTest::addColumn<int>("dueInDays");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<int>("cancelled");
    QTest::addColumn<bool>("listed");

    // 100.00 − 95.00 leaves 5.00 unpaid and is not listed; 100.00 − 94.99 leaves 5.01 and is.
    QTest::newRow("due today, 5,00 unpaid") << 0 << "100.00" << "95.00" << 0 << false;
    QTest::newRow("due today, 5,01 unpaid") << 0 << "100.00" << "94.99" << 0 << true;
    // A NULL payment counts as nothing paid.
    QTest::newRow("nothing paid yet") << 2 << "250.00" << "NULL" << 0 << true;
    // Notes due up to three days ahead are listed; the next row shows the fourth day is not.
    QTest::newRow("due on the third day") << 3 << "100.00" << "0" << 0 << true;
    QTest::newRow("due on the fourth day") << 4 << "100.00" << "0" << 0 << false;
    // Overdue notes stay listed while something is unpaid.
    QTest::newRow("overdue") << -40 << "100.00" << "50.00" << 0 << true;
    QTest::newRow("cancelled") << 0 << "100.00" << "0" << 1 << false;
}

void TestApp::dueNotes()
{
    QFETCH(int, dueInDays);
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(int, cancelled);
    QFETCH(bool, listed);

    addNote(addStudent(QStringLiteral("1")), today.addDays(dueInDays), amount, paid, cancelled);
    addNote(addStudent(QStringLiteral("2")), today, QStringLiteral("100"), QStringLiteral("0"), 0, 0,
            QStringLiteral("2"));  // another branch

    // The branch-2 note is due today and unpaid, so a count of 1 proves branches are kept apart.
    QCOMPARE(Reminders::openDueNotes(QStringLiteral("1"), today), listed ? 1 : 0);
    // Stays -1 when no reminder screen opens.
    int gridRows = -1;
    ModalHookScope hook([&gridRows](Form *form) {
        if (auto *screen = qobject_cast<TfrmHatirlatma *>(form))
            gridRows = screen->grid()->rowCount();
    });
    Reminders::notesReminder(QStringLiteral("1"), today);
    QCOMPARE(gridRows, listed ? 1 : -1);  // no screen when there is nothing to show
}

void TestApp::noteWithTwoEnrolmentsListedTwice()
{
    const int student = addStudent(QStringLiteral("1"));
    addNote(student, today, QStringLiteral("100"), QStringLiteral("0"), 0, 42);
    // Two enrolments share contract 42 with the note, so the note is counted once per enrolment, 2
    // in all.
    for (const char *state : {"Devam Ediyor", "Bekliyor"})
        shell().sql(QStringLiteral("insert into egitimler (ogrenciid, sozlesmeno, subeno, durumu) values (:p0, 42, '1', :p1)"),
                    {student, QString::fromUtf8(state)});
    QCOMPARE(Reminders::openDueNotes(QStringLiteral("1"), today), 2);
}

void TestApp::birthdays_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("student");
    QTest::addColumn<QDate>("mother");
    QTest::addColumn<bool>("listed");

    const QDate d28(2026, 3, 28);
    const QDate none;
    // From 28 March the window reaches 31 March but not yesterday.
    QTest::newRow("birthday today") << d28 << QDate(2016, 3, 28) << none << true;
    QTest::newRow("in three days") << d28 << QDate(2015, 3, 31) << none << true;
    QTest::newRow("yesterday") << d28 << QDate(2015, 3, 27) << none << false;
    // 2 April is five days after 28 March, yet it is not listed.
    QTest::newRow("2nd of next month") << d28 << QDate(2015, 4, 2) << none << false;
    // From 10 March, 17 March is listed and 18 March is not.
    QTest::newRow("in seven days") << QDate(2026, 3, 10) << QDate(2015, 3, 17) << none << true;
    QTest::newRow("in eight days") << QDate(2026, 3, 10) << QDate(2015, 3, 18) << none << false;
    // The mother's birthday on 30 March lists the student even though the student's own is in
    // January.
    QTest::newRow("mother's birthday") << d28 << QDate(2015, 1, 5) << QDate(1985, 3, 30) << true;
}

void TestApp::birthdays()
{
    QFETCH(QDate, today);
    QFETCH(QDate, student);
    QFETCH(QDate, mother);
    QFETCH(bool, listed);

    const int id = addStudent(QStringLiteral("1"), student);
    if (mother.isValid())
        shell().sql(QStringLiteral("insert into annebilgisi (ogrenciid, adisoyadi, dogumtarihi) values (:p0, 'Ayşe', :p1)"),
                    {id, mother});
    // The same birth date in branch 2 must not be counted.
    addStudent(QStringLiteral("2"), student);  // another branch

    QCOMPARE(Reminders::openBirthdays(QStringLiteral("1"), today), listed ? 1 : 0);
    bool shown = false;
    // birthdayReminder returns whether it showed its screen, which must match the forms seen.
    QCOMPARE(shownForms([&] { shown = Reminders::birthdayReminder(QStringLiteral("1"), today); }),
             listed ? QStringList{"frmDogumGunuYaklasanlar"} : QStringList{});
    QCOMPARE(shown, listed);
}

void TestApp::remindersRespectParameters()
{
    // The real date is used because birthdayCommand takes no date.
    const QDate now = QDate::currentDate();
    addNote(addStudent(QStringLiteral("1"), now.addYears(-10)), now, QStringLiteral("100"), QStringLiteral("0"), 0);
    // With both flags set, the automatic reminders show nothing, though a note is due and a
    // birthday falls today.
    shell().sql(QStringLiteral("update parametreler set hatirlatmagosterme = 1, dogumgunuyaklasangosterme = 1"));

    QCOMPARE(shownForms([] { Reminders::notesReminder(QStringLiteral("1"), QDate::currentDate()); }), QStringList{});
    QCOMPARE(shownForms([] { QVERIFY(!Reminders::birthdayReminder(QStringLiteral("1"), QDate::currentDate())); }),
             QStringList{});
    // Asked for from the ribbon, the list is shown all the same.
    MessageRecorder messages;
    QCOMPARE(shownForms([] { Reminders::birthdayCommand(QStringLiteral("1")); }),
             QStringList{"frmDogumGunuYaklasanlar"});
    QVERIFY(messages.isEmpty());

    // Nobody with a birthday: the command says so.
    shell().sql(QStringLiteral("delete from ogrenci"));
    Reminders::birthdayCommand(QStringLiteral("1"));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("7 Gün İçinde Doğum Günü Olan Öğrenci Yok!")});
    QCOMPARE(messages.last().caption, QStringLiteral("Bilgi"));
}
