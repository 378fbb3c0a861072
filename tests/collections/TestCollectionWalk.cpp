// The walk of a collection over a student's notes, on what it stores: the cash
// rows it writes, the notes' paid amounts, and that a refusal, an error in the
// middle or a note another PC holds leaves nothing of it behind.
#include "CollectionsFixture.h"
#include "MoneyInvariant.h"
#include "SharedDatabase.h"
#include "TestMain.h"

#include "cash/CashLedger.h"
#include "collections/CollectionWalk.h"
#include "data/uDmodulKres.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtTest>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

// Each test function gets its own CollectionsFixture, because QtTest calls init() before and
// cleanup() after every test function and every data row. The fixture is held in an optional so
// that cleanup() can destroy it at that point, instead of when the test object dies.
class TestCollectionWalk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_fx.emplace(); }
    void cleanup() { m_fx.reset(); }

    void walkOverNotes_data();
    void walkOverNotes();
    void errorInTheMiddleLeavesNothing();
    void noteLockedByAnotherConnection_data();
    void noteLockedByAnotherConnection();
    void collectionsAndDeletionsKeepTheInvariant();

private:
    std::optional<CollectionsFixture> m_fx;
};

void TestCollectionWalk::walkOverNotes_data()
{
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("selected");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("booked");   // "note:lira" per cash row, in order
    QTest::addColumn<QString>("paid");     // each note's paid amount afterwards
    QTest::addColumn<QString>("refusal");  // the start of the message when refused

    const QStringList three{u"100"_s, u"100"_s, u"100"_s};
    // The walk starts at the selected note and pays each note's remaining debt in turn until the
    // amount is used up. Here 250 becomes 100 for note 0, 100 for note 1 and the last 50 for note
    // 2.
    QTest::newRow("due notes, 250 over three") << three << 0 << 250.0 << u"0:100 1:100 2:50"_s << u"100 100 50"_s << QString();
    QTest::newRow("40 left of 100, amount 40") << QStringList{u"100:60"_s} << 0 << 40.0 << u"0:40"_s << u"100"_s << QString();
    QTest::newRow("from the selected note on") << three << 1 << 150.0 << u"1:100 2:50"_s << u"0 100 50"_s << QString();
    // The notes are walked in due-date order with id breaking ties, not in insertion order. So 350
    // goes 100 to note 0 (@1), 100 to note 2 and 100 to note 3 (both @2), and the remaining 50 to
    // note 1 (@3).
    QTest::newRow("by due date, then id") << QStringList{u"100@1"_s, u"100@3"_s, u"100@2"_s, u"100@2"_s} << 0 << 350.0
                                          << u"0:100 2:100 3:100 1:50"_s << u"100 50 100 100"_s << QString();
    QTest::newRow("paid note passed over") << QStringList{u"100"_s, u"100:100"_s, u"100"_s} << 0 << 150.0
                                           << u"0:100 2:50"_s << u"100 100 50"_s << QString();
    QTest::newRow("overpaid note adds nothing back") << QStringList{u"100"_s, u"100:130"_s, u"100"_s} << 0 << 150.0
                                                     << u"0:100 2:50"_s << u"100 130 50"_s << QString();
    // A note with 0.90 or less left is skipped as settled, so all 150 goes to notes 0 and 2 and
    // 99.10 stays unchanged.
    QTest::newRow("0.90 left counts as paid") << QStringList{u"100"_s, u"100:99.10"_s, u"100"_s} << 0 << 150.0
                                              << u"0:100 2:50"_s << u"100 99.10 50"_s << QString();
    // At 0.91 left the note is paid. The 101 becomes 100 for note 0, 0.91 for note 1 and the
    // remaining 0.09 for note 2.
    QTest::newRow("0.91 left is paid") << QStringList{u"100"_s, u"100:99.09"_s, u"100"_s} << 0 << 101.0
                                       << u"0:100 1:0.91 2:0.09"_s << u"100 100 0.09"_s << QString();
    // The amounts are kept in whole kuruş. 666.67 covers the first two notes at 333.33 each, and
    // exactly 0.01 remains for the third note.
    QTest::newRow("kuruş kept to the last note") << QStringList{u"333.33"_s, u"333.33"_s, u"333.34"_s} << 0 << 666.67
                                                 << u"0:333.33 1:333.33 2:0.01"_s << u"333.33 333.33 0.01"_s << QString();
    QTest::newRow("cancelled note passed over") << QStringList{u"100"_s, u"100!"_s, u"100"_s} << 0 << 150.0
                                                << u"0:100 2:50"_s << u"100 0 50"_s << QString();
    // The amount may not exceed what the selected and later notes still owe. Here that is 100 +
    // (50 − 20) = 130, which the message reports as 130,00, so 200 is refused and nothing is
    // booked.
    QTest::newRow("surplus refused") << QStringList{u"100"_s, u"50:20"_s} << 0 << 200.0 << QString() << u"0 20"_s
                                     << u"İşlem tutarı, seçilen senet ve sonrakilerin kalan borcundan fazla.\n"
                                        "Bu senetlere en çok 130,00 TL ödenebilir"_s;
    QTest::newRow("last note, 120 for 50 left") << QStringList{u"100:100"_s, u"100:50"_s} << 1 << 120.0 << QString()
                                                << u"100 50"_s << u"İşlem tutarı, seçilen senet"_s;
    // The selected note has 0.50 left, which falls under the settled threshold. The walk is
    // refused at its start rather than moving past that note.
    QTest::newRow("selected note paid meanwhile") << QStringList{u"100:99.50"_s, u"100"_s} << 0 << 50.0 << QString()
                                                  << u"99.50 0"_s << u"Bu Taksit Daha Önce Ödenmiş!"_s;
    QTest::newRow("selected note cancelled") << QStringList{u"100!"_s, u"100"_s} << 0 << 50.0 << QString() << u"0 0"_s
                                             << u"Bu Taksit İptal Olmuş!"_s;
    QTest::newRow("negative amount") << three << 0 << -50.0 << QString() << u"0 0 0"_s << u"İşlem tutarını girmediniz!"_s;
}

