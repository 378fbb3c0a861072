// Invoices and their lines in the database: what is stored is what is printed,
// the header is the sum of its lines, a price change updates the line in place,
// and an invoice goes with its lines.
#include "InvoiceFixture.h"
#include "TestMain.h"
#include "invoices/InvoiceStore.h"
#include "platform/db/DbError.h"

#include <QtTest>

namespace {

// Builds one line input from decimal strings written with a comma or a dot as the mark, as in
// "1,5" and "0,25". The quantity is parsed with a scale argument of 4; the price, VAT rate and
// discount use Decimal::fromString's default. The discount defaults to "0".
InvoiceLineInput line(const QString &text, const char *quantity, const char *price, const char *rate,
                      const char *discount = "0")
{
    InvoiceLineInput in;
    in.text = text;
    in.quantity = Decimal::fromString(QString::fromLatin1(quantity), 4);
    in.price = Decimal::fromString(QString::fromLatin1(price));
    in.vatRate = Decimal::fromString(QString::fromLatin1(rate));
    in.discount = Decimal::fromString(QString::fromLatin1(discount));
    return in;
}

// A buyer carrying only a display name, with a null first field and empty strings for the other
// three.
InvoiceBuyer buyer()
{
    return InvoiceBuyer{QVariant(), QStringLiteral("Yılmaz Ailesi"), QString(), QString(), QString()};
}

}  // namespace

class TestInvoiceStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedLinesAndHeader_data();
    void storedLinesAndHeader();
    void refusedLineStoresNothing();
    void newPriceIsCheckedFirstAndUpdatesTheLineInPlace();
    void removingALineRecomputesTheHeader();
    void invoiceGoesWithItsLines();
    void invoiceDeletedMeanwhileKeepsItsLines();
};

// Each row's expected values are traced from the three lines added in storedLinesAndHeader. With
// VAT added: 1.5 × 33.33 = 49.995 rounds to 50.00, and 8% of that is 4.00. Then 2 × 50 = 100, less
// the 10 discount, is 90.00, and 18% of it is 16.20. Then 0.25 at 18% gives 0.045, which rounds to
// 0.05. The header is the sum of the rounded lines: 140.25 + 20.25 = 160.50.
void TestInvoiceStore::storedLinesAndHeader_data()
{
    QTest::addColumn<int>("mode");
    // Per line: amount, base, VAT, total as stored; then the header's three sums.
    QTest::addColumn<QList<QStringList>>("stored");
    QTest::addColumn<QStringList>("header");

    QTest::newRow("VAT added") << int(VatMode::Added)
                               << QList<QStringList>{{"50.00", "50.00", "4.00", "54.00"},
                                                     {"90.00", "90.00", "16.20", "106.20"},
                                                     {"0.25", "0.25", "0.05", "0.30"}}
                               << QStringList{"140.25", "20.25", "160.50"};
    // With VAT included, the gross stays the line total and the base is taken out of it. For
    // example, 50 / 1.08 = 46.296 rounds to 46.30, and the VAT is the remaining 3.70. Likewise 90
    // / 1.18 gives 76.27 and 13.73, and 0.25 / 1.18 gives 0.21 and 0.04. The header sums are
    // 122.78, 17.47 and 140.25.
    QTest::newRow("VAT included") << int(VatMode::Included)
                                  << QList<QStringList>{{"50.00", "46.30", "3.70", "50.00"},
                                                        {"90.00", "76.27", "13.73", "90.00"},
                                                        {"0.25", "0.21", "0.04", "0.25"}}
                                  << QStringList{"122.78", "17.47", "140.25"};
}

