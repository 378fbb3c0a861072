// The money operations without widgets: each keeps the note invariant, runs as
// one unit and works on what is stored, not on what a screen read earlier.
#include "CashFixture.h"
#include "TestMain.h"
#include "cash/CashLedger.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QList<qint64> centsList(const QVariantList &values)
{
    QList<qint64> list;
    for (const QVariant &v : values)
        list << v.toLongLong();
    return list;
}

} // namespace

class TestCashLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collectWalksTheNotes_data();
    void collectWalksTheNotes();
    void deleteTakesThePaymentOffItsNote_data();
    void deleteTakesThePaymentOffItsNote();
    void deleteRemovesBankMovements();
    void failedUnitStoresNothing();
    void lockedNoteWaitsThenFails();
    void secondBookingSeesTheFirst();
    void bankMovementOncePerRow();
    void refusesAmountsNotAboveZero();
};

// Due amounts of the notes walked, what was paid before, the amount collected:
// what each note holds after, and the rows written.
void TestCashLedger::collectWalksTheNotes_data()
{
    QTest::addColumn<QVariantList>("due");
    QTest::addColumn<QVariantList>("paidBefore");
    QTest::addColumn<QVariantList>("cancelled");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QVariantList>("paidAfter");
    QTest::addColumn<QVariantList>("rows");

    QTest::newRow("250 over three notes of 100") << QVariantList{10000, 10000, 10000} << QVariantList{0, 0, 0}
                                                 << QVariantList{0, 0, 0} << qint64(25000)
                                                 << QVariantList{10000, 10000, 5000}
                                                 << QVariantList{10000, 10000, 5000};
    QTest::newRow("the 40 a note lacks") << QVariantList{10000} << QVariantList{6000} << QVariantList{0}
                                         << qint64(4000) << QVariantList{10000} << QVariantList{4000};
    QTest::newRow("more than all lack stays on the last note, in one row")
        << QVariantList{10000} << QVariantList{5000} << QVariantList{0} << qint64(12000) << QVariantList{17000}
        << QVariantList{12000};
    QTest::newRow("a cancelled note is passed over") << QVariantList{10000, 10000, 10000} << QVariantList{0, 0, 0}
                                                     << QVariantList{0, 1, 0} << qint64(15000)
                                                     << QVariantList{10000, 0, 5000} << QVariantList{10000, 5000};
    QTest::newRow("an overpaid note adds no money") << QVariantList{5000, 10000} << QVariantList{6000, 0}
                                                    << QVariantList{0, 0} << qint64(3000)
                                                    << QVariantList{6000, 3000} << QVariantList{3000};
    QTest::newRow("kuruş are kept") << QVariantList{33333, 33333, 33334} << QVariantList{0, 0, 0}
                                    << QVariantList{0, 0, 0} << qint64(66667)
                                    << QVariantList{33333, 33333, 1} << QVariantList{33333, 33333, 1};
}

void TestCashLedger::collectWalksTheNotes()
{
    QFETCH(QVariantList, due);
    QFETCH(QVariantList, paidBefore);
    QFETCH(QVariantList, cancelled);
    QFETCH(qint64, amount);
    QFETCH(QVariantList, paidAfter);
    QFETCH(QVariantList, rows);
    CashFixture f;
    QList<int> notes;
    for (int i = 0; i < due.size(); ++i) {
        notes << f.addNote(due.at(i).toLongLong(), QDate(2026, 1 + i, 5), cancelled.at(i).toBool());
        if (paidBefore.at(i).toLongLong() > 0)
            unitOfWork(f.tr, [&] {
                CashLedger::payNote(f.tr, f.collection(paidBefore.at(i).toLongLong(), QDate(2025, 12, 1)), notes.last());
            });
    }
    QList<int> written;
    unitOfWork(f.tr, [&] { written = CashLedger::collect(f.tr, notes, amount, f.collection(0)); });

    for (int i = 0; i < notes.size(); ++i)
        QCOMPARE(f.paidCents(notes.at(i)), paidAfter.at(i).toLongLong());
    QList<qint64> amounts;
    for (int id : std::as_const(written)) {
        amounts << f.scalar(u"select islemtutari from kasa where id = :p0"_s, {id}).value<Decimal>().cents();
        QCOMPARE(f.scalar(u"select odenenvadetarihi from kasa where id = :p0"_s, {id}),
                 f.scalar(u"select s.vadetarihi from senetler s join kasa k on k.referansid = s.id where k.id = :p0"_s,
                          {id}));
    }
    QCOMPARE(amounts, centsList(rows));
    QCOMPARE(f.violations(), QStringList());
}

// A note paid by two rows (dated 1 and 10 January) loses one of them.
void TestCashLedger::deleteTakesThePaymentOffItsNote_data()
{
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<qint64>("paidAfter");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QDate>("paidOnAfter");

    QTest::newRow("40 of a paid 100: 60 left, open, the other row's date")
        << qint64(10000) << qint64(6000) << qint64(4000) << false << qint64(6000) << 0 << QDate(2026, 1, 1);
    QTest::newRow("the earlier row goes: the later date stays")
        << qint64(10000) << qint64(6000) << qint64(4000) << true << qint64(4000) << 0 << QDate(2026, 1, 10);
    QTest::newRow("20 of an overpaid 120 due 50: 100, still paid")
        << qint64(5000) << qint64(10000) << qint64(2000) << false << qint64(10000) << 1 << QDate(2026, 1, 1);
}

