// The arithmetic of invoice lines: each line rounded to the kuruş, the invoice
// the sum of its rounded lines.
#include "TestMain.h"
#include "invoices/InvoiceMath.h"
#include "platform/ui/TurkishFormat.h"
#include "reports/Yaziyla.h"

#include <QtTest>

namespace {

// Parses text such as "1,5" or "33,33" at the given number of decimal places.
Decimal money(const char *text, int scale = 2)
{
    return Decimal::fromString(QString::fromLatin1(text), scale);
}

// Every line gets the same description. The quantity keeps 4 decimal places; price, rate and
// discount keep 2.
InvoiceLineInput line(const char *quantity, const char *price, const char *rate, const char *discount = "0")
{
    InvoiceLineInput in;
    in.text = QStringLiteral("Öğrenci Geliri");
    in.quantity = money(quantity, 4);
    in.price = money(price);
    in.vatRate = money(rate);
    in.discount = money(discount);
    return in;
}

// Turns cents into the printed Turkish form, so 5400 becomes "54,00".
QString printed(qint64 cents)
{
    return TurkishFormat::money(Decimal::fromCents(cents));
}

}  // namespace

class TestInvoiceMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineAmounts_data();
    void lineAmounts();
    void headerIsTheSumOfItsPrintedLines();
    void refusedLines_data();
    void refusedLines();
};

void TestInvoiceMath::lineAmounts_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("mode");
    // As printed: amount, base, VAT, total.
    QTest::addColumn<QStringList>("expected");

    // With VAT included the price already holds the VAT, so base and VAT are taken out of it.
    const int dahil = int(VatMode::Included);
    // With VAT added, the VAT is computed on the amount and put on top of it.
    const int haric = int(VatMode::Added);
    // 108 / 1,08 gives a base of 100,00 and 8,00 of VAT, and the total stays 108,00.
    QTest::newRow("included 1 x 108 at 8") << "1" << "108" << "8" << "0" << dahil
                                           << QStringList{"108,00", "100,00", "8,00", "108,00"};
    QTest::newRow("added 1 x 100 at 8") << "1" << "100" << "8" << "0" << haric
                                        << QStringList{"100,00", "100,00", "8,00", "108,00"};
    // 2 x 50 = 100, less the 10 discount is 90. 18% of 90 is 16,20, for a total of 106,20.
    QTest::newRow("added 2 x 50, discount 10, at 18") << "2" << "50" << "18" << "10" << haric
                                                      << QStringList{"90,00", "90,00", "16,20", "106,20"};
    QTest::newRow("rate 0 included") << "3" << "12,50" << "0" << "0" << dahil
                                     << QStringList{"37,50", "37,50", "0,00", "37,50"};
    QTest::newRow("rate 0 added") << "3" << "12,50" << "0" << "0" << haric
                                  << QStringList{"37,50", "37,50", "0,00", "37,50"};
    // 1,5 x 33,33 = 49,995: the line is rounded once, half away from zero.
    QTest::newRow("added 1,5 x 33,33 at 8") << "1,5" << "33,33" << "8" << "0" << haric
                                            << QStringList{"50,00", "50,00", "4,00", "54,00"};
    // The line is first rounded to 50,00. 50 / 1,08 = 46,296 gives a base of 46,30, and VAT is
    // what remains: 3,70.
    QTest::newRow("included 1,5 x 33,33 at 8") << "1,5" << "33,33" << "8" << "0" << dahil
                                               << QStringList{"50,00", "46,30", "3,70", "50,00"};
    // 250 / 1,08 = 231,48. The VAT of 18,52 makes the total exactly 250,00.
    QTest::newRow("included instalment of 250 keeps 250") << "1" << "250" << "8" << "0" << dahil
                                                          << QStringList{"250,00", "231,48", "18,52", "250,00"};
    // 100 / 1,18 = 84,745… rounds to 84,75, leaving 15,25 of VAT.
    QTest::newRow("included 100 at 18") << "1" << "100" << "18" << "0" << dahil
                                        << QStringList{"100,00", "84,75", "15,25", "100,00"};
    // 0,045 of VAT: half away from zero gives 0,05 where half to even gives 0,04.
    QTest::newRow("half kuruş of VAT goes up") << "1" << "0,25" << "18" << "0" << haric
                                               << QStringList{"0,25", "0,25", "0,05", "0,30"};
    // 8% of 0,05 is 0,004, which rounds to 0,00.
    QTest::newRow("VAT under half a kuruş") << "1" << "0,05" << "8" << "0" << haric
                                            << QStringList{"0,05", "0,05", "0,00", "0,05"};
    // 2 x 10 = 20, and a discount of exactly 20 is accepted: everything becomes 0,00.
    QTest::newRow("discount takes the whole line") << "2" << "10" << "8" << "20" << haric
                                                   << QStringList{"0,00", "0,00", "0,00", "0,00"};
}

