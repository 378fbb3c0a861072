// Pure value code of the data layer: exact decimals and parameter parsing.
#include "TestMain.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlParams.h"

#include <QtTest>
#include <memory>
#include <vector>

class DecimalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This runs once before the other slots, and variantConversions relies on it to put a Decimal
    // into a QVariant and convert it.
    void initTestCase() { registerDecimalType(); }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // A comma and a dot are both accepted as the decimal separator.
        QTest::newRow("comma") << "12,50" << 2 << true << qint64(1250);
        QTest::newRow("dot") << "12.5" << 2 << true << qint64(1250);
        QTest::newRow("integer") << "7" << 2 << true << qint64(700);
        // Halves round away from zero: 0,005 at scale 2 becomes 1 unit, and -0,005 becomes -1.
        QTest::newRow("round half up") << "0,005" << 2 << true << qint64(1);
        QTest::newRow("round half away from zero") << "-0,005" << 2 << true << qint64(-1);
        QTest::newRow("round down") << "2,344" << 2 << true << qint64(234);
        QTest::newRow("large") << "9999999999999999,99" << 2 << true << qint64(999999999999999999);
        // A string with both separators is refused rather than read as thousands grouping.
        QTest::newRow("grouping refused") << "1.234,50" << 2 << false << qint64(0);
        QTest::newRow("letters") << "12a" << 2 << false << qint64(0);
        QTest::newRow("empty") << "" << 2 << false << qint64(0);
        QTest::newRow("separator only") << "," << 2 << false << qint64(0);
        // The fraction may be any length without failing. The extra digits still count, so 1,235…
        // becomes 124.
        QTest::newRow("long fraction rounds") << "1,23500000000000000000001" << 2 << true << qint64(124);
        QTest::newRow("tiny fraction is zero") << "0,000000000000000000001" << 2 << true << qint64(0);
        // Digits past the kept scale are still scanned, so a letter at the end is refused.
        QTest::newRow("letter after long fraction") << "0,0000000000000000000001x" << 2 << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, scale);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        // The flag starts as the opposite of the expected result, so the test proves fromString
        // writes it on both success and failure.
        bool parsed = !ok;
        const Decimal d = Decimal::fromString(text, scale, &parsed);
        QCOMPARE(parsed, ok);
        // On failure the expected value is zero units at the requested scale.
        QCOMPARE(d.units(), units);
        QCOMPARE(d.scale(), scale);
    }

    void arithmeticIsExact()
    {
        // 0.1 + 0.2 is not 0.3 in binary floating point; summed cents are.
        qint64 cents = 0;
        for (int i = 0; i < 1000; ++i)
            cents += Decimal::fromString(QStringLiteral("0,10")).cents();
        // 1000 times 10 cents gives 10000 cents, printed as "100.00". The output always uses a
        // dot, even though the input used a comma.
        QCOMPARE(Decimal::fromCents(cents).toString(), QStringLiteral("100.00"));
        QCOMPARE(Decimal(-5, 2).toString(), QStringLiteral("-0.05"));
        // 12.345 at scale 2 rounds up to 12.35, and -12.345 rounds away from zero to -12.35.
        QCOMPARE(Decimal(12345, 3).rescaled(2), Decimal(1235, 2));
        QCOMPARE(Decimal(-12345, 3).rescaled(2).units(), qint64(-1235));
        // Comparison ignores scale: 1.50 equals 1.5, and 1.49 is less.
        QVERIFY(Decimal(150, 2) == Decimal(15, 1));
        QVERIFY(Decimal(149, 2) < Decimal(15, 1));
        // 19.999 rounds to 2000 units, that is 20.00.
        QCOMPARE(Decimal::fromDouble(19.999, 2).units(), qint64(2000));
    }

    void fromDoubleRoundsTheAmountItHolds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("cents");
        // Each of these is held a hair below its decimal text in binary.
        QTest::newRow("1.005") << 1.005 << qint64(101);
        QTest::newRow("-1.015") << -1.015 << qint64(-102);
        QTest::newRow("0.285") << 0.285 << qint64(29);
        QTest::newRow("sum") << 0.1 + 0.2 << qint64(30);
    }
    void fromDoubleRoundsTheAmountItHolds()
    {
        QFETCH(double, value);
        QFETCH(qint64, cents);
        QCOMPARE(Decimal::fromDouble(value).units(), cents);
    }

    void variantConversions()
    {
        // 1234.56 converts to a double and a string unchanged. As an integer it rounds to 1235
        // rather than dropping the fraction.
        const QVariant v = QVariant::fromValue(Decimal(123456, 2));
        QCOMPARE(v.toDouble(), 1234.56);
        QCOMPARE(v.toString(), QStringLiteral("1234.56"));
        QCOMPARE(v.toLongLong(), qlonglong(1235));
    }

    void namedParams_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // Each named parameter becomes a "?" and its name is stored in upper case, so :Bb is
        // recorded as BB.
        QTest::newRow("plain") << "select * from t where a = :a and b=:Bb"
                               << "select * from t where a = ? and b=?" << QStringList{"A", "BB"};
        // A repeated name gets one slot per occurrence, in order.
        QTest::newRow("repeated, case-blind") << "where x = :id or y = :ID"
                                             << "where x = ? or y = ?" << QStringList{"ID", "ID"};
        // Text inside quoted literals is never scanned, including a doubled quote inside the
        // literal.
        QTest::newRow("literal") << "where a = ':no' and b = 'it''s :no' and c = :yes"
                                 << "where a = ':no' and b = 'it''s :no' and c = ?" << QStringList{"YES"};
        // Double-quoted identifiers are skipped in the same way.
        QTest::newRow("quoted name") << "select \":no\" from t" << "select \":no\" from t" << QStringList{};
        QTest::newRow("comments") << "select 1 -- :no\nfrom t /* :no */ where a=:a"
                                  << "select 1 -- :no\nfrom t /* :no */ where a=?" << QStringList{"A"};
        // A double colon is a cast, not a parameter.
        QTest::newRow("double colon") << "select a::int from t" << "select a::int from t" << QStringList{};
        // The Turkish name :adı is stored upper-cased as ADI.
        QTest::newRow("turkish name") << "where ADI = :adı" << "where ADI = ?" << QStringList{"ADI"};
        // Only the execute block header takes parameters. :p and :x in the body refer to block
        // variables and stay as written.
        QTest::newRow("execute block body")
            << "execute block (p int = :p) returns (r int) as declare x int; begin x = :p; r = :x; suspend; end"
            << "execute block (p int = ?) returns (r int) as declare x int; begin x = :p; r = :x; suspend; end"
            << QStringList{"P"};
        // Statements that define triggers get no parameters, so :b is left in place.
        QTest::newRow("ddl") << "create trigger t for k before insert as begin new.a = :b; end"
                             << "create trigger t for k before insert as begin new.a = :b; end" << QStringList{};
    }
    void namedParams()
    {
        QFETCH(QString, sql);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        const ParsedSql parsed = parseNamedParams(sql);
        // The parsed text is held as UTF-8 bytes, so it is decoded before comparing.
        QCOMPARE(QString::fromUtf8(parsed.text), text);
        QCOMPARE(parsed.names, names);
    }
};

KURS_REGISTER_TEST(DecimalTest)

#include "DecimalTest.moc"
