/*
 * Tests the statistics code: the age calculation as a data-driven table, the per-chart slice
 * counts, the monthly status counts of one year, and the statistics screen's switch between a
 * chart and a monthly cross table. Each slot gets its own StudentFixture and MessageRecorder
 * through init and cleanup. addEnrolment seeds one student per enrolment row. monthlyText flattens
 * the monthly cells into one text per year so a whole year is compared in one QCOMPARE.
 */
#include "StudentFixture.h"
#include "TestMain.h"

#include "data/uDmodulKres.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PivotTable.h"
#include "statistics/Statistics.h"
#include "statistics/uIstatistik.h"

#include <QChartView>
#include <QComboBox>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <optional>

using Statistics::Chart;

// The statistics: the age rule, the charts' counting and the monthly table of a
// fixture year, cell by cell.
class TestStatistics : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ageGrowsOnTheBirthday_data();
    void ageGrowsOnTheBirthday();
    void chartsCountWhatTheyName();
    void monthlyTableOfAFixtureYear();
    void screenSwitchesBetweenChartAndTable();

private:
    void addEnrolment(int term, const QString &branch, const QString &status, const QDate &recorded,
                      const QDate &left);
    QString monthlyText(int year);

    std::optional<StudentFixture> m_fx;
    std::optional<MessageRecorder> m_messages;
};

void TestStatistics::init()
{
    m_fx.emplace();
    m_messages.emplace();
}

void TestStatistics::cleanup()
{
    m_messages.reset();
    m_fx.reset();
}

// Rows cover the boundary days: the day before and on the birthday, a 29 February birth in common
// and leap years, and month and year ends.
void TestStatistics::ageGrowsOnTheBirthday_data()
{
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("age");
    QTest::newRow("on the birthday") << QDate(2018, 3, 15) << QDate(2024, 3, 15) << 6;
    QTest::newRow("the day before") << QDate(2018, 3, 15) << QDate(2024, 3, 14) << 5;
    // Born 29 February 2020, the child is still 4 on 28 February 2025 and turns 5 on 1 March, as
    // the next row expects.
    QTest::newRow("leap day, common year, 28 February") << QDate(2020, 2, 29) << QDate(2025, 2, 28) << 4;
    QTest::newRow("leap day, common year, 1 March") << QDate(2020, 2, 29) << QDate(2025, 3, 1) << 5;
    QTest::newRow("leap day, leap year") << QDate(2020, 2, 29) << QDate(2024, 2, 29) << 4;
    QTest::newRow("month end before the next month") << QDate(2019, 1, 31) << QDate(2024, 1, 31) << 5;
    // One day short of the fifth birthday, so the age stays 4.
    QTest::newRow("last day of the year") << QDate(2019, 12, 31) << QDate(2024, 12, 30) << 4;
}

void TestStatistics::ageGrowsOnTheBirthday()
{
    QFETCH(QDate, birth);
    QFETCH(QDate, today);
    QFETCH(int, age);
    QCOMPARE(Statistics::ageInYears(birth, today), age);
}

