/*
 * Checks which students the SQL from StudentSearch::build lists for many filter combinations, run
 * for branch "1" and term 1. initTestCase builds one small school shared by every data row: two
 * classes, two education types, an older term, a branch-2 term, and students chosen to cover
 * enrolment statuses, Turkish dotted and dotless letters, LIKE wildcard characters in names, a
 * candidate, and other terms and branches. Each row of lists_data pairs a filter with the expected
 * full names; lists() sorts both and compares them. No row writes to the database, so the shared
 * fixture stays the same throughout.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "data/uDmodulKres.h"
#include "students/StudentSearch.h"

#include <optional>

// Lets StudentSearchFilter be a QTest data column.
Q_DECLARE_METATYPE(StudentSearchFilter)

using Command = StudentSearchFilter::Command;

// The card's search query, run against a small school: which students each
// combination of boxes lists.
class TestStudentSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void lists_data();
    void lists();

private:
    QStringList run(const StudentSearchFilter &filter);

    std::optional<StudentFixture> m_fx;
    // Ids set in initTestCase and read by the lambdas in lists_data, which Qt Test runs
    // afterwards.
    int m_papatya = 0;
    int m_lale = 0;
    int m_tamGun = 0;
    int m_yarimGun = 0;
};

void TestStudentSearch::initTestCase()
{
    // Built once for all rows, since searches only read.
    m_fx.emplace();
    StudentFixture &fx = *m_fx;
    m_papatya = fx.addClass(QStringLiteral("Papatya"));
    m_lale = fx.addClass(QStringLiteral("Lale"));
    m_tamGun = fx.addEducationType(QStringLiteral("Tam Gün"));
    m_yarimGun = fx.addEducationType(QStringLiteral("Yarım Gün"));
    const int oldTerm = fx.addTerm(QStringLiteral("Geçen Yıl"));
    const int otherBranchTerm = fx.addTerm(QStringLiteral("Şube 2"), QStringLiteral("2"), 1);

    using S = StudentFixture::Student;
    // Capital dotted İ; the only student with a school number, identity number and blood group A
    // RH (+).
    const int ismail = fx.add(S{.name = QStringLiteral("İsmail"), .surname = QStringLiteral("Çelik"),
                                .okulNo = QStringLiteral("101"), .gender = QStringLiteral("Erkek"),
                                .bloodGroup = QStringLiteral("A RH (+)"), .tcKimlikNo = QStringLiteral("11111111110"),
                                .registered = QDate(2024, 9, 2)});
    fx.addEnrolment(ismail, 1, m_papatya, m_tamGun, QStringLiteral("Devam Ediyor"));
    // Lower-case i; its only enrolment is cancelled, so it appears only when cancelled ones are
    // shown.
    const int ismet = fx.add(S{.name = QStringLiteral("ismet"), .surname = QStringLiteral("Işık"),
                               .okulNo = QStringLiteral("102"), .gender = QStringLiteral("Erkek"),
                               .registered = QDate(2024, 10, 15)});
    fx.addEnrolment(ismet, 1, m_lale, m_yarimGun, QStringLiteral("İptal"));
    const int irmak = fx.add(S{.name = QStringLiteral("Irmak"), .surname = QStringLiteral("Ilgaz"),
                               .gender = QStringLiteral("Kız"), .bloodGroup = QStringLiteral("0 RH (-)"),
                               .registered = QDate(2025, 1, 10)});
    fx.addEnrolment(irmak, 1, m_papatya, m_yarimGun, QStringLiteral("Bekliyor"));
    fx.add(S{.name = QStringLiteral("Ali"), .surname = QStringLiteral("Demir"), .gender = QStringLiteral("Erkek")});
    const int alican = fx.add(S{.name = QStringLiteral("Alican"), .surname = QStringLiteral("Yılmaz"),
                                .gender = QStringLiteral("Erkek")});
    // Active in Lale, cancelled in Papatya and completed in the older term, so a Papatya filter
    // lists Alican only with cancelled shown.
    fx.addEnrolment(alican, 1, m_lale, m_tamGun, QStringLiteral("Devam Ediyor"));
    fx.addEnrolment(alican, 1, m_papatya, m_tamGun, QStringLiteral("İptal"));
    fx.addEnrolment(alican, oldTerm, m_papatya, m_tamGun, QStringLiteral("Tamamladı"));
    // Contains "ali" but does not start with it.
    fx.add(S{.name = QStringLiteral("Mali"), .surname = QStringLiteral("Kaya"), .gender = QStringLiteral("Erkek")});
    // The underscore must match only itself, so "Ay_" must not find Ayşe.
    fx.add(S{.name = QStringLiteral("Ay_şe"), .surname = QStringLiteral("Uz"), .gender = QStringLiteral("Kız")});
    fx.add(S{.name = QStringLiteral("Ayşe"), .surname = QStringLiteral("Tan"), .gender = QStringLiteral("Kız")});
    // Branch 2, listed only term independent with full rights.
    fx.add(S{.name = QStringLiteral("Zeynep"), .surname = QStringLiteral("Öz"), .branch = QStringLiteral("2"),
             .term = otherBranchTerm, .gender = QStringLiteral("Kız")});
    // Only in the older term, listed only term independent.
    fx.add(S{.name = QStringLiteral("Eski"), .surname = QStringLiteral("Öğrenci"), .term = oldTerm});
    // kayitTuru 0: listed by no row.
    fx.add(S{.name = QStringLiteral("Aday"), .surname = QStringLiteral("Kişi"), .kayitTuru = 0});
}

void TestStudentSearch::cleanupTestCase()
{
    m_fx.reset();
}

QStringList TestStudentSearch::run(const StudentSearchFilter &filter)
{
    // Always branch "1" and term 1.
    const StudentQuery query = StudentSearch::build(filter, QStringLiteral("1"), 1);
    Query q(&dModulKres->tr);
    q.setSql(query.sql);
    q.setParams(query.params);
    QStringList names;
    for (q.exec(); !q.isEof(); q.next())
        names << q.value(QStringLiteral("ADI")).toString() + QLatin1Char(' ') + q.value(QStringLiteral("SOYADI")).toString();
    // Sorted so the query's own order does not matter; lists() sorts the expected list too.
    names.sort();
    return names;
}

void TestStudentSearch::lists_data()
{
    QTest::addColumn<StudentSearchFilter>("filter");
    QTest::addColumn<QStringList>("expected");

    // Everyone except ismet (only cancelled), Zeynep (branch 2), Eski (older term) and Aday
    // (candidate).
    const QStringList members{QStringLiteral("Ali Demir"),    QStringLiteral("Alican Yılmaz"),
                              QStringLiteral("Ay_şe Uz"),     QStringLiteral("Ayşe Tan"),
                              QStringLiteral("Irmak Ilgaz"),  QStringLiteral("Mali Kaya"),
                              QStringLiteral("İsmail Çelik")};
    // Builds a filter with the Search command and lets set fill the rest; other does the same with
    // OtherSearch.
    const auto ara = [](auto set) {
        StudentSearchFilter f;
        f.command = Command::Search;
        set(f);
        return f;
    };
    const auto other = [](auto set) {
        StudentSearchFilter f;
        f.command = Command::OtherSearch;
        set(f);
        return f;
    };

    QTest::newRow("all: members of the term, no cancelled, no candidates") << StudentSearchFilter{} << members;
    StudentSearchFilter cancelled;
    cancelled.showCancelled = true;
    QTest::newRow("all with İptalleride Göster") << cancelled << members + QStringList{QStringLiteral("ismet Işık")};
    StudentSearchFilter everyBranch;
    everyBranch.termIndependent = true;
    everyBranch.fullRights = true;
    QTest::newRow("term independent, full rights: every branch")
        << everyBranch << members + QStringList{QStringLiteral("Eski Öğrenci"), QStringLiteral("Zeynep Öz")};
    StudentSearchFilter ownBranch;
    ownBranch.termIndependent = true;
    QTest::newRow("term independent, no full rights: own branch only")
        << ownBranch << members + QStringList{QStringLiteral("Eski Öğrenci")};
    // Zeynep is also Kız but lives in branch 2, so only the three branch-1 girls are listed.
    QTest::newRow("other search, term independent, no full rights: own branch only")
        << other([](StudentSearchFilter &f) { f.termIndependent = true; f.gender = QStringLiteral("Kız"); })
        << QStringList{QStringLiteral("Ay_şe Uz"), QStringLiteral("Ayşe Tan"), QStringLiteral("Irmak Ilgaz")};
    // "Z" would match Zeynep, yet Search ignores full rights for the branch.
    QTest::newRow("Ara keeps to the branch even with full rights")
        << ara([](StudentSearchFilter &f) { f.termIndependent = true; f.fullRights = true; f.firstName = QStringLiteral("Z"); })
        << QStringList{};

    // Turkish case folding pairs i with İ and ı with I, so "is" finds ismet and İsmail.
    QTest::newRow("lower-case i finds İ, not I")
        << ara([](StudentSearchFilter &f) { f.showCancelled = true; f.firstName = QStringLiteral("is"); })
        << QStringList{QStringLiteral("ismet Işık"), QStringLiteral("İsmail Çelik")};
    // "IS" folds to "ıs", which no name starts with.
    QTest::newRow("capital I is dotless") << ara([](StudentSearchFilter &f) { f.firstName = QStringLiteral("IS"); })
                                          << QStringList{};
    QTest::newRow("ı finds I") << ara([](StudentSearchFilter &f) { f.firstName = QStringLiteral("ır"); })
                               << QStringList{QStringLiteral("Irmak Ilgaz")};
    // Mali contains "ali" but is not listed.
    QTest::newRow("prefix, not contains") << ara([](StudentSearchFilter &f) { f.firstName = QStringLiteral("ali"); })
                                          << QStringList{QStringLiteral("Ali Demir"), QStringLiteral("Alican Yılmaz")};
    QTest::newRow("surname with ç") << ara([](StudentSearchFilter &f) { f.surname = QStringLiteral("ÇE"); })
                                    << QStringList{QStringLiteral("İsmail Çelik")};
    QTest::newRow("_ is a letter") << ara([](StudentSearchFilter &f) { f.firstName = QStringLiteral("Ay_"); })
                                   << QStringList{QStringLiteral("Ay_şe Uz")};
    QTest::newRow("% is a letter") << ara([](StudentSearchFilter &f) { f.firstName = QStringLiteral("%"); })
                                   << QStringList{};
    // Surrounding spaces are trimmed before matching 101.
    QTest::newRow("student number") << ara([](StudentSearchFilter &f) { f.okulNo = QStringLiteral(" 101 "); })
                                    << QStringList{QStringLiteral("İsmail Çelik")};
    // İsmail is active and Irmak waiting in Papatya; Alican's Papatya enrolment in term 1 is
    // cancelled and his other one is in the older term.
    QTest::newRow("class: cancelled enrolment does not count")
        << ara([this](StudentSearchFilter &f) { f.classId = m_papatya; })
        << QStringList{QStringLiteral("Irmak Ilgaz"), QStringLiteral("İsmail Çelik")};
    QTest::newRow("class with İptalleride Göster")
        << ara([this](StudentSearchFilter &f) { f.classId = m_papatya; f.showCancelled = true; })
        << QStringList{QStringLiteral("Alican Yılmaz"), QStringLiteral("Irmak Ilgaz"), QStringLiteral("İsmail Çelik")};
    // Irmak waiting and ismet cancelled, both half-day.
    QTest::newRow("education type")
        << ara([this](StudentSearchFilter &f) { f.educationType = m_yarimGun; f.showCancelled = true; })
        << QStringList{QStringLiteral("Irmak Ilgaz"), QStringLiteral("ismet Işık")};
    // Cancelled students are listed here although showCancelled is false.
    QTest::newRow("status İptal lists exactly those")
        << ara([](StudentSearchFilter &f) { f.status = QStringLiteral("İptal"); })
        << QStringList{QStringLiteral("Alican Yılmaz"), QStringLiteral("ismet Işık")};

    // Both ends are inclusive: İsmail on 2024-09-02 and Irmak on 2025-01-10 sit exactly on them,
    // and ismet on 2024-10-15 needs showCancelled.
    QTest::newRow("registration dates, both ends")
        << other([](StudentSearchFilter &f) {
               f.registeredFrom = QDate(2024, 9, 2);
               f.registeredTo = QDate(2025, 1, 10);
               f.showCancelled = true;
           })
        << QStringList{QStringLiteral("Irmak Ilgaz"), QStringLiteral("ismet Işık"), QStringLiteral("İsmail Çelik")};
    // İsmail on 2024-09-02 falls before the start, ismet is cancelled, and students with no
    // registration date are not listed.
    QTest::newRow("registration date, from only")
        << other([](StudentSearchFilter &f) { f.registeredFrom = QDate(2024, 9, 3); })
        << QStringList{QStringLiteral("Irmak Ilgaz")};
    QTest::newRow("identity number, blood group")
        << other([](StudentSearchFilter &f) {
               f.tcKimlikNo = QStringLiteral("11111111110");
               f.bloodGroup = QStringLiteral("A RH (+)");
           })
        << QStringList{QStringLiteral("İsmail Çelik")};
    // Gender is ignored, so the Erkek students Ali and Alican are listed next to the two Ayşe
    // names.
    QTest::newRow("boxes of the other tab are not used by Ara")
        << ara([](StudentSearchFilter &f) { f.gender = QStringLiteral("Kız"); f.firstName = QStringLiteral("A"); })
        << QStringList{QStringLiteral("Ali Demir"), QStringLiteral("Alican Yılmaz"), QStringLiteral("Ay_şe Uz"),
                       QStringLiteral("Ayşe Tan")};
}

void TestStudentSearch::lists()
{
    QFETCH(StudentSearchFilter, filter);
    QFETCH(QStringList, expected);
    expected.sort();
    QCOMPARE(run(filter), expected);
}

KURS_REGISTER_TEST(TestStudentSearch)

#include "TestStudentSearch.moc"