void TestInvoiceMath::lineAmounts()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);

    const InvoiceLineInput in = line(quantity.toLatin1(), price.toLatin1(), rate.toLatin1(), discount.toLatin1());
    // Every row must first pass the check, where an empty string means accepted.
    QCOMPARE(InvoiceMath::problem(in), QString());
    const InvoiceLineAmounts a = InvoiceMath::amounts(in, VatMode(mode));
    QCOMPARE((QStringList{printed(a.amount), printed(a.base), printed(a.vat), printed(a.total)}), expected);
    // Rounding never breaks base + VAT = total, in either mode.
    QCOMPARE(a.base + a.vat, a.total);
}

void TestInvoiceMath::headerIsTheSumOfItsPrintedLines()
{
    // Unrounded, these lines would add up to 140,245 + 20,245 = 160,49 while the
    // printed lines add up to 160,50.
    const QList<InvoiceLineInput> lines{line("1,5", "33,33", "8"), line("2", "50", "18", "10"), line("1", "0,25", "18")};
    QList<InvoiceLineAmounts> amounts;
    qint64 printedTotal = 0;
    for (const InvoiceLineInput &in : lines) {
        amounts << InvoiceMath::amounts(in, VatMode::Added);
        // Reads the printed text back into cents, so the sum is what a reader of the invoice would
        // add up.
        printedTotal += Decimal::fromString(printed(amounts.last().total)).cents();
    }
    const InvoiceTotals t = InvoiceMath::totals(amounts);
    QCOMPARE(printed(t.base), QStringLiteral("140,25"));
    QCOMPARE(printed(t.vat), QStringLiteral("20,25"));
    QCOMPARE(printed(t.total), QStringLiteral("160,50"));
    // totals must equal that sum to the kuruş.
    QCOMPARE(t.total, printedTotal);
    // The same 160,50 written out in words, as it appears on the printed invoice.
    QCOMPARE(Yaziyla(0, 0, Decimal::fromCents(t.total)), QStringLiteral("YÜZALTMIŞ TL , ELLİ KR "));
}

void TestInvoiceMath::refusedLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message");

    // Text of spaces only is refused as if it were empty.
    QTest::newRow("no text") << "  " << "1" << "10" << "8" << "0" << "Açıklama Alanını Boş Bıraktınız!";
    QTest::newRow("price 0") << "Kitap" << "1" << "0" << "8" << "0" << "Fiyatı Alanını Boş Bıraktınız!";
    // Zero and negative prices both get the message for an empty field.
    QTest::newRow("negative price") << "Kitap" << "1" << "-10" << "8" << "0" << "Fiyatı Alanını Boş Bıraktınız!";
    QTest::newRow("quantity 0") << "Kitap" << "0" << "10" << "8" << "0" << "Miktarı Alanını Boş Bıraktınız!";
    QTest::newRow("negative quantity") << "Kitap" << "-2" << "10" << "8" << "0" << "Miktarı Alanını Boş Bıraktınız!";
    QTest::newRow("negative rate") << "Kitap" << "1" << "10" << "-8" << "0" << "Kdv Oranı sıfırdan küçük olamaz!";
    QTest::newRow("negative discount") << "Kitap" << "1" << "10" << "8" << "-1"
                                       << "İndirim Tutarı sıfırdan küçük olamaz!";
    // The line is 2 x 10 = 20, so a discount of 20,01 is one kuruş too many; 20 itself passes in
    // lineAmounts.
    QTest::newRow("discount over the line") << "Kitap" << "2" << "10" << "8" << "20,01"
                                            << "İndirim Tutarı satır tutarından büyük olamaz!";
    // Quantity times price is too large for the stored amount and is refused before any arithmetic
    // is kept.
    QTest::newRow("beyond what is stored") << "Kitap" << "99999999999999" << "99999999" << "8" << "0"
                                           << "Satır tutarı çok büyük; miktarı ve fiyatı kontrol ediniz.";
}

void TestInvoiceMath::refusedLines()
{
    QFETCH(QString, text);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    QFETCH(QString, message);

    InvoiceLineInput in = line(quantity.toLatin1(), price.toLatin1(), rate.toLatin1(), discount.toLatin1());
    // line() sets a fixed description, so the row's text replaces it here.
    in.text = text;
    QCOMPARE(InvoiceMath::problem(in), message);
}

KURS_REGISTER_TEST(TestInvoiceMath)
#include "TestInvoiceMath.moc"