// Seeds students that differ in gender, term, registration type, birth date, guardian flag and
// mother education, then checks each chart's slices as the statistics code counts them.
void TestStatistics::chartsCountWhatTheyName()
{
    const int other = m_fx->addTerm(QStringLiteral("Eski"));
    const int boy = m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A"), .gender = QStringLiteral("Erkek")});
    const int girl = m_fx->add({.name = QStringLiteral("Ece"), .surname = QStringLiteral("B"), .gender = QStringLiteral("Kız")});
    m_fx->add({.name = QStringLiteral("Can"), .surname = QStringLiteral("C")});                                  // no gender
    m_fx->add({.name = QStringLiteral("Ada"), .surname = QStringLiteral("D"), .term = other, .gender = QStringLiteral("Kız")});
    m_fx->add({.name = QStringLiteral("Aday"), .surname = QStringLiteral("E"), .kayitTuru = 0, .gender = QStringLiteral("Kız")});
    m_fx->sql(QStringLiteral("update ogrenci set dogumtarihi = '2020-02-29', veliannemi = 1 where id = :p0"), {boy});
    m_fx->sql(QStringLiteral("update ogrenci set dogumtarihi = '2020-03-01', veliannemi = 0 where id = :p0"), {girl});
    // The boy has two running enrolments and a cancelled one; the girl one of another term.
    m_fx->addEnrolment(boy, 1, QVariant(), QVariant(), QStringLiteral("Devam Ediyor"));
    m_fx->addEnrolment(boy, other, QVariant(), QVariant(), QStringLiteral("Tamamladı"));
    m_fx->addEnrolment(boy, 1, QVariant(), QVariant(), QStringLiteral("İptal"));
    m_fx->addEnrolment(girl, other, QVariant(), QVariant(), QStringLiteral("Bekliyor"));
    m_fx->sql(QStringLiteral("insert into annebilgisi (ogrenciid, mezuniyetdurumu) values (:p0, 'Lise')"), {boy});
    m_fx->sql(QStringLiteral("insert into annebilgisi (ogrenciid, mezuniyetdurumu) values (:p0, 'Lise')"), {girl});

    // Collects each slice as "label=count" and sorts the result, so the check doesn't depend on
    // the order the slices come back in.
    const auto slices = [](Chart chart) {
        QStringList shown;
        // 2025-02-28 is the reference day for ages: the boy born 2020-02-29 and the girl born
        // 2020-03-01 are both still 4, giving "4 Yaşında=2".
        for (const ChartSlice &s : Statistics::slices(dModulKres->tr, chart, 1, QDate(2025, 2, 28)))
            shown << QStringLiteral("%1=%2").arg(s.label).arg(s.count);
        shown.sort();
        return shown.join(QStringLiteral(", "));
    };
    QCOMPARE(slices(Chart::Gender), QStringLiteral("=0, Erkek=1, Kız=1"));
    QCOMPARE(slices(Chart::Age), QStringLiteral("4 Yaşında=2, =0"));
    QCOMPARE(slices(Chart::MotherEducation), QStringLiteral("Lise=3"));
    QCOMPARE(slices(Chart::Guardian), QStringLiteral("Öğrenci Velisi Anne=2, Öğrenci Velisi Baba=1"));
    // An empty string means the father-education chart returned no slices at all.
    QCOMPARE(slices(Chart::FatherEducation), QString());
}

// Each enrolment gets its own new student whose surname is the status; an invalid date is stored
// as NULL.
void TestStatistics::addEnrolment(int term, const QString &branch, const QString &status, const QDate &recorded,
                                  const QDate &left)
{
    const int student = m_fx->add({.name = QStringLiteral("Öğr"), .surname = status});
    m_fx->sql(QStringLiteral("insert into egitimler (ogrenciid, donemi, subeno, durumu, kayittarihi, ayrilistarihi)"
                             " values (:p0, :p1, :p2, :p3, :p4, :p5)"),
              {student, term, branch, status, recorded.isValid() ? QVariant(recorded) : QVariant(),
               left.isValid() ? QVariant(left) : QVariant()});
}

// One line per month, highest first: "month: Devam Edenler İptal Tamamladı Dondurdu", "-" for no cell.
QString TestStatistics::monthlyText(int year)
{
    const QList<MonthlyCell> cells = Statistics::monthly(dModulKres->tr, QStringLiteral("1"), 1, year);
    QStringList lines;
    int previous = 0;
    for (const MonthlyCell &cell : cells) {
        if (cell.month != previous) {
            lines << QStringLiteral("%1 %2:").arg(cell.month).arg(cell.monthName);
            previous = cell.month;
            if (cell.status != QLatin1String("Devam Edenler"))
                lines.last() += QStringLiteral(" -");
        }
        lines.last() += QStringLiteral(" %1").arg(cell.count);
    }
    return lines.join(QLatin1Char('\n'));
}