void TestCollectionWalk::walkOverNotes()
{
    QFETCH(QStringList, notes);
    QFETCH(int, selected);
    QFETCH(double, amount);
    QFETCH(QString, booked);
    QFETCH(QString, paid);
    QFETCH(QString, refusal);
    CollectionsFixture &f = *m_fx;
    const QList<int> ids = f.addNotes(notes);

    Transaction tr(&dModulKres->db);
    QString refused;
    try {
        // qRound64 turns the typed lira into exact cents. A product such as 666.67 * 100, which is
        // not exact in double, still becomes 66667.
        unitOfWork(tr, [&] { CollectionWalk::collect(tr, ids.at(selected), qRound64(amount * 100), f.entry()); });
    } catch (const DbError &error) {
        // A refusal reaches the test as a DbError, and only its user message is compared.
        refused = error.userMessage();
    }
    QVERIFY2(refusal.isEmpty() ? refused.isEmpty() : refused.startsWith(refusal), qPrintable(refused));
    QCOMPARE(f.booked(ids), booked);
    QCOMPARE(f.paid(ids), paid);
    QCOMPARE(f.violations(), QStringList());
    // Each booked entry contains exactly one ':', so this checks that every cash row found matches
    // a note's due date, the fixed collection date and the cash kind.
    if (!booked.isEmpty())  // every row says which note and due date it paid
        QCOMPARE(f.count(u"select count(*) from kasa k join senetler s on s.id = k.referansid where"
                         " k.islemtarihi = '2027-01-10' and k.odenenvadetarihi = s.vadetarihi and k.ogrenciid = :p0"
                         " and k.islemsekli = 'Nakit' and k.islemturu = 1 and s.odemetarihi = '2027-01-10'"_s,
                         {f.student}),
                 int(booked.count(u':')));
}

