/*
 * Table-driven checks for two helpers. The first is Yaziyla, which turns an amount into words,
 * built from a Decimal (raw units plus scale) or from a double. The second is dateSpan, which
 * returns the years, months and days between two dates together with a day total. Each _data slot
 * fills columns, and the matching slot fetches them and compares one result per row.
 */
#include "TestMain.h"
#include "reports/DateSpan.h"
#include "reports/Yaziyla.h"

#include <QtTest>

// DateSpan must be a registered metatype before QTest::addColumn<DateSpan> and QFETCH can carry
// it.
Q_DECLARE_METATYPE(DateSpan)

class TestAmountAndSpan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void yaziyla_data();
    void yaziyla();
    void yaziylaFromDouble_data();
    void yaziylaFromDouble();
    void dateSpan_data();
    void dateSpan();
};

void TestAmountAndSpan::yaziyla_data()
{
    // units and scale form Decimal(units, scale); for example, 125050 with scale 2 is 1250,50.
    // type and unitsSwitch are passed straight through to Yaziyla.
    QTest::addColumn<qint64>("units");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("unitsSwitch");
    QTest::addColumn<QString>("words");

    QTest::newRow("1000") << qint64(100000) << 2 << 0 << 0 << "BİN TL ";
    QTest::newRow("1001") << qint64(100100) << 2 << 0 << 0 << "BİNBİR TL ";
    QTest::newRow("2000") << qint64(200000) << 2 << 0 << 0 << "İKİBİN TL ";
    QTest::newRow("100") << qint64(10000) << 2 << 0 << 0 << "YÜZ TL ";
    // The kuruş follow after " , " with their own " KR " suffix.
    QTest::newRow("1250,50") << qint64(125050) << 2 << 0 << 0 << "BİNİKİYÜZELLİ TL , ELLİ KR ";
    // A zero whole part leaves no number word, so only the separator and unit remain.
    QTest::newRow("0") << qint64(0) << 2 << 0 << 0 << " TL ";
    QTest::newRow("10") << qint64(1000) << 2 << 0 << 0 << "ON TL ";
    QTest::newRow("11") << qint64(1100) << 2 << 0 << 0 << "ONBİR TL ";
    QTest::newRow("1.000.000") << qint64(100000000) << 2 << 0 << 0 << "BİRMİLYON TL ";
    QTest::newRow("1.001.000 keeps one thousand as BİN")
        << qint64(100100000) << 2 << 0 << 0 << "BİRMİLYONBİN TL ";
    QTest::newRow("101.000 is not a bare BİRBİN") << qint64(10100000) << 2 << 0 << 0 << "YÜZBİRBİN TL ";
    QTest::newRow("999.999.999,99")
        << qint64(99999999999) << 2 << 0 << 0
        << "DOKUZYÜZDOKSANDOKUZMİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ TL , DOKSANDOKUZ KR ";
    // 100000000000000000 at scale 2 is 10^15, which is one KATRİLYON.
    QTest::newRow("10^15") << qint64(100000000000000000) << 2 << 0 << 0 << "BİRKATRİLYON TL ";
    QTest::newRow("kuruş only") << qint64(5) << 2 << 0 << 0 << " TL , BEŞ KR ";
    QTest::newRow("0,99") << qint64(99) << 2 << 0 << 0 << " TL , DOKSANDOKUZ KR ";
    // 12349 at scale 3 is 12,349. The third decimal is dropped, so the kuruş are 34, not 35.
    QTest::newRow("third decimal is cut, not rounded") << qint64(12349) << 3 << 0 << 0 << "ONİKİ TL , OTUZDÖRT KR ";
    QTest::newRow("integer amount") << qint64(7) << 0 << 0 << 0 << "YEDİ TL ";
    // 1234567890123456 at scale 3 is 1234567890123,456. Kept to 15 significant digits this becomes
    // 1234567890123,46, hence "ÜÇ TL , KIRKALTI KR".
    QTest::newRow("16 significant digits round to 15")
        << qint64(1234567890123456) << 3 << 0 << 0
        << "BİRTRİLYONİKİYÜZOTUZDÖRTMİLYARBEŞYÜZALTMIŞYEDİMİLYONSEKİZYÜZDOKSANBİNYÜZYİRMİÜÇ TL , KIRKALTI KR ";
    // -5,00 is spelled as 5,00, with no sign word.
    QTest::newRow("negative as absolute") << qint64(-500) << 2 << 0 << 0 << "BEŞ TL ";
    QTest::newRow("10^18 does not fit") << qint64(1000000000000000000) << 0 << 0 << 0 << "";

    // With type 1 only the lira part is written, and with type 2 only the kuruş part.
    QTest::newRow("type 1 drops kuruş") << qint64(125050) << 2 << 1 << 0 << "BİNİKİYÜZELLİ TL ";
    QTest::newRow("type 2 kuruş only") << qint64(125050) << 2 << 2 << 0 << "ELLİ KR ";
    QTest::newRow("type 2 without kuruş") << qint64(100000) << 2 << 2 << 0 << " KR ";
    // With unitsSwitch 1 the TL/KR words and separators are left out, and the two parts run
    // together.
    QTest::newRow("no units, type 0") << qint64(125050) << 2 << 0 << 1 << "BİNİKİYÜZELLİELLİ";
    QTest::newRow("no units, type 0 whole") << qint64(100000) << 2 << 0 << 1 << "BİN";
    QTest::newRow("no units, type 1") << qint64(125050) << 2 << 1 << 1 << "BİNİKİYÜZELLİ";
    QTest::newRow("no units, type 2") << qint64(125050) << 2 << 2 << 1 << "ELLİ";
    QTest::newRow("no units, zero") << qint64(0) << 2 << 0 << 1 << "";
}

