// Opening a 100,000-row cash book through Dataset against a bare fetch loop of
// the same statement, the bytes a row takes in the dataset, and memory over
// repeated reopens with new parameters.
#include "BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rowCount = 100000;
constexpr int runs = 9;
const QString selectAll = QStringLiteral("SELECT * FROM KASA");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same statement fetched with the raw API into one reused buffer.
int bareFetch(Database &db, Transaction &tr)
{
    Firebird::ThrowStatusWrapper st(firebirdMaster()->getStatus());
    const QByteArray sql = selectAll.toUtf8();
    Firebird::IStatement *stmt = db.attachment()->prepare(&st, tr.handle(), 0, sql.constData(), 3,
                                                          Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata *meta = stmt->getOutputMetadata(&st);
    std::vector<unsigned char> buffer(meta->getMessageLength(&st));
    Firebird::IResultSet *rs = stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta, 0);
    int rows = 0;
    while (rs->fetchNext(&st, buffer.data()) == Firebird::IStatus::RESULT_OK)
        ++rows;
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    st.dispose();
    return rows;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An optional argument names a database filled by an earlier run, to profile
    // the reading alone.
    QTemporaryDir dir;
    const bool reuse = argc > 1 && QFile::exists(QString::fromLocal8Bit(argv[1]));
    const QString path = reuse ? QString::fromLocal8Bit(argv[1])
                               : (argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("bench.fdb")));
    if (!reuse)
        makeBenchDatabase(path);

    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Transaction tr(&db);
    QElapsedTimer timer;
    timer.start();
    if (!reuse) {
        fillCashBook(tr, rowCount);
        std::printf("inserted %d KASA rows in %lld ms\n", rowCount, timer.elapsed());
        // A fresh attachment reads the table as a user opening the program would.
        db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    }

    Dataset ds(&tr);
    ds.setSelectSql(selectAll);
    ds.setUpdateTable(QStringLiteral("KASA"));
    for (int i = 0; i < 2; ++i) {  // warms the page cache; the dataset prepares once
        ds.open();
        ds.close();
        bareFetch(db, tr);
    }

    std::vector<double> openMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        timer.restart();
        ds.open();
        openMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (ds.rowCount() != rowCount)
            qFatal("dataset read %d rows", ds.rowCount());
        if (i + 1 < runs)
            ds.close();
        timer.restart();
        if (bareFetch(db, tr) != rowCount)
            qFatal("bare fetch read a different row count");
        bareMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    const double bytesPerRow = double(ds.storageBytes()) / ds.rowCount();
    const double valueBytesPerRow = double(ds.valueBytes()) / ds.rowCount();
    std::printf("storage %.1f bytes/row for %.1f value bytes/row (%.2fx)\n", bytesPerRow, valueBytesPerRow,
                bytesPerRow / valueBytesPerRow);
    ds.close();

    // Reopening with new parameters must give memory back.
    Dataset branch(&tr);
    branch.setSelectSql(QStringLiteral("SELECT * FROM KASA WHERE ISLEMTURU = :turu"));
    branch.setUpdateTable(QStringLiteral("KASA"));
    branch.setParam(QStringLiteral("turu"), 1);
    branch.open();
    // A few rounds first, so the allocator and the engine's page cache settle.
    for (int i = 0; i < 5; ++i)
        branch.reopen();
    const long before = residentKiB();
    for (int i = 0; i < 20; ++i) {
        branch.setParam(QStringLiteral("turu"), 1 + i % 2);
        branch.reopen();
    }
    const long after = residentKiB();
    std::printf("RSS over 20 reopens: %ld KiB -> %ld KiB (%+ld KiB)\n", before, after, after - before);

    const double a = median(openMs), b = median(bareMs);
    std::printf("dataset open: %.0f ms, bare fetch: %.0f ms, ratio %.2f, %.0f bytes/row\n", a, b, a / b, bytesPerRow);
    return 0;
}
