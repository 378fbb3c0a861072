// The notes of a plan: amounts that add up to the remaining amount in kuruş,
// whatever the count, and due dates that keep to month ends.
#include "TestMain.h"
#include "contracts/PaymentPlan.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Registered so that these lists can be columns of the test data tables.
Q_DECLARE_METATYPE(QList<qint64>)
Q_DECLARE_METATYPE(QList<QDate>)

class TestPaymentPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void amountsAddUp_data();
    void amountsAddUp();
    void dueDates_data();
    void dueDates();
    void intervalChoices();
    void noteText();
    void saveComparesWholeLiras_data();
    void saveComparesWholeLiras();
};

void TestPaymentPlan::amountsAddUp_data()
{
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<qint64>>("amounts");

    // 100000 / 3 gives 33333 for each of the first two notes, and the last takes 100000 − 66666 =
    // 33334.
    QTest::newRow("1000,00 in 3: the last takes the kuruş") << qint64(100000) << 3
                                                           << QList<qint64>{33333, 33333, 33334};
    // 10000 / 6 = 1666,67 rounds to 1667. Five of those make 8335, so the last note is 1665.
    QTest::newRow("100,00 in 6: the last absorbs a negative difference")
        << qint64(10000) << 6 << QList<qint64>{1667, 1667, 1667, 1667, 1667, 1665};
    // 10 / 12 would round to 1, but eleven notes of 1 exceed 10, so the expected shares are 0 and
    // the last takes all 10.
    QTest::newRow("0,10 in 12: shares cut down rather than a negative last note")
        << qint64(10) << 12 << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
    // 11 / 12 rounds up to 1, and eleven notes of 1 use up all 11, so the last is 0.
    QTest::newRow("0,11 in 12: rounded up, the last is 0") << qint64(11) << 12
                                                           << QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    // 25 / 2 = 12,5 rounds to the even 12, and the last note takes 13.
    QTest::newRow("half a kuruş rounds to even") << qint64(25) << 2 << QList<qint64>{12, 13};
    QTest::newRow("one note takes it all") << qint64(123456) << 1 << QList<qint64>{123456};
    QTest::newRow("nothing left: notes of 0") << qint64(0) << 2 << QList<qint64>{0, 0};
    QTest::newRow("0 notes: none") << qint64(100000) << 0 << QList<qint64>{};
    QTest::newRow("negative remaining: none") << qint64(-5000) << 3 << QList<qint64>{};
}

void TestPaymentPlan::amountsAddUp()
{
    QFETCH(qint64, remaining);
    QFETCH(int, count);
    QFETCH(QList<qint64>, amounts);

    // The default interval is used, since only the amounts are checked here.
    const QList<PlannedNote> plan = PaymentPlan::make(remaining, count, PlanInterval{}, QDate(2026, 9, 1));
    QList<qint64> got;
    qint64 sum = 0;
    for (const PlannedNote &note : plan) {
        got << note.cents;
        sum += note.cents;
        QVERIFY(note.cents >= 0);
    }
    QCOMPARE(got, amounts);
    // The sum is checked only when notes are made; a count of 0 or a negative remaining gives an
    // empty plan.
    if (!plan.isEmpty())
        QCOMPARE(sum, remaining);
}

