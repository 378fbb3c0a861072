// A money operation killed at any point leaves every note true to its cash rows:
// a child process runs random collections and deletions and is killed at a
// random moment, then the database is read again.
#include "MoneyInvariant.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QProcess>
#include <QtTest>
#include <random>

class TestCashKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killedOperationsLeaveEveryNoteTrue();
};

namespace {

// Runs a statement on a connection of its own and ends it: the child may only
// open the embedded database while no one else has it open.
QVariant run(const QString &path, const QString &sql)
{
    Database db;
    db.connect(path, TestDatabase::user(), TestDatabase::password());
    Transaction tr(&db);
    Query q(&tr);
    q.setSql(sql);
    q.exec();
    const QVariant value = q.isEof() ? QVariant() : q.value(0);
    q.close();
    tr.commit();
    return value;
}

} // namespace

void TestCashKill::killedOperationsLeaveEveryNoteTrue()
{
    TestDatabase file;
    for (int i = 0; i < 12; ++i)
        run(file.path(), QStringLiteral("insert into senetler (vademiktari, vadetarihi, senetturu, sozlesmeno, subeno)"
                                        " values (%1, date '2026-01-05', 'Sözleşme Senedi', 1, '1')")
                             .arg(50 + 25 * (i % 4)));
    std::mt19937 rng(20261217);
    int kills = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess worker;
        worker.start(QStringLiteral(CASH_MONEY_WORKER), {file.path(), QString::number(round)});
        QVERIFY(worker.waitForStarted());
        QVERIFY(worker.waitForReadyRead(30000));
        QTest::qWait(int(30 + rng() % 400));
        QCOMPARE(worker.state(), QProcess::Running);  // still at work when it is killed
        worker.kill();  // SIGKILL: no clean-up of any kind
        QVERIFY(worker.waitForFinished(30000));
        kills += worker.exitStatus() == QProcess::CrashExit ? 1 : 0;

        Database db;
        db.connect(file.path(), TestDatabase::user(), TestDatabase::password());
        Transaction tr(&db);
        QCOMPARE(moneyInvariantViolations(tr), QStringList());
        tr.commit();
    }
    QCOMPARE(kills, 10);
    QVERIFY(run(file.path(), QStringLiteral("select count(*) from kasa")).toInt() > 0);
}

KURS_REGISTER_TEST(TestCashKill)
#include "TestCashKill.moc"