void TestAmountAndSpan::yaziyla()
{
    QFETCH(qint64, units);
    QFETCH(int, scale);
    QFETCH(int, type);
    QFETCH(int, unitsSwitch);
    QFETCH(QString, words);
    // The Decimal overload of Yaziyla is the one under test here.
    QCOMPARE(Yaziyla(type, unitsSwitch, Decimal(units, scale)), words);
}

// Amounts that binary floating point cannot hold exactly must keep their kuruş.
void TestAmountAndSpan::yaziylaFromDouble_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("0,99") << 0.99 << " TL , DOKSANDOKUZ KR ";
    QTest::newRow("0,29") << 0.29 << " TL , YİRMİDOKUZ KR ";
    QTest::newRow("1250,5") << 1250.5 << "BİNİKİYÜZELLİ TL , ELLİ KR ";
    // 0.1 + 4.25 is not exactly 4.35 as a double. It must still give 35 kuruş.
    QTest::newRow("4,35 summed") << (0.1 + 4.25) << "DÖRT TL , OTUZBEŞ KR ";
    // Past 9,2 * 10^16 the amount no longer fits 64 bits as kuruş.
    QTest::newRow("10^17") << 1e17 << "YÜZKATRİLYON TL ";
    QTest::newRow("below 10^18") << 987654321012345000.0 << "DOKUZYÜZSEKSENYEDİKATRİLYONALTIYÜZELLİDÖRTTRİLYONÜÇYÜZYİRMİBİRMİLYARONİKİMİLYONÜÇYÜZKIRKBEŞBİN TL ";
    // 10^18 is past the range Yaziyla spells, so it gives an empty string.
    QTest::newRow("10^18 does not fit") << 1e18 << "";
}

void TestAmountAndSpan::yaziylaFromDouble()
{
    QFETCH(double, amount);
    QFETCH(QString, words);
    // type 0 and unitsSwitch 0 give both parts with units, as in the Decimal rows.
    QCOMPARE(Yaziyla(0, 0, amount), words);
}

void TestAmountAndSpan::dateSpan_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<DateSpan>("span");

    // In every row totalDays = years×360 + months×30 + days. Here 2×360 + 12×30 = 1080, and an
    // exact anniversary is reported as 2 years 12 months.
    QTest::newRow("exact anniversary") << QDate(2020, 1, 15) << QDate(2023, 1, 15) << DateSpan{2, 12, 0, 1080};
    QTest::newRow("day after anniversary") << QDate(2020, 1, 15) << QDate(2023, 1, 16) << DateSpan{3, 0, 1, 1081};
    QTest::newRow("month end borrow") << QDate(2020, 1, 31) << QDate(2020, 2, 1) << DateSpan{0, 0, 0, 0};
    QTest::newRow("30 days make a month") << QDate(2020, 1, 1) << QDate(2020, 1, 31) << DateSpan{0, 1, 0, 30};
    // A reversed range makes every field negative: -(3×360 + 2×30 + 5) = -1145.
    QTest::newRow("reversed") << QDate(2023, 3, 20) << QDate(2020, 1, 15) << DateSpan{-3, -2, -5, -1145};
    QTest::newRow("same day") << QDate(2021, 6, 1) << QDate(2021, 6, 1) << DateSpan{0, 0, 0, 0};
    // 1×360 + 2×30 + 20 = 440.
    QTest::newRow("year borrow") << QDate(2019, 11, 20) << QDate(2021, 2, 10) << DateSpan{1, 2, 20, 440};
    QTest::newRow("30 days at year end") << QDate(2020, 1, 1) << QDate(2020, 12, 31) << DateSpan{0, 12, 0, 360};
    // A null date yields a default-constructed DateSpan.
    QTest::newRow("null date") << QDate() << QDate(2020, 1, 1) << DateSpan{};
}

void TestAmountAndSpan::dateSpan()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(DateSpan, span);
    // The global qualifier is needed because the slot's own name dateSpan would otherwise hide the
    // free function.
    const DateSpan got = ::dateSpan(from, to);
    // The four fields are compared as one list, so a mismatch in any of them fails a single check.
    QCOMPARE(QList<int>({got.years, got.months, got.days, got.totalDays}),
             QList<int>({span.years, span.months, span.days, span.totalDays}));
}

// TestMain.h supplies this macro.
KURS_REGISTER_TEST(TestAmountAndSpan)
#include "TestAmountAndSpan.moc"