void TestPaymentPlan::dueDates_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QList<QDate>>("dates");

    QTest::newRow("Aylık from 31 January keeps to month ends")
        << u"Aylık"_s << QDate(2026, 1, 31)
        << QList<QDate>{{2026, 1, 31}, {2026, 2, 28}, {2026, 3, 31}, {2026, 4, 30}};
    QTest::newRow("Aylık from 31 January in a leap year")
        << u"Aylık"_s << QDate(2028, 1, 31)
        << QList<QDate>{{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}, {2028, 4, 30}};
    // Monthly steps from 30 November keep the 30th, and February 2027 is cut to its 28th.
    QTest::newRow("Aylık across the year") << u"Aylık"_s << QDate(2026, 11, 30)
                                           << QList<QDate>{{2026, 11, 30}, {2026, 12, 30}, {2027, 1, 30}, {2027, 2, 28}};
    // Counted in days, not months: 15 January + 30 is 14 February, and + 30 again is 16 March.
    QTest::newRow("30 days from 15 January") << u"30"_s << QDate(2026, 1, 15)
                                             << QList<QDate>{{2026, 1, 15}, {2026, 2, 14}, {2026, 3, 16}, {2026, 4, 15}};
    // 1 September 2026 + 120 days: 29 days to 30 September, then 31, 30 and 30 more reach 30
    // December.
    QTest::newRow("120 days") << u"120"_s << QDate(2026, 9, 1)
                              << QList<QDate>{{2026, 9, 1}, {2026, 12, 30}, {2027, 4, 29}, {2027, 8, 27}};
}

void TestPaymentPlan::dueDates()
{
    QFETCH(QString, interval);
    QFETCH(QDate, first);
    QFETCH(QList<QDate>, dates);

    PlanInterval parsed;
    QVERIFY(PlanInterval::parse(interval, &parsed));
    QList<QDate> got;
    // 400000 kuruş is split over as many notes as there are expected dates.
    for (const PlannedNote &note : PaymentPlan::make(400000, int(dates.size()), parsed, first))
        got << note.due;
    QCOMPARE(got, dates);
}

void TestPaymentPlan::intervalChoices()
{
    PlanInterval interval{7};
    // Empty, word, fractional, zero and negative inputs are all refused and leave the output at
    // its prior 7 days.
    for (const QString &bad : {u""_s, u"Haftalık"_s, u"2,5"_s, u"0"_s, u"-30"_s}) {
        QVERIFY2(!PlanInterval::parse(bad, &interval), qPrintable(bad));
        QCOMPARE(interval.days, 7);
    }
    // Surrounding spaces are accepted.
    QVERIFY(PlanInterval::parse(u" 60 "_s, &interval));
    QCOMPARE(interval.days, 60);
}

void TestPaymentPlan::noteText()
{
    QCOMPARE(PaymentPlan::noteText(QString(), QDate(2024, 9, 1)), u"01.09.2024 Tarihli Sözleşme Senedi."_s);
    QCOMPARE(PaymentPlan::noteText(u"  "_s, QDate(2024, 9, 1)), u"01.09.2024 Tarihli Sözleşme Senedi."_s);
    // A blank or space-only text gets the dated default; any other text is kept as typed.
    QCOMPARE(PaymentPlan::noteText(u"Eylül dönemi"_s, QDate(2024, 9, 1)), u"Eylül dönemi"_s);
}

void TestPaymentPlan::saveComparesWholeLiras_data()
{
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<qint64>("notes");
    QTest::addColumn<bool>("passes");

    QTest::newRow("exact") << qint64(100000) << qint64(100000) << true;
    // The five rows match both sides being cut to whole liras. 999,60 gives 999 against 1000 and
    // fails; 1000,40 gives 1000 and passes; 0,50 gives 0 against no notes and passes.
    QTest::newRow("999,60 against 1000,00") << qint64(100000) << qint64(99960) << false;
    QTest::newRow("1000,40 against 1000,00") << qint64(100000) << qint64(100040) << true;
    QTest::newRow("no notes against 0,50") << qint64(50) << qint64(0) << true;
    QTest::newRow("no notes against 1,00") << qint64(100) << qint64(0) << false;
}

void TestPaymentPlan::saveComparesWholeLiras()
{
    QFETCH(qint64, remaining);
    QFETCH(qint64, notes);
    QFETCH(bool, passes);
    QCOMPARE(PaymentPlan::coversRemaining(remaining, notes), passes);
}

KURS_REGISTER_TEST(TestPaymentPlan)
#include "TestPaymentPlan.moc"
