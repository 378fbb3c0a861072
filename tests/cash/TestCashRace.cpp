// Two PCs at once: a second connection, in a thread of its own, collects,
// deletes and holds rows locked on the same notes while this one does the same,
// on the embedded engine and over the network to a Firebird server. Whatever
// interleaving the database chose, every note stays true to its cash rows.
#include "MoneyInvariant.h"
#include "MoneyWorkload.h"
#include "SharedDatabase.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

class TestCashRace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collectionsAndDeletionsKeepEveryNote_data();
    void collectionsAndDeletionsKeepEveryNote();
};

namespace {

using Target = SharedDatabase::Target;

// A PC: its own connection and the transaction its money operations run in.
struct Pc {
    explicit Pc(const Target &target) : tr(&db)
    {
        db.connect(target.path, target.user, target.password);
        tr.setLockTimeoutSeconds(3);
    }
    Database db;
    Transaction tr;
};

QList<int> addNotes(Transaction &tr)
{
    QList<int> notes;
    Query q(&tr);
    for (int i = 0; i < 10; ++i) {
        q.setSql(QStringLiteral("insert into senetler (vademiktari, vadetarihi, iptal, senetturu, sozlesmeno, subeno,"
                                " donemid) values (:due, :day, :iptal, 'Sözleşme Senedi', 1, '1', 1) returning id"));
        q.setParams({{QStringLiteral("due"), QVariant::fromValue(Decimal::fromCents(5000 + 2500 * (i % 4)))},
                     {QStringLiteral("day"), QDate(2026, 1 + i, 5)},
                     {QStringLiteral("iptal"), i == 6 ? 1 : 0}});
        q.exec();
        notes << q.value(0).toInt();
    }
    q.close();
    tr.commit();
    return notes;
}

} // namespace

void TestCashRace::collectionsAndDeletionsKeepEveryNote_data()
{
    SharedDatabase::addEmbeddedAndServerRows();
}

void TestCashRace::collectionsAndDeletionsKeepEveryNote()
{
    QFETCH(bool, onServer);
    if (onServer)
        KURS_REQUIRE_SERVER();
    const SharedDatabase shared(onServer);
    const Target &target = shared.target();
    Pc first(target);
    const QList<int> notes = addNotes(first.tr);
    MoneyWorkload here(first.tr, notes, 11);
    int stored = 0;
    std::atomic<int> storedThere = 0;

    for (int round = 0; round < 8; ++round) {
        std::thread secondPc([&, round] {
            Pc second(target);
            MoneyWorkload there(second.tr, notes, 101 + unsigned(round));
            for (int i = 0; i < 25; ++i)
                storedThere += there.step() ? 1 : 0;
        });
        for (int i = 0; i < 25; ++i)
            stored += here.step() ? 1 : 0;
        secondPc.join();
        QCOMPARE(moneyInvariantViolations(first.tr), QStringList());
        first.tr.commit();
    }
    // Both sides did real work (failures are lock waits that ran out, rows the other deleted).
    QVERIFY2(stored > 50 && storedThere > 50, qPrintable(QStringLiteral("%1 / %2").arg(stored).arg(storedThere.load())));
}

KURS_REGISTER_TEST(TestCashRace)
#include "TestCashRace.moc"
