/*
 * Tests TurkishFormat's conversions between text and money or dates, and the MoneyEdit and
 * DateEdit widgets built on them. Money is a Decimal counted in cents. It is shown with dots
 * grouping thousands, a comma before the two decimals and an optional TL suffix. Table-driven
 * tests cover parsing: what is accepted, how it rounds, and when the result is null with ok false.
 * The widget tests check reformatting when the focus leaves and how text that is no amount is
 * turned back with one message. They also check that an emptied date edit means null.
 */
#include "TestMain.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/MoneyEdit.h"
#include "platform/ui/TurkishFormat.h"

#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <vector>

class FormatTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives cents and the expected text without and with TL; for example 123450 cents
    // shows as 1.234,50.
    void moneyShows_data()
    {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("withTL");
        QTest::newRow("grouped") << qint64(123450) << "1.234,50" << "1.234,50 TL";
        QTest::newRow("millions") << qint64(123456789) << "1.234.567,89" << "1.234.567,89 TL";
        QTest::newRow("negative") << qint64(-123450) << "-1.234,50" << "-1.234,50 TL";
        QTest::newRow("zero") << qint64(0) << "0,00" << "0,00 TL";
        // Five cents keep the leading zero: 0,05.
        QTest::newRow("kuruş only") << qint64(5) << "0,05" << "0,05 TL";
        QTest::newRow("three digits") << qint64(99900) << "999,00" << "999,00 TL";
    }
    void moneyShows()
    {
        QFETCH(qint64, cents);
        QFETCH(QString, plain);
        QFETCH(QString, withTL);
        QCOMPARE(TurkishFormat::money(Decimal::fromCents(cents)), plain);
        QCOMPARE(TurkishFormat::money(Decimal::fromCents(cents), TurkishFormat::Currency::TL), withTL);
    }

    // ok is the expected success flag, null whether the result is a null QVariant, and cents the
    // value expected when it is not null.
    void moneyParses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("null");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("thousands dot, one decimal") << "1.234,5" << true << false << qint64(123450);
        QTest::newRow("plain comma") << "1234,50" << true << false << qint64(123450);
        QTest::newRow("whole") << "1234" << true << false << qint64(123400);
        // A dot followed by three digits is read as grouping: "1.234" gives 123400. A dot followed
        // by one digit is read as the decimal separator: "12.5" gives 1250.
        QTest::newRow("thousands only") << "1.234" << true << false << qint64(123400);
        QTest::newRow("two groups") << "1.234.567" << true << false << qint64(123456700);
        QTest::newRow("decimal dot") << "12.5" << true << false << qint64(1250);
        QTest::newRow("negative") << "-1.234,50" << true << false << qint64(-123450);
        QTest::newRow("with TL") << "1.234,50 TL" << true << false << qint64(123450);
        QTest::newRow("comma first") << ",75" << true << false << qint64(75);
        // Fractions below a kuruş round: 0,125 gives 13 cents, and 0,005 gives 1.
        QTest::newRow("rounded to kuruş") << "0,125" << true << false << qint64(13);
        // Blank text is accepted and gives null, unlike invalid text, which also gives null but
        // with ok false.
        QTest::newRow("empty is null") << "  " << true << true << qint64(0);
        QTest::newRow("two commas") << "1,2,3" << false << true << qint64(0);
        QTest::newRow("broken groups") << "12.34.5" << false << true << qint64(0);
        QTest::newRow("dot and comma misplaced") << "12.5,3" << false << true << qint64(0);
        QTest::newRow("letters") << "abc" << false << true << qint64(0);
        QTest::newRow("sign only") << "-" << false << true << qint64(0);
        QTest::newRow("half kuruş rounds away from zero") << "0,005" << true << false << qint64(1);
        QTest::newRow("largest that fits the column") << "9.999.999.999.999.999,99" << true << false
                                                     << qint64(999999999999999999);
        // Both values exceed the largest accepted amount, so they fail and give null.
        QTest::newRow("too large for the column") << "100000000000000000" << false << true << qint64(0);
        QTest::newRow("too large, grouped") << "123.456.789.012.345.678,90" << false << true << qint64(0);
    }
    void moneyParses()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(bool, null);
        QFETCH(qint64, cents);
        // Starting the flag at the opposite of the expected value makes the check fail unless
        // parseMoney writes it.
        bool parsedOk = !ok;
        const QVariant value = TurkishFormat::parseMoney(text, &parsedOk);
        QCOMPARE(parsedOk, ok);
        QCOMPARE(value.isNull(), null);
        // Cents are compared only when a value came back.
        if (!null)
            QCOMPARE(value.value<Decimal>().cents(), cents);
    }

    void datesParse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("date");
        QTest::newRow("short parts") << "5.3.2026" << true << QDate(2026, 3, 5);
        // Eight packed digits are read as day, month and year, and the two-digit year 26 becomes
        // 2026.
        QTest::newRow("packed") << "05032026" << true << QDate(2026, 3, 5);
        QTest::newRow("two-digit year") << "5.3.26" << true << QDate(2026, 3, 5);
        QTest::newRow("slashes") << "05/03/2026" << true << QDate(2026, 3, 5);
        // Empty text is valid and gives a null QDate.
        QTest::newRow("empty is a null date") << "" << true << QDate();
        QTest::newRow("no such day") << "31.02.2026" << false << QDate();
        QTest::newRow("month 13") << "1.13.2026" << false << QDate();
        QTest::newRow("incomplete") << "5.3." << false << QDate();
    }
    void datesParse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QDate, date);
        // Starts opposite to the expectation for the same reason as in moneyParses.
        bool parsedOk = !ok;
        QCOMPARE(TurkishFormat::parseDate(text, &parsedOk), date);
        QCOMPARE(parsedOk, ok);
    }

    void moneyEditReformatsOnLeavingAndRevertsBadText()
    {
        QWidget window;
        auto *edit = new MoneyEdit(&window);
        auto *other = new QLineEdit(&window);
        window.setLayout(new QVBoxLayout);
        window.layout()->addWidget(edit);
        window.layout()->addWidget(other);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QList<QVariant> edited;
        // Collects every valueEdited emission; it is non-empty after typing, so values are sent
        // while the focus is still in the edit.
        connect(edit, &FormattedEdit::valueEdited, this, [&](const QVariant &v) { edited << v; });
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("1.234,5"));
        // The amount is already parsed before the focus leaves.
        QCOMPARE(edit->amount().cents(), qint64(123450));
        QVERIFY(!edited.isEmpty());
        other->setFocus();
        // Leaving reformats to grouped thousands and two decimals.
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));

        edit->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1234,50"));  // edited without thousands dots
        edit->selectAll();
        // Two commas make the text no amount.
        QTest::keyClicks(edit, QStringLiteral("12,3,4"));
        // Leaving with text that is no amount: said, the last amount back, the focus kept
        // for the correction.
        MessageRecorder messages;
        other->setFocus();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("“12,3,4” bir sayı olarak okunamadı. Lütfen yalnızca "
                                                              "rakam (ve ondalık için virgül) yazın.")});
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->amount().cents(), qint64(123450));
        // Leaving again now shows the kept amount formatted, with no second message.
        other->setFocus();
        QCOMPARE(edit->text(), QStringLiteral("1.234,50"));
        QCOMPARE(messages.messages().size(), 1);

        edit->setCurrency(TurkishFormat::Currency::TL);
        // Changing the currency redraws the current amount with the TL suffix at once.
        QCOMPARE(edit->text(), QStringLiteral("1.234,50 TL"));
    }

    void dateEditEmptyIsNull()
    {
        DateEdit edit;
        edit.setDate(QDate(2026, 3, 5));
        // Dates show as day.month.year with leading zeros.
        QCOMPARE(edit.text(), QStringLiteral("05.03.2026"));
        // Preset to a real date, so the check below proves that a null was emitted.
        QVariant last = QDate(2000, 1, 1);
        connect(&edit, &FormattedEdit::valueEdited, this, [&](const QVariant &v) { last = v; });
        edit.selectAll();
        // Deleting all the text emits a null value and leaves the edit empty with an invalid date.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QVERIFY(last.isNull());
        QVERIFY(edit.isEmpty());
        QVERIFY(!edit.date().isValid());
    }
};

KURS_REGISTER_TEST(FormatTest)

#include "FormatTest.moc"