void TestCashLedger::deleteTakesThePaymentOffItsNote()
{
    QFETCH(qint64, due);
    QFETCH(qint64, first);
    QFETCH(qint64, second);
    QFETCH(bool, deleteFirst);
    QFETCH(qint64, paidAfter);
    QFETCH(int, stateAfter);
    QFETCH(QDate, paidOnAfter);
    CashFixture f;
    const int note = f.addNote(due);
    int rowFirst = 0;
    int rowSecond = 0;
    unitOfWork(f.tr, [&] {
        rowFirst = CashLedger::payNote(f.tr, f.collection(first, QDate(2026, 1, 1)), note);
        rowSecond = CashLedger::payNote(f.tr, f.collection(second, QDate(2026, 1, 10)), note);
    });
    unitOfWork(f.tr, [&] { CashLedger::deleteRow(f.tr, deleteFirst ? rowFirst : rowSecond); });
    QCOMPARE(f.paidCents(note), paidAfter);
    QCOMPARE(f.paidState(note), stateAfter);
    QCOMPARE(f.paidOn(note), paidOnAfter);
    QCOMPARE(f.violations(), QStringList());

    // The last payment gone: nothing paid, no payment date.
    unitOfWork(f.tr, [&] { CashLedger::deleteRow(f.tr, deleteFirst ? rowSecond : rowFirst); });
    QCOMPARE(f.paidCents(note), qint64(0));
    QCOMPARE(f.paidState(note), 0);
    QVERIFY(!f.paidOn(note).isValid());
}

void TestCashLedger::deleteRemovesBankMovements()
{
    CashFixture f;
    CashEntry rent = CashEntry::ofSession();
    rent.kind = 2;
    rent.how = u"Banka"_s;
    rent.type = f.expenseType();
    rent.date = QDate(2026, 2, 1);
    rent.amount = Decimal::fromCents(4500000);
    rent.reference = CashReference::freeExpense;
    int row = 0;
    unitOfWork(f.tr, [&] { row = CashLedger::insertRow(f.tr, rent); });
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 45000, 2, '1')"_s, {row});
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (null, 150, 2, '1')"_s);

    unitOfWork(f.tr, [&] { CashLedger::deleteRow(f.tr, row); });
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0"_s, {row}), 0);
    QCOMPARE(f.count(u"select count(*) from bankahareket where kasaid = :p0"_s, {row}), 0);
    QCOMPARE(f.count(u"select count(*) from bankahareket"_s), 1);  // another row's movement stays
}

// A failure after the row and the note were written leaves both as they were.
void TestCashLedger::failedUnitStoresNothing()
{
    CashFixture f;
    const int note = f.addNote(10000);
    f.sql(u"create exception e_banka_kapali 'Banka hareketleri kilitli'"_s);
    f.sql(u"create trigger bankahareket_kilit for bankahareket before delete as begin exception e_banka_kapali; end"_s);
    int row = 0;
    unitOfWork(f.tr, [&] { row = CashLedger::payNote(f.tr, f.collection(10000), note); });
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 100, 1, '1')"_s, {row});

    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::deleteRow(f.tr, row); }));
    QCOMPARE(f.count(u"select count(*) from kasa where id = :p0"_s, {row}), 1);
    QCOMPARE(f.paidCents(note), qint64(10000));
    QCOMPARE(f.paidState(note), 1);
    QCOMPARE(f.violations(), QStringList());
}

// Another PC holds the note: the collection waits for it, and when that PC does
// not let go in time, it fails whole.
void TestCashLedger::lockedNoteWaitsThenFails()
{
    CashFixture f;
    const int note = f.addNote(10000);
    Database other;
    other.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction holding(&other);
    Query lock(&holding);
    lock.setSql(u"select id from senetler where id = :id with lock"_s);
    lock.setParam(u"id"_s, note);
    lock.exec();

    f.tr.setLockTimeoutSeconds(1);
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::collect(f.tr, {note}, 5000, f.collection(0)); }));
    holding.rollback();
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(f.paidCents(note), qint64(0));
}

// Two PCs read the note as unpaid; the second collects after the first stored
// its payment and pays only what is still lacking.
void TestCashLedger::secondBookingSeesTheFirst()
{
    CashFixture f;
    const int note = f.addNote(10000);
    const int other = f.addNote(10000, QDate(2026, 2, 5));
    Database second;
    second.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction secondTr(&second);
    const qint64 seenBySecond = f.paidCents(note);  // both screens loaded 0 paid

    unitOfWork(f.tr, [&] { CashLedger::collect(f.tr, {note}, 10000, f.collection(0)); });
    unitOfWork(secondTr, [&] { CashLedger::collect(secondTr, {note, other}, 10000 - seenBySecond, f.collection(0)); });
    QCOMPARE(f.paidCents(note), qint64(10000));
    QCOMPARE(f.paidCents(other), qint64(10000));
    QCOMPARE(f.violations(), QStringList());
}

void TestCashLedger::bankMovementOncePerRow()
{
    CashFixture f;
    int row = 0;
    CashEntry sale = f.collection(25000);
    sale.reference = CashReference::freeIncome;
    unitOfWork(f.tr, [&] { row = CashLedger::insertRow(f.tr, sale); });
    unitOfWork(f.tr, [&] {
        CashLedger::lockForBank(f.tr, row);
        f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 250, 1, '1')"_s, {row});
    });
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::lockForBank(f.tr, row); }));
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::lockForBank(f.tr, row + 1000); }));
}

void TestCashLedger::refusesAmountsNotAboveZero()
{
    CashFixture f;
    const int note = f.addNote(10000);
    for (qint64 cents : {qint64(0), qint64(-5000)})
        QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::payNote(f.tr, f.collection(cents), note); }));
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(f.paidCents(note), qint64(0));
}

KURS_REGISTER_TEST(TestCashLedger)
#include "TestCashLedger.moc"
