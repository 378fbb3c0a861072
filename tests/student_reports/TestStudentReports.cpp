/*
 * Checks StudentReports: the ageLabel text for a birth date on a given day, and the ReportQuery
 * each list builder returns, run against a fresh StudentFixture database. run() executes a query
 * on the main transaction dModulKres->tr and reduces every row to its ADI value. It appends one
 * more field when one is named. termOne() is the filter most tests use, branch "1" and term 1; the
 * branch test builds its own filter for branch "2" from termOfBranch. The class report test ends
 * by rolling back tr and counting the enrolments again.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "data/uDmodulKres.h"
#include "platform/db/Query.h"
#include "session/Oturum.h"
#include "student_reports/StudentReportQueries.h"

#include <optional>

// The student and class lists: who they list, the age they print, and that
// listing writes nothing.
class TestStudentReports : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ageLabel_data();
    void ageLabel();
    void studentListTakesOneMembershipAndRunningEnrolments();
    void classReportCountsAndWritesNothing();
    void otherBranchUsesItsDefaultTerm();
    void routeLeavesOutFinishedEnrolments();

private:
    // "name[:extra]" of every row, in order.
    QStringList run(const ReportQuery &query, const QString &extraField = {});
    // Branch "1", term 1 and three empty members; the status member is one of them and is set on a
    // copy below.
    StudentReportFilter termOne() const { return {QStringLiteral("1"), 1, {}, {}, {}}; }

    // Rebuilt by init and dropped by cleanup for every test function and data row.
    std::optional<StudentFixture> m_fx;
};

void TestStudentReports::init()
{
    m_fx.emplace();
}

void TestStudentReports::cleanup()
{
    m_fx.reset();
}

QStringList TestStudentReports::run(const ReportQuery &query, const QString &extraField)
{
    QStringList rows;
    Query q(&dModulKres->tr);
    q.setSql(query.sql);
    q.setParams(query.params);
    for (q.exec(); !q.isEof(); q.next()) {
        // Every report tested here has an ADI column.
        QString row = q.value(QStringLiteral("ADI")).toString();
        if (!extraField.isEmpty())
            row += QLatin1Char(':') + q.value(extraField).toString();
        rows << row;
    }
    return rows;
}

void TestStudentReports::ageLabel_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("label");
    // Labels start with a space, even when every part is zero.
    QTest::newRow("born today") << QDate(2024, 5, 6) << QDate(2024, 5, 6) << QStringLiteral(" 0 Yaş 0 Ay 0 Gün");
    // An invalid birth date gives an empty label.
    QTest::newRow("no birth date") << QDate() << QDate(2024, 5, 6) << QString();
    // Each expected label fits field-by-field subtraction that borrows 12 months for a year and 30
    // days for a month. Here 2024−2019 gives 5 years. Month 5 < 9 gives 4 years and 5−9+12 = 8
    // months. Day 2 < 20 gives 7 months and 2−20+30 = 12 days.
    QTest::newRow("years, months, days") << QDate(2019, 9, 20) << QDate(2024, 5, 2) << QStringLiteral(" 4 Yaş 7 Ay 12 Gün");
    // Day 28 < 29 borrows, giving 28−29+30 = 29 days. The months then fall to −1, which borrows a
    // year: 11 months and 4 years.
    QTest::newRow("leap day, 28 February of a common year") << QDate(2020, 2, 29) << QDate(2025, 2, 28)
                                                            << QStringLiteral(" 4 Yaş 11 Ay 29 Gün");
    // 5 years and 3−2 = 1 month. Day 1 < 29 borrows, giving 0 months and 1−29+30 = 2 days.
    QTest::newRow("leap day, 1 March of a common year") << QDate(2020, 2, 29) << QDate(2025, 3, 1)
                                                        << QStringLiteral(" 5 Yaş 0 Ay 2 Gün");
    // Month 4−1 = 3, and day 30 < 31 borrows: 2 months and 30−31+30 = 29 days.
    QTest::newRow("31st to the end of a shorter month") << QDate(2020, 1, 31) << QDate(2024, 4, 30)
                                                        << QStringLiteral(" 4 Yaş 2 Ay 29 Gün");
}

void TestStudentReports::ageLabel()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(QString, label);
    QCOMPARE(StudentReports::ageLabel(birth, today), label);
}

void TestStudentReports::studentListTakesOneMembershipAndRunningEnrolments()
{
    const int twice = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A")});
    // Gives Ali a second membership.
    m_fx->addMember(1, twice);
    const int waiting = m_fx->add({.name = QStringLiteral("Bora"), .surname = QStringLiteral("B")});
    const int cancelled = m_fx->add({.name = QStringLiteral("Cem"), .surname = QStringLiteral("C")});
    m_fx->add({.name = QStringLiteral("Deniz"), .surname = QStringLiteral("D")});  // no enrolment
    m_fx->addEnrolment(twice, 1, QVariant(), QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(waiting, 1, QVariant(), QVariant(), QStringLiteral("Bekliyor"));
    m_fx->addEnrolment(cancelled, 1, QVariant(), QVariant(), QStringLiteral("İptal"));

    // With the class, Ali shows once despite his two memberships. Only his running enrolment is
    // listed: Bora is waiting, Cem cancelled and Deniz not enrolled.
    QCOMPARE(run(StudentReports::studentList(termOne(), true)), QStringList{QStringLiteral("Ali")});
    StudentReportFilter iptal = termOne();
    iptal.status = QStringLiteral("İptal");
    // Setting the status lists the cancelled enrolment instead.
    QCOMPARE(run(StudentReports::studentList(iptal, true)), QStringList{QStringLiteral("Cem")});
    // Without the class every membership is a line.
    QCOMPARE(run(StudentReports::studentList(termOne(), false)),
             (QStringList{QStringLiteral("Ali"), QStringLiteral("Ali"), QStringLiteral("Bora"), QStringLiteral("Cem"),
                          QStringLiteral("Deniz")}));
}

void TestStudentReports::classReportCountsAndWritesNothing()
{
    const int classId = m_fx->addClass(QStringLiteral("Papatyalar"));
    const int running = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A")});
    const int noStatus = m_fx->add({.name = QStringLiteral("Bora"), .surname = QStringLiteral("B")});
    const int finished = m_fx->add({.name = QStringLiteral("Cem"), .surname = QStringLiteral("C")});
    m_fx->add({.name = QStringLiteral("Deniz"), .surname = QStringLiteral("D")});  // no enrolment
    m_fx->addMember(1, running);
    // None of these enrolments has a contract number.
    m_fx->addEnrolment(running, 1, classId, QVariant(), QStringLiteral("Devam Ediyor"));
    // An empty status, which the reports below still count.
    m_fx->addEnrolment(noStatus, 1, classId, QVariant(), QString());
    m_fx->addEnrolment(finished, 1, classId, QVariant(), QStringLiteral("Tamamladı"));
    // Counted before and after the reports. Rolling back tr drops anything uncommitted, so an
    // unchanged count afterwards means no contract number was committed either.
    const QString enrolments = QStringLiteral("select count(*) from egitimler where sozlesmeno is null");
    QCOMPARE(m_fx->count(enrolments), 3);

    Query q(&dModulKres->tr);
    const ReportQuery perClass = StudentReports::classReport(termOne(), false);
    q.setSql(perClass.sql);
    q.setParams(perClass.params);
    QStringList counts;
    for (q.exec(); !q.isEof(); q.next())
        counts << q.value(QStringLiteral("SINIFADI")).toString() + QLatin1Char('=')
                      + q.value(QStringLiteral("OGRENCISAYISI")).toString();
    // Closed before the next query runs.
    q.close();
    // Sorted so that the comparison does not depend on the row order.
    counts.sort();
    // Papatyalar counts Ali once and Bora with no status, but not the finished Cem. Deniz, with no
    // class, forms the group with an empty name.
    QCOMPARE(counts, (QStringList{QStringLiteral("=1"), QStringLiteral("Papatyalar=2")}));
    QStringList students = run(StudentReports::classReport(termOne(), true));
    students.sort();
    // The per-student list holds the same three.
    QCOMPARE(students, (QStringList{QStringLiteral("Ali"), QStringLiteral("Bora"), QStringLiteral("Deniz")}));

    dModulKres->tr.rollbackRetaining();
    QCOMPARE(m_fx->count(enrolments), 3);
}

void TestStudentReports::otherBranchUsesItsDefaultTerm()
{
    // The term that termOfBranch is expected to return for branch 2.
    const int otherTerm = m_fx->addTerm(QStringLiteral("Şube 2 Dönemi"), QStringLiteral("2"), 1);
    const int here = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A")});
    const int there = m_fx->add({.name = QStringLiteral("Bora"), .surname = QStringLiteral("B"),
                                 .branch = QStringLiteral("2"), .term = otherTerm});
    // Every student, in both branches, gets the same birth date, 10 May 2019.
    m_fx->sql(QStringLiteral("update ogrenci set dogumtarihi = '2019-05-10'"));
    m_fx->sql(QStringLiteral("insert into ogrenci_eksikevraklar (ogrenciid, evrakadi) values (:p0, 'Aşı Kartı')"), {there});
    m_fx->sql(QStringLiteral("insert into ogrenci_eksikevraklar (ogrenciid, evrakadi) values (:p0, 'Fotoğraf')"), {there});
    // Ali's document must not appear in branch 2's list.
    m_fx->sql(QStringLiteral("insert into ogrenci_eksikevraklar (ogrenciid, evrakadi) values (:p0, 'Fotoğraf')"), {here});

    StudentReportFilter branch2{QStringLiteral("2"), StudentReports::termOfBranch(dModulKres->tr, QStringLiteral("2")),
                                {}, {}, {}};
    // For branch 1 the looked-up term is the session's own.
    QCOMPARE(branch2.termId, otherTerm);
    QCOMPARE(StudentReports::termOfBranch(dModulKres->tr, QStringLiteral("1")), Oturum.termId);
    // With 5 each branch lists only its own student; with 6 neither lists anyone.
    QCOMPARE(run(StudentReports::birthdays(branch2, 5)), QStringList{QStringLiteral("Bora")});
    QCOMPARE(run(StudentReports::birthdays(termOne(), 5)), QStringList{QStringLiteral("Ali")});
    QCOMPARE(run(StudentReports::birthdays(termOne(), 6)), QStringList());
    QCOMPARE(run(StudentReports::missingDocuments(branch2), QStringLiteral("EVRAKADI")),
             (QStringList{QStringLiteral("Bora:Aşı Kartı"), QStringLiteral("Bora:Fotoğraf")}));
}

void TestStudentReports::routeLeavesOutFinishedEnrolments()
{
    const int finished = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A")});
    const int waiting = m_fx->add({.name = QStringLiteral("Bora"), .surname = QStringLiteral("B")});
    m_fx->add({.name = QStringLiteral("Cem"), .surname = QStringLiteral("C")});  // no enrolment
    m_fx->add({.name = QStringLiteral("Deniz"), .surname = QStringLiteral("D")});  // walks to school
    // Everyone but Deniz is marked for the service on Kuzey, then Cem is moved to Güney.
    m_fx->sql(QStringLiteral("update ogrenci set servisli = 1, servisguzergahi = 'Kuzey' where adi <> 'Deniz'"));
    m_fx->sql(QStringLiteral("update ogrenci set servisguzergahi = 'Güney' where adi = 'Cem'"));
    m_fx->addEnrolment(finished, 1, QVariant(), QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(finished, 1, QVariant(), QVariant(), QStringLiteral("Tamamladı"));  // the latest
    m_fx->addEnrolment(waiting, 1, QVariant(), QVariant(), QStringLiteral("Bekliyor"));

    // Ali is left out because his latest enrolment is finished, though an earlier one runs. Cem
    // has no enrolment yet is listed, and Deniz is not on a route. This form puts Güney before
    // Kuzey.
    QCOMPARE(run(StudentReports::route(termOne(), true), QStringLiteral("SERVISGUZERGAHI")),
             (QStringList{QStringLiteral("Cem:Güney"), QStringLiteral("Bora:Kuzey")}));
    // The other form lists the same two students by name.
    QCOMPARE(run(StudentReports::route(termOne(), false)), (QStringList{QStringLiteral("Bora"), QStringLiteral("Cem")}));
}

KURS_REGISTER_TEST(TestStudentReports)
#include "TestStudentReports.moc"
