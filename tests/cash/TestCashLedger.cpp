// The money operations without widgets: each keeps the note invariant, runs as
// one unit and works on what is stored, not on what a screen read earlier.
#include "CashFixture.h"
#include "TestMain.h"
#include "cash/CashLedger.h"
#include "collections/CollectionWalk.h"
#include "data/uDmodulKres.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestCashLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deleteTakesThePaymentOffItsNote_data();
    void deleteTakesThePaymentOffItsNote();
    void deleteRemovesBankMovements();
    void failedUnitStoresNothing();
    void lockedNoteWaitsThenFails();
    void secondBookingSeesTheFirst();
    void bankMovementOncePerRow();
    void refusesAmountsNotAboveZero();
};

// A note paid by two rows (dated 1 and 10 January) loses one of them.
void TestCashLedger::deleteTakesThePaymentOffItsNote_data()
{
    // Amounts are in cents: 10000 is 100.00.
    QTest::addColumn<qint64>("due");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<qint64>("paidAfter");
    QTest::addColumn<int>("stateAfter");
    QTest::addColumn<QDate>("paidOnAfter");

    // Deleting the 40.00 row leaves 60.00 of 100.00, so the state drops to 0. The paid date falls
    // back to the remaining row's 1 January.
    QTest::newRow("40 of a paid 100: 60 left, open, the other row's date")
        << qint64(10000) << qint64(6000) << qint64(4000) << false << qint64(6000) << 0 << QDate(2026, 1, 1);
    QTest::newRow("the earlier row goes: the later date stays")
        << qint64(10000) << qint64(6000) << qint64(4000) << true << qint64(4000) << 0 << QDate(2026, 1, 10);
    // Due 50.00, paid 100.00 + 20.00: deleting the 20.00 row leaves 100.00, which is still at
    // least 50.00, so the state stays 1.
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
    // Both payments go in one unit of work; payNote returns the new cash row's id, which the
    // deletions below use.
    unitOfWork(f.tr, [&] {
        rowFirst = CashLedger::payNote(f.tr, f.collection(first, QDate(2026, 1, 1)), note);
        rowSecond = CashLedger::payNote(f.tr, f.collection(second, QDate(2026, 1, 10)), note);
    });
    // Only one row goes here; the other is removed after the checks, so the partial state is seen
    // on its own.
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
    // This movement is tied to the expense row through kasaid, so deleting the row must remove it.
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 45000, 2, '1')"_s, {row});
    // A movement with no cash row; the count after the delete shows it survives.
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
    // The exception and trigger make every delete from bankahareket fail, so any unit that tries
    // to drop the row's bank movement raises a DbError.
    f.sql(u"create exception e_banka_kapali 'Banka hareketleri kilitli'"_s);
    f.sql(u"create trigger bankahareket_kilit for bankahareket before delete as begin exception e_banka_kapali; end"_s);
    int row = 0;
    unitOfWork(f.tr, [&] { row = CashLedger::payNote(f.tr, f.collection(10000), note); });
    // The bank movement is added after the payment, so the later delete has a movement it must
    // remove and cannot.
    f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 100, 1, '1')"_s, {row});

    // The failing unit is rolled back as a whole: the cash row is still there and the note keeps
    // 100.00 paid with state 1.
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
    // A second connection on the same database file plays the other PC; its transaction stays
    // open, holding the lock, until the rollback below.
    Database other;
    other.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction holding(&other);
    Query lock(&holding);
    lock.setSql(u"select id from senetler where id = :id with lock"_s);
    lock.setParam(u"id"_s, note);
    lock.exec();

    // A one-second wait keeps the test short: the collection gives up with a DbError instead of
    // waiting for the holder.
    f.tr.setLockTimeoutSeconds(1);
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CollectionWalk::collect(f.tr, note, 5000, f.collection(0)); }));
    // Releasing the lock only after the failure shows that nothing was stored, even though the
    // note is free again.
    holding.rollback();
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(f.paidCents(note), qint64(0));
}

// Two PCs read the note as unpaid; the second collects after the first stored
// its part and pays only what is still lacking, the rest on the next note.
void TestCashLedger::secondBookingSeesTheFirst()
{
    CashFixture f;
    const int note = f.addNote(10000);
    const int other = f.addNote(10000, QDate(2026, 2, 5));
    Database second;
    second.connect(f.database.path(), TestDatabase::user(), TestDatabase::password());
    Transaction secondTr(&second);
    // Read before either collection, as both screens showed 0 paid.
    const qint64 seenBySecond = f.paidCents(note);  // both screens loaded 0 paid

    unitOfWork(f.tr, [&] { CollectionWalk::collect(f.tr, note, 6000, f.collection(0)); });
    // The second PC asks for 10000 - 0 = 10000 cents. The walk reads the stored 6000 paid, so it
    // puts 4000 on this note and the other 6000 on the next note.
    unitOfWork(secondTr, [&] { CollectionWalk::collect(secondTr, note, 10000 - seenBySecond, f.collection(0)); });
    QCOMPARE(f.paidCents(note), qint64(10000));
    QCOMPARE(f.paidCents(other), qint64(6000));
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
        // The first request on a row without a movement is granted; the movement is inserted in
        // the same unit.
        CashLedger::lockForBank(f.tr, row);
        f.insert(u"insert into bankahareket (kasaid, tutari, islemturu, subeno) values (:p0, 250, 1, '1')"_s, {row});
    });
    // The row now has a bank movement, so a second request is refused with a DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::lockForBank(f.tr, row); }));
    // An id far past the one row inserted here is refused as well.
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::lockForBank(f.tr, row + 1000); }));
}

void TestCashLedger::refusesAmountsNotAboveZero()
{
    CashFixture f;
    const int note = f.addNote(10000);
    // Zero and -50.00 are both refused with a DbError before anything is stored.
    for (qint64 cents : {qint64(0), qint64(-5000)})
        QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(f.tr, [&] { CashLedger::payNote(f.tr, f.collection(cents), note); }));
    // Neither refused call left a cash row or a paid amount behind.
    QCOMPARE(f.count(u"select count(*) from kasa"_s), 0);
    QCOMPARE(f.paidCents(note), qint64(0));
}

KURS_REGISTER_TEST(TestCashLedger)
#include "TestCashLedger.moc"
