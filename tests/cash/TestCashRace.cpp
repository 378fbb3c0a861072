// Two PCs at once: a second connection, in a thread of its own, collects,
// deletes and holds rows locked on the same notes while this one does the same.
// Whatever interleaving the database chose, every note stays true to its cash rows.
#include "CashFixture.h"
#include "MoneyWorkload.h"
#include "TestMain.h"
#include "platform/db/Database.h"

#include <QtTest>
#include <atomic>
#include <thread>

class TestCashRace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void collectionsAndDeletionsKeepEveryNote();
};

void TestCashRace::collectionsAndDeletionsKeepEveryNote()
{
    CashFixture f;
    QList<int> notes;
    for (int i = 0; i < 10; ++i)
        notes << f.addNote(5000 + 2500 * (i % 4), QDate(2026, 1 + i, 5), i == 6);
    f.tr.setLockTimeoutSeconds(3);
    MoneyWorkload here(f.tr, notes, 11);
    const QString path = f.database.path();
    int stored = 0;
    std::atomic<int> storedThere = 0;

    for (int round = 0; round < 8; ++round) {
        std::thread secondPc([&, round] {
            Database db;
            db.connect(path, TestDatabase::user(), TestDatabase::password());
            Transaction tr(&db);
            tr.setLockTimeoutSeconds(3);
            MoneyWorkload there(tr, notes, 101 + unsigned(round));
            for (int i = 0; i < 25; ++i)
                storedThere += there.step() ? 1 : 0;
        });
        for (int i = 0; i < 25; ++i)
            stored += here.step() ? 1 : 0;
        secondPc.join();
        QCOMPARE(f.violations(), QStringList());
    }
    // Both sides did real work (failures are lock waits that ran out, rows the other deleted).
    QVERIFY2(stored > 50 && storedThere > 50, qPrintable(QStringLiteral("%1 / %2").arg(stored).arg(storedThere.load())));
    QVERIFY(f.count(QStringLiteral("select count(*) from kasa")) > 0);
}

KURS_REGISTER_TEST(TestCashRace)
#include "TestCashRace.moc"