void TestStatistics::monthlyTableOfAFixtureYear()
{
    const int other = m_fx->addTerm(QStringLiteral("Eski"));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Devam Ediyor"), QDate(2024, 2, 10), {});
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Devam Ediyor"), QDate(2024, 3, 31), {});
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Devam Ediyor"), QDate(2025, 1, 2), {});
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("İptal"), QDate(2024, 1, 5), QDate(2024, 2, 29));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("İptal"), QDate(2024, 1, 5), QDate(2024, 3, 1));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Tamamladı"), QDate(2024, 1, 5), QDate(2024, 6, 30));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Dondurdu"), QDate(2024, 1, 5), QDate(2024, 6, 1));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Dondurdu"), QDate(2023, 1, 5), QDate(2023, 6, 1));
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Bekliyor"), QDate(2024, 1, 5), QDate(2024, 6, 1));
    addEnrolment(1, QStringLiteral("2"), QStringLiteral("Devam Ediyor"), QDate(2024, 1, 5), {});
    addEnrolment(1, QStringLiteral("2"), QStringLiteral("İptal"), QDate(2024, 1, 5), QDate(2024, 2, 1));
    addEnrolment(other, QStringLiteral("1"), QStringLiteral("İptal"), QDate(2024, 1, 5), QDate(2024, 2, 1));

    // Worked for branch "1" and term 1: the running enrolments of 10 February and 31 March give 1
    // in February and 2 from March on. The two cancellations leave in February and March.
    // "Tamamladı" and one "Dondurdu" leave in June, while the 2023 "Dondurdu" is outside the year.
    // "Bekliyor" has no column. The branch "2" rows and the rows of term `other` don't appear in
    // any count.
    QCOMPARE(monthlyText(2024), QStringLiteral("12 Aralık: 2 0 0 0\n"
                                               "11 Kasım: 2 0 0 0\n"
                                               "10 Ekim: 2 0 0 0\n"
                                               "9 Eylül: 2 0 0 0\n"
                                               "8 Ağustos: 2 0 0 0\n"
                                               "7 Temmuz: 2 0 0 0\n"
                                               "6 Haziran: 2 0 1 1\n"
                                               "5 Mayıs: 2 0 0 0\n"
                                               "4 Nisan: 2 0 0 0\n"
                                               "3 Mart: 2 1 0 0\n"
                                               "2 Şubat: 1 1 0 0\n"
                                               "1 Ocak: - 0 0 0"));
    // A later year counts the enrolments recorded before it from January on.
    QVERIFY(monthlyText(2025).endsWith(QStringLiteral("2 Şubat: 3 0 0 0\n1 Ocak: 3 0 0 0")));
}

// Checks that the chart and the monthly panel are never visible together, and that a bad year is
// refused before the pivot is filled.
void TestStatistics::screenSwitchesBetweenChartAndTable()
{
    addEnrolment(1, QStringLiteral("1"), QStringLiteral("Devam Ediyor"), QDate(2024, 2, 10), {});
    m_fx->add({.name = QStringLiteral("Ali"), .surname = QStringLiteral("A"), .gender = QStringLiteral("Erkek")});
    TfrmIstatistik screen;
    screen.show();
    screen.showChart(Chart::Gender);
    QVERIFY(screen.chartView->isVisible());
    QVERIFY(!screen.pnlAylik->isVisible());
    QCOMPARE(screen.series()->count(), 2);  // "Erkek" and the students without a gender

    screen.showMonthlyPanel();
    screen.cmbYil->setCurrentText(QStringLiteral("yirmi"));
    QTest::mouseClick(screen.btnListele, Qt::LeftButton);
    // A non-numeric year shows a message and leaves the pivot with no rows.
    QCOMPARE(m_messages->last().text, QStringLiteral("'yirmi' geçerli bir yıl değil."));
    QCOMPARE(screen.pivot()->rowCount(), 0);

    screen.cmbYil->setCurrentText(QStringLiteral("2024"));
    QTest::mouseClick(screen.btnListele, Qt::LeftButton);
    QVERIFY(screen.pnlAylik->isVisible());
    QVERIFY(!screen.chartView->isVisible());
    QCOMPARE(screen.pivot()->rowCount(), 12);
    const QStringList captions = screen.pivot()->captions();
    // The running column is found by its caption rather than by a fixed index.
    const int running = int(captions.indexOf(QStringLiteral("Devam Edenler")));
    QVERIFY(running >= 0);
    // The cross table orders the months itself, January first.
    QCOMPARE(screen.pivot()->text(11, 1), QStringLiteral("Aralık"));
    // December shows the one running enrolment of 10 February 2024, while January's cell is empty
    // rather than "0".
    QCOMPARE(screen.pivot()->text(11, running), QStringLiteral("1"));
    QCOMPARE(screen.pivot()->text(0, running), QString());  // January: no running enrolment yet
}

KURS_REGISTER_TEST(TestStatistics)
#include "TestStatistics.moc"