void TestInvoiceStore::storedLinesAndHeader()
{
    QFETCH(int, mode);
    QFETCH(QList<QStringList>, stored);
    QFETCH(QStringList, header);

    InvoiceFixture db{VatMode(mode)};
    InvoiceStore store(db.tr);
    // The invoice takes its VAT mode from store.institutionMode(), so the mode given to the
    // fixture is what the store reads back for the invoice.
    const int invoice = store.create(buyer(), store.institutionMode(), QDate(2026, 3, 2));
    const QList<int> ids{store.addLine(invoice, line(QStringLiteral("Kitap"), "1,5", "33,33", "8")),
                         store.addLine(invoice, line(QStringLiteral("Servis"), "2", "50", "18", "10")),
                         store.addLine(invoice, line(QStringLiteral("Kalem"), "1", "0,25", "18"))};
    // Committing first means the checks below read what a finished unit leaves in the tables.
    db.tr.commit();

    for (int i = 0; i < ids.size(); ++i) {
        QStringList got;
        for (const char *column : {"kdvsiztutar", "kdvmatrahi", "kdvtoplami", "kdvlitoplam"})
            got << db.stored(QStringLiteral("faturadetay"), QString::fromLatin1(column), ids[i]);
        QCOMPARE(got, stored[i]);
        // Each line records the invoice's VAT mode as its integer value.
        QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("kdvtipi"), ids[i]), QString::number(mode));
    }
    QCOMPARE((QStringList{db.stored(QStringLiteral("fatura"), QStringLiteral("alttoplam"), invoice),
                          db.stored(QStringLiteral("fatura"), QStringLiteral("kdvtoplam"), invoice),
                          db.stored(QStringLiteral("fatura"), QStringLiteral("geneltoplam"), invoice)}),
             header);
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("kdvdurumu"), invoice), QString::number(mode));
    // The header's grand total must equal the SQL sum of the stored line totals. This confirms the
    // header is built from the rounded line values.
    QCOMPARE(db.count(QStringLiteral("select count(*) from fatura f where geneltoplam ="
                                     " (select sum(kdvlitoplam) from faturadetay where faturaid = f.id)")),
             1);
}

void TestInvoiceStore::refusedLineStoresNothing()
{
    InvoiceFixture db;
    InvoiceStore store(db.tr);
    const int invoice = store.create(buyer(), VatMode::Added, QDate(2026, 3, 2));
    // This valid 100 at 8% line is the only one that should survive; it gives the 108.00 checked
    // at the end.
    store.addLine(invoice, line(QStringLiteral("Kitap"), "1", "100", "8"));
    // Three refusals: a negative quantity, a negative price, and a discount of 11 on a 10 line,
    // which would take the amount below zero.
    for (const InvoiceLineInput &bad : {line(QStringLiteral("İade"), "-1", "100", "8"),
                                        line(QStringLiteral("İade"), "1", "-100", "8"),
                                        line(QStringLiteral("İndirim"), "1", "10", "8", "11")}) {
        try {
            store.addLine(invoice, bad);
            // This line is reached only when addLine accepted the bad line instead of throwing.
            QFAIL("a line below zero was stored");
        } catch (const DbError &e) {
            QCOMPARE(e.kind(), DbError::Kind::Refused);
            QVERIFY(!e.userMessage().isEmpty());
        }
    }
    db.tr.commit();
    // The refused lines left neither a row nor a trace in the header total.
    QCOMPARE(db.lines(), 1);
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("geneltoplam"), invoice), QStringLiteral("108.00"));
}