// The third note's update fails inside the database: the two notes before it and
// their cash rows are rolled back with it.
void TestCollectionWalk::errorInTheMiddleLeavesNothing()
{
    CollectionsFixture &f = *m_fx;
    const QList<int> ids = f.addNotes({u"100"_s, u"100"_s, u"100"_s});
    // The trigger raises a division error only when the third note is updated, so the walk fails
    // after the first two notes have already been written inside the unit of work.
    f.sql(u"create trigger t_test_fails for senetler before update as begin"
          " if (new.id = %1) then new.aciklama = 1 / 0; end"_s.arg(ids.at(2)));

    Transaction tr(&dModulKres->db);
    // 25000 cents is 250, which reaches the third note, so the walk is certain to hit the trigger.
    QVERIFY_THROWS_EXCEPTION(DbError, unitOfWork(tr, [&] { CollectionWalk::collect(tr, ids.at(0), 25000, f.entry()); }));
    QCOMPARE(f.booked(ids), QString());
    QCOMPARE(f.paid(ids), u"0 0 0"_s);

    // The walk itself was whole: without the fault the same collection books all three.
    f.sql(u"drop trigger t_test_fails"_s);
    unitOfWork(tr, [&] { CollectionWalk::collect(tr, ids.at(0), 25000, f.entry()); });
    QCOMPARE(f.booked(ids), u"0:100 1:100 2:50"_s);
}

void TestCollectionWalk::noteLockedByAnotherConnection_data()
{
    // Every row runs the test once against an embedded database and once against a server, which
    // the onServer column selects.
    SharedDatabase::addEmbeddedAndServerRows();
}

// A second PC holds a note of the walk in an unfinished change: the walk is
// refused with a clear message after its lock wait, and books nothing; once the
// other PC has committed, it books on what that one stored.
void TestCollectionWalk::noteLockedByAnotherConnection()
{
    QFETCH(bool, onServer);
    if (onServer)
        KURS_REQUIRE_SERVER();
    const SharedDatabase shared(onServer);
    const SharedDatabase::Target &target = shared.target();
    // There are two separate connections to the same database. `here` runs the walk and `there`
    // plays the other PC, so row locks actually conflict between them.
    Database here;
    here.connect(target.path, target.user, target.password);
    Database there;
    there.connect(target.path, target.user, target.password);

    Transaction tr(&here);
    // The walk waits at most one second on a locked row and then fails with a lock conflict, so
    // the test does not hang.
    tr.setLockTimeoutSeconds(1);
    QList<int> notes;
    {
        Query q(&tr);
        q.setSql(u"insert into ogrenci (adi, soyadi, subeno, kayitturu) values ('Ada', 'Kaya', '1', 1) returning id"_s);
        q.exec();
        const int studentId = q.value(0).toInt();
        q.setSql(u"insert into sozlesme (ogrenciid, sozlesmetarihi, toplamtutar, subeno, donemid)"
                 " values (:s, '2026-09-01', 300, '1', 1) returning id"_s);
        q.setParam(u"s"_s, studentId);
        q.exec();
        const int contractId = q.value(0).toInt();
        for (int month = 1; month <= 3; ++month) {
            q.setSql(u"insert into senetler (ogrenciid, sozlesmeno, senetturu, vadetarihi, vademiktari, iptal, subeno)"
                     " values (:s, :c, 'Sözleşme Senedi', :d, 100, 0, '1') returning id"_s);
            q.setParams({{u"s"_s, studentId}, {u"c"_s, contractId}, {u"d"_s, QDate(2027, month, 5)}});
            q.exec();
            notes << q.value(0).toInt();
        }
        q.close();
        // The notes are committed first, so the other connection can see and lock them.
        tr.commit();
    }

    Transaction other(&there);
    Query hold(&other);
    hold.setSql(u"update senetler set odememiktari = 30 where id = :id"_s);
    hold.setParam(u"id"_s, notes.at(1));
    // This update stays uncommitted and keeps note 1 locked until `other` commits. The walk
    // reaches that note after paying note 0.
    hold.exec();

    const auto stored = [&] {
        // The read uses its own read-only transaction, so it sees only committed rows and no state
        // left inside `tr`.
        Transaction reader(&here, Transaction::Access::ReadOnly);
        Query q(&reader);
        q.setSql(u"select count(*), coalesce(sum(islemtutari), 0) from kasa"_s);
        q.exec();
        return QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).value<Decimal>().toString());
    };
    CashEntry entry = m_fx->entry();
    entry.studentId = QVariant();
    try {
        unitOfWork(tr, [&] { CollectionWalk::collect(tr, notes.at(0), 25000, entry); });
        QFAIL("the walk did not wait for the other PC's lock");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::LockConflict);
        QVERIFY2(error.userMessage().contains(u"başka bir kullanıcı"_s), qPrintable(error.userMessage()));
    }
    // A count of zero shows that the 100 already written to note 0 was rolled back together with
    // the failed walk.
    QCOMPARE(stored(), u"0 0.00"_s);

    // The other PC pays 30 of the second note (with its own cash row) and commits.
    hold.setSql(u"insert into kasa (islemturu, islemtutari, islemtarihi, referansturu, referansid, subeno)"
                " values (1, 30, '2027-01-02', 'Sözleşme Senet Tahsilatı', :id, '1')"_s);
    hold.exec();
    other.commit();
    // The walk now sees 30 already paid on note 1. The 250 splits into 100 for note 0, 70 for note
    // 1 and 80 for note 2, which with the other PC's 30 gives the 4 rows and 280.00 expected next.
    unitOfWork(tr, [&] { CollectionWalk::collect(tr, notes.at(0), 25000, entry); });
    QCOMPARE(stored(), u"4 280.00"_s);  // 30 there; 100, 70, 80 here
    QCOMPARE(moneyInvariantViolations(tr), QStringList());
    tr.commit();
}

