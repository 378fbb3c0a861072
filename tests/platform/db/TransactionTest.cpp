// Transactions last no longer than their work, so a program left open all day does
// not hold back the database's garbage collection.
#include "TestMain.h"
#include "DbFixture.h"
#include "platform/db/Dataset.h"
#include "platform/db/DbError.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <map>

namespace {

// The header page's transaction counters as `fbstat -h` prints them.
std::map<QString, qint64> headerCounters(const QString &path)
{
    QProcess fbstat;
    fbstat.setProcessChannelMode(QProcess::MergedChannels);
    fbstat.start(QStringLiteral("fbstat"), {QStringLiteral("-h"), path});
    fbstat.waitForFinished(60000);
    const QString out = QString::fromLocal8Bit(fbstat.readAll());
    std::map<QString, qint64> counters;
    static const QRegularExpression line(QStringLiteral(R"(^\s*(Oldest \w+|Next transaction)\s+(\d+)\s*$)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        counters[m.captured(1)] = m.captured(2).toLongLong();
    }
    if (counters.size() != 4)
        qWarning("fbstat -h: %s", qPrintable(out));
    return counters;
}

}  // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void transactionsEndWithTheirWork()
    {
        DbFixture f;
        for (const char *name : {"A", "B", "C"})
            f.execCommitted(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI) VALUES ('%1')").arg(QLatin1String(name)));
        const QString classes = QStringLiteral("SELECT SINIFADI FROM SINIFLAR ORDER BY SINIFADI");

        // Reading alone ends as soon as the read is done: a list, a count.
        Dataset list(&f.tr);
        list.setSelectSql(QStringLiteral("SELECT * FROM SINIFLAR ORDER BY SINIFADI"));
        list.setUpdateTable(QStringLiteral("SINIFLAR"));
        list.open();
        QVERIFY(!f.tr.isActive());
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM SINIFLAR")).toInt(), 3);
        QVERIFY(!f.tr.isActive());

        // A result being read keeps it; a commit leaves the result readable to its end.
        Query rows(&f.tr);
        rows.setSql(classes);
        rows.exec();
        QVERIFY(f.tr.isActive());
        f.tr.commit();
        QVERIFY(!f.tr.isActive());
        QStringList read{rows.value(0).toString()};
        while (rows.next())
            read << rows.value(0).toString();
        QCOMPARE(read, (QStringList{"A", "B", "C"}));

        // A write keeps it until the save, which ends it; the list keeps rows and position.
        list.setCurrentRow(1);
        list.setValue(QStringLiteral("SINIFADI"), QStringLiteral("B2"));
        list.post();
        QVERIFY(f.tr.isActive());
        f.tr.commitRetaining();
        QVERIFY(!f.tr.isActive());
        QCOMPARE(list.currentRow(), 1);
        QCOMPARE(list.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("B2"));

        // A list that only reads runs in a read-only transaction, which cannot write.
        Transaction readOnly(&f.db, Transaction::Access::ReadOnly);
        Dataset shown(&readOnly);
        shown.setSelectSql(QStringLiteral("SELECT * FROM SINIFLAR"));
        shown.setUpdateTable(QStringLiteral("SINIFLAR"));
        shown.open();
        QCOMPARE(shown.rowCount(), 3);
        shown.setValue(QStringLiteral("SINIFADI"), QStringLiteral("X"));
        QVERIFY_THROWS_EXCEPTION(DbError, shown.post());
    }

    // The program stays open with a list, a saved edit and a read-only list while
    // another user makes hundreds of changes: the oldest snapshot keeps moving.
    void oldestSnapshotMovesOn()
    {
        DbFixture f;
        f.execCommitted(QStringLiteral("INSERT INTO SINIFLAR (SINIFADI, KAPASITE) VALUES ('A', 0)"));
        Dataset list(&f.tr);
        list.setSelectSql(QStringLiteral("SELECT * FROM SINIFLAR"));
        list.setUpdateTable(QStringLiteral("SINIFLAR"));
        list.open();
        list.setValue(QStringLiteral("SINIFADI"), QStringLiteral("A sınıfı"));
        list.post();
        f.tr.commitRetaining();
        Transaction readOnly(&f.db, Transaction::Access::ReadOnly);
        Dataset lookup(&readOnly);
        lookup.setSelectSql(QStringLiteral("SELECT ID, SINIFADI FROM SINIFLAR"));
        lookup.open();
        const qint64 programStarted = headerCounters(f.file.path())[QStringLiteral("Next transaction")];

        Database other;
        other.connect(f.file.path(), TestDatabase::user(), TestDatabase::password());
        Transaction otherTr(&other);
        Query update(&otherTr);
        update.setSql(QStringLiteral("UPDATE SINIFLAR SET KAPASITE = KAPASITE + 1"));
        for (int i = 0; i < 300; ++i) {
            update.exec();
            otherTr.commit();
        }

        auto counters = headerCounters(f.file.path());
        QVERIFY2(counters[QStringLiteral("Oldest snapshot")] > programStarted + 250,
                 qPrintable(QStringLiteral("oldest snapshot %1, program's transactions before %2")
                                .arg(counters[QStringLiteral("Oldest snapshot")])
                                .arg(programStarted)));
        QVERIFY(counters[QStringLiteral("Oldest active")] > programStarted + 250);
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.value(QStringLiteral("SINIFADI")).toString(), QStringLiteral("A sınıfı"));
    }
};

KURS_REGISTER_TEST(TransactionTest)

#include "TransactionTest.moc"
