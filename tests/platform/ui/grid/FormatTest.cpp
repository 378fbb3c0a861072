/*
 * Checks how NumberFormat turns pattern strings into display text and spreadsheet format codes,
 * and how GridColumn renders values by column kind and decides whether a value counts as checked.
 * Each data-driven slot pairs a `_data` table with a body that fetches one row at a time and makes
 * a single comparison. Decimal values travel inside QVariant, so the type is registered in
 * initTestCase before any row runs.
 */
#include "TestMain.h"
#include "platform/db/Decimal.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/NumberFormat.h"

#include <QDateTime>
#include <QtTest>
#include <memory>

class FormatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerDecimalType(); }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        // Values are given in cents, so 123456789 reaches the formatter as 1234567.89.
        const auto money = [](qint64 cents) { return QVariant::fromValue(Decimal::fromCents(cents)); };
        // The part before the semicolon formats positive values and the part after it formats
        // negative ones. The output groups thousands with dots and separates decimals with a
        // comma, as in 1234567.89 becoming 1.234.567,89.
        QTest::newRow("thousands dot, decimal comma") << ",0.00;-,0.00" << money(123456789) << "1.234.567,89";
        QTest::newRow("negative section") << ",0.00;-,0.00" << money(-123450) << "-1.234,50";
        QTest::newRow("currency suffix") << ",0.00 TL;-,0.00 TL" << money(123450) << "1.234,50 TL";
        // A zero amount still prints both decimal places instead of collapsing to a bare 0.
        QTest::newRow("zero keeps its decimals") << "#,##0.00" << money(0) << "0,00";
        // Text in front of the digit placeholder is copied literally. A trailing dot after 0 means
        // no decimal places.
        QTest::newRow("count caption") << "Öğrenci Sayısı: 0." << QVariant(qint64(5)) << "Öğrenci Sayısı: 5";
        QTest::newRow("count caption no grouping") << "Sayısı : 0." << QVariant(1234) << "Sayısı : 1234";
        // A leading comma before the digit turns on grouping, so 1234 becomes 1.234. The row above
        // shows that without the comma, 1234 stays ungrouped.
        QTest::newRow("count with grouping") << "İzin Sayısı ,0" << QVariant(1234) << "İzin Sayısı 1.234";
        // Decimal(25, 1) is 2.5, which is printed with a comma before the literal unit.
        QTest::newRow("one decimal and unit") << ".0 Gün" << QVariant::fromValue(Decimal(25, 1)) << "2,5 Gün";
        // With no decimal places, 1234.56 rounds to 1235, and the output is not grouped.
        QTest::newRow("whole amount with unit") << "0. TL" << money(123456) << "1235 TL";
        // Decimal(5, 3) is 0.005, which rounds up to 0.01. The next row expects the negative case
        // to round away from zero as well.
        QTest::newRow("half away from zero") << ",0.00" << QVariant::fromValue(Decimal(5, 3)) << "0,01";
        QTest::newRow("negative half away from zero") << ",0.00" << QVariant::fromValue(Decimal(-5, 3)) << "-0,01";
        // The double 0.1 + 0.2 is slightly above 0.3 in binary, and the expected text shows no
        // trace of that error.
        QTest::newRow("double without binary noise") << ",0.00" << QVariant(0.1 + 0.2) << "0,30";
        // The percent sign is a literal here: 45.50 is not multiplied by 100, it is only rounded
        // to 46.
        QTest::newRow("percent literal") << "% 0." << money(4550) << "% 46";
        // A null QVariant yields an empty string rather than a formatted zero.
        QTest::newRow("null shows nothing") << ",0.00" << QVariant() << "";
    }

    void numberFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormat(pattern).format(value), expected);
    }

    void spreadsheetFormats()
    {
        // The expected output maps a leading comma to Excel's #,##0 and quotes the literal minus
        // sign of the negative section.
        QCOMPARE(NumberFormat(QStringLiteral(",0.00;-,0.00")).spreadsheetFormat(), QStringLiteral("#,##0.00;\"-\"#,##0.00"));
        QCOMPARE(NumberFormat(QStringLiteral("Öğrenci Sayısı: 0.")).spreadsheetFormat(),
                 QStringLiteral("\"Öğrenci Sayısı: \"0"));
        QCOMPARE(NumberFormat(QStringLiteral(",0.00 TL")).spreadsheetFormat(), QStringLiteral("#,##0.00\" TL\""));
    }

    void columnTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        const int date = int(ColumnKind::Date);
        const int map = int(ColumnKind::ValueMap);
        // The expected date text is day.month.year with zero padding. The next row expects a
        // timestamp in a Date column to lose its time part.
        QTest::newRow("date") << date << QVariant(QDate(2024, 3, 5)) << "05.03.2024";
        QTest::newRow("date from timestamp") << date << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))) << "05.03.2024";
        QTest::newRow("date-time") << int(ColumnKind::DateTime) << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7)))
                                   << "05.03.2024 14:07";
        QTest::newRow("time") << int(ColumnKind::Time) << QVariant(QTime(9, 5)) << "09:05";
        // An invalid QDate shows nothing.
        QTest::newRow("empty date") << date << QVariant(QDate()) << "";
        QTest::newRow("map integer") << map << QVariant(1) << "Gelir";
        QTest::newRow("map big integer") << map << QVariant(qint64(2)) << "Gider";
        // Decimal(200, 2) equals 2 and finds the entry keyed by integer 2, so a key is expected to
        // match on numeric value rather than on the stored type.
        QTest::newRow("map numeric") << map << QVariant::fromValue(Decimal(200, 2)) << "Gider";
        QTest::newRow("map text") << map << QVariant(QStringLiteral("K")) << "Kapalı";
        // A value with no map entry falls back to its own text.
        QTest::newRow("map unknown shows value") << map << QVariant(3) << "3";
        // Check columns are expected to return no text, whatever the value.
        QTest::newRow("check shows no text") << int(ColumnKind::Check) << QVariant(1) << "";
    }

    void columnTexts()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        GridColumn column(QStringLiteral("F"), QStringLiteral("F"), 80, ColumnKind(kind));
        // The map is attached only for ValueMap rows. Rows of other kinds get a column without
        // one.
        if (column.kind() == ColumnKind::ValueMap)
            column.valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}, {QStringLiteral("K"), QStringLiteral("Kapalı")}});
        QCOMPARE(column.displayText(value), expected);
    }

    void checkValues()
    {
        QVERIFY(GridColumn::isChecked(1));
        QVERIFY(GridColumn::isChecked(QStringLiteral("1")));
        // Decimal 1.00 counts as checked, just like integer 1 and the string "1".
        QVERIFY(GridColumn::isChecked(QVariant::fromValue(Decimal(100, 2))));
        QVERIFY(!GridColumn::isChecked(0));
        QVERIFY(!GridColumn::isChecked(QStringLiteral("0")));
        QVERIFY(!GridColumn::isChecked(QVariant()));
    }
};

KURS_REGISTER_TEST(FormatTest)

#include "FormatTest.moc"