// Collections of random amounts from random notes and deletions of random
// collection rows, as a busy day goes: after each, every note is true to its cash
// rows and a collection books exactly what was typed, or nothing.
void TestCollectionWalk::collectionsAndDeletionsKeepTheInvariant()
{
    CollectionsFixture &f = *m_fx;
    const QList<int> ids = f.addNotes({u"100"_s, u"250"_s, u"100!"_s, u"75.50"_s, u"100:100"_s, u"300"_s, u"120"_s});
    // A fixed seed makes every run follow the same sequence of steps, so a failure can be
    // reproduced.
    std::mt19937 rng(20270105);
    Transaction tr(&dModulKres->db);
    const auto cashTotal = [&] {
        return f.scalar(u"select coalesce(sum(islemtutari), 0) from kasa"_s).value<Decimal>().cents();
    };
    int collected = 0;
    int deleted = 0;
    for (int step = 0; step < 120; ++step) {
        const qint64 before = cashTotal();
        // About two steps in three are collections, and the rest delete a cash row.
        if (rng() % 3 != 0) {
            // The note can be any of the seven, including the cancelled one and the paid one, so
            // some collections are refused.
            const int note = ids.at(int(rng() % ids.size()));
            // The amount ranges from 0.01 to 150.00, and larger amounts can exceed what the later
            // notes owe.
            const qint64 cents = qint64(rng() % 15000) + 1;
            try {
                unitOfWork(tr, [&] { CollectionWalk::collect(tr, note, cents, f.entry()); });
                ++collected;
                // A collection that succeeds must raise the cash total by exactly the typed cents.
                QCOMPARE(cashTotal() - before, cents);
            } catch (const DbError &) {
                QCOMPARE(cashTotal(), before);  // refused: nothing
            }
        } else {
            // This picks one of the first eight cash rows in id order. When fewer rows exist the
            // query returns null and the step is skipped, invariant check included.
            const QVariant row = f.scalar(u"select first 1 skip %1 id from kasa order by id"_s.arg(rng() % 8));
            if (row.isNull())
                continue;
            unitOfWork(tr, [&] { CashLedger::deleteRow(tr, row.toInt()); });
            ++deleted;
        }
        QCOMPARE(f.violations(), QStringList());
    }
    // Both paths must have run often enough for the invariant checks to mean something.
    QVERIFY2(collected > 30 && deleted > 10, qPrintable(u"%1 / %2"_s.arg(collected).arg(deleted)));
}

KURS_REGISTER_TEST(TestCollectionWalk)
#include "TestCollectionWalk.moc"