void TestInvoiceStore::newPriceIsCheckedFirstAndUpdatesTheLineInPlace()
{
    InvoiceFixture db;
    const int student = db.addBuyer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
    const int note = db.addNote(db.addContract(student, 300000, 0), student, 25000);
    InvoiceStore store(db.tr);
    const int invoice = store.create(*store.studentBuyer(student), VatMode::Added, QDate(2026, 3, 2));
    // The {note, {}} argument ties this line to the note; the tie is checked later through the
    // senetid column.
    const int noteLine = store.addLine(invoice, line(QStringLiteral("Öğrenci Geliri"), "1", "250", "8"), {note, {}});
    const int other = store.addLine(invoice, line(QStringLiteral("Kitap"), "2", "10", "8"));

    // A zero or negative price must throw before anything changes. The line count staying at 2
    // shows the line was neither removed nor added again.
    for (const char *refused : {"0", "-5"}) {
        QVERIFY_THROWS_EXCEPTION(DbError, store.changePrice(noteLine, Decimal::fromString(QString::fromLatin1(refused))));
        QCOMPARE(store.lineCount(invoice), 2);
    }
    // At 8%, 200 gives 216.00. The other line is 2 × 10 = 20, giving 21.60. Together they make the
    // header's 237.60, and the VAT is 16.00 + 1.60 = 17.60.
    store.changePrice(noteLine, Decimal::fromString(QStringLiteral("200")));
    db.tr.commit();

    QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("senetid"), noteLine), QString::number(note));
    QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("stokadi"), noteLine), QStringLiteral("Öğrenci Geliri"));
    QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("fiyati"), noteLine), QStringLiteral("200.00"));
    QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("kdvlitoplam"), noteLine), QStringLiteral("216.00"));
    // Had the change deleted and reinserted the line, its new id would be above `other`'s, and the
    // minimum id would no longer be this line.
    QCOMPARE(db.scalar(QStringLiteral("select min(id) from faturadetay")).toInt(), noteLine);  // keeps its place
    QCOMPARE(db.stored(QStringLiteral("faturadetay"), QStringLiteral("kdvlitoplam"), other), QStringLiteral("21.60"));
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("geneltoplam"), invoice), QStringLiteral("237.60"));
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("kdvtoplam"), invoice), QStringLiteral("17.60"));
}

void TestInvoiceStore::removingALineRecomputesTheHeader()
{
    InvoiceFixture db;
    InvoiceStore store(db.tr);
    const int invoice = store.create(buyer(), VatMode::Added, QDate(2026, 3, 2));
    const int first = store.addLine(invoice, line(QStringLiteral("Kitap"), "1", "100", "8"));
    store.addLine(invoice, line(QStringLiteral("Kalem"), "3", "1,15", "18"));
    // Only the Kalem line remains: 3 × 1.15 = 3.45, and 18% of that is 0.621, which rounds to
    // 0.62, for a total of 4.07.
    store.removeLine(first);
    db.tr.commit();
    QCOMPARE(db.lines(), 1);
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("alttoplam"), invoice), QStringLiteral("3.45"));
    QCOMPARE(db.stored(QStringLiteral("fatura"), QStringLiteral("geneltoplam"), invoice), QStringLiteral("4.07"));
}

void TestInvoiceStore::invoiceGoesWithItsLines()
{
    InvoiceFixture db;
    InvoiceStore store(db.tr);
    const int gone = store.create(buyer(), VatMode::Added, QDate(2026, 3, 2));
    store.addLine(gone, line(QStringLiteral("Kitap"), "1", "100", "8"));
    store.addLine(gone, line(QStringLiteral("Kalem"), "1", "5", "8"));
    const int kept = store.create(buyer(), VatMode::Added, QDate(2026, 3, 3));
    store.addLine(kept, line(QStringLiteral("Defter"), "1", "20", "8"));
    db.tr.commit();

    // The per-invoice counts show that only the removed invoice's lines go, and the other invoice
    // keeps its one line.
    store.removeInvoice(gone);
    QCOMPARE(db.invoices(), 1);
    QCOMPARE(db.count(QStringLiteral("select count(*) from faturadetay where faturaid = :p0"), {gone}), 0);
    QCOMPARE(db.count(QStringLiteral("select count(*) from faturadetay where faturaid = :p0"), {kept}), 1);
}

void TestInvoiceStore::invoiceDeletedMeanwhileKeepsItsLines()
{
    InvoiceFixture db;
    InvoiceStore store(db.tr);
    const int invoice = store.create(buyer(), VatMode::Added, QDate(2026, 3, 2));
    store.addLine(invoice, line(QStringLiteral("Kitap"), "1", "100", "8"));
    db.tr.commit();
    // The header row is deleted directly in the database, behind the store's back.
    db.sql(QStringLiteral("delete from fatura where id = :p0"), {invoice});  // another PC, say

    // With its header already gone, removeInvoice throws DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, store.removeInvoice(invoice));
    QCOMPARE(db.lines(), 1);  // the lines' delete went back with the failed unit
}

KURS_REGISTER_TEST(TestInvoiceStore)
#include "TestInvoiceStore.moc"
