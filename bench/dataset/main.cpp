// Opening a 100,000-row cash book through Dataset against a bare fetch loop of
// the same statement, the bytes a row takes in the dataset, and memory over
// repeated reopens with new parameters.
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rowCount = 100000;
constexpr int runs = 9;
const QString selectAll = QStringLiteral("SELECT * FROM KASA");

QString sourceDir()
{
    const QByteArray env = qgetenv("KURS_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(KURS_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(env);
}

void makeDatabase(const QString &path)
{
    QProcess newdb;
    newdb.setProcessChannelMode(QProcess::ForwardedChannels);
    newdb.start(QStringLiteral("bash"), {sourceDir() + QStringLiteral("/scripts/newdb"), path});
    if (!newdb.waitForFinished(300000) || newdb.exitCode() != 0)
        qFatal("scripts/newdb failed");
}

void fillCashBook(Transaction &tr)
{
    static const char *const students[] = {"Ayşe Yılmaz", "Mehmet Öztürk", "Zeynep Çelik", "İbrahim Şahin",
                                           "Elif Doğan", "Ömer Kılıç", "Gülşen Arslan", "Çağrı Aydın"};
    static const char *const kinds[] = {"Nakit", "Kredi Kartı", "Havale", "Senet"};
    Query ins(&tr);
    ins.setSql(QStringLiteral(
        "INSERT INTO KASA (ACIKLAMA, BELGENO, DONEMID, ISLEM, ISLEMSEKLI, ISLEMTARIHI, ISLEMTURU, ISLEMTUTARI,"
        " KAYDIALAN, OGRENCIADI, OGRENCIID, REFERANSID, REFERANSTURU, SUBENO)"
        " VALUES (:aciklama, :belgeno, 1, :islem, :sekli, :tarih, :turu, :tutar, 'admin', :ogrenci, :ogrid,"
        " :ref, 'SENET', '1')"));
    const QDate start(2023, 9, 1);
    for (int i = 0; i < rowCount; ++i) {
        const QString student = QString::fromUtf8(students[i % 8]);
        ins.param(QStringLiteral("aciklama")) = QStringLiteral("%1 %2. taksit ödemesi").arg(student).arg(i % 10 + 1);
        ins.param(QStringLiteral("belgeno")) = QStringLiteral("M-%1").arg(100000 + i);
        ins.param(QStringLiteral("islem")) = i % 5;
        ins.param(QStringLiteral("sekli")) = QString::fromUtf8(kinds[i % 4]);
        ins.param(QStringLiteral("tarih")) = start.addDays(i % 365);
        ins.param(QStringLiteral("turu")) = 1 + i % 2;
        ins.param(QStringLiteral("tutar")) = QVariant::fromValue(Decimal::fromCents(50000 + (i * 37) % 250000));
        ins.param(QStringLiteral("ogrenci")) = student;
        ins.param(QStringLiteral("ogrid")) = 1 + i % 2000;
        ins.param(QStringLiteral("ref")) = i;
        ins.exec();
    }
    tr.commit();
}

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
        makeDatabase(path);

    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Transaction tr(&db);
    QElapsedTimer timer;
    timer.start();
    if (!reuse) {
        fillCashBook(tr);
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
