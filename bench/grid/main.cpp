// A 100,000-row cash book in the grid: opening (dataset fetch and grid build),
// a filter-row search and the footer's exact sum. The database is a new one
// made by scripts/newdb in a temporary folder and filled by a prepared insert.
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int rowCount = 100000;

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
    Query insert(&tr);
    insert.setSql(QStringLiteral(
        "INSERT INTO KASA (BELGENO, ISLEMSEKLI, ISLEMTARIHI, ISLEMTURU, ISLEMTUTARI, OGRENCIADI, SUBENO)"
        " VALUES (:belgeno, :sekli, :tarih, :turu, :tutar, :ogrenci, '1')"));
    const QDate start(2023, 9, 1);
    for (int i = 0; i < rowCount; ++i) {
        insert.param(QStringLiteral("belgeno")) = QStringLiteral("M-%1").arg(100000 + i);
        insert.param(QStringLiteral("sekli")) = QString::fromUtf8(kinds[i % 4]);
        insert.param(QStringLiteral("tarih")) = start.addDays(i % 365);
        insert.param(QStringLiteral("turu")) = 1 + i % 2;
        insert.param(QStringLiteral("tutar")) = QVariant::fromValue(Decimal::fromCents(50000 + (i * 37) % 250000));
        insert.param(QStringLiteral("ogrenci")) = QString::fromUtf8(students[i % 8]);
        insert.exec();
    }
    tr.commit();
}

void declareColumns(DataGrid &grid)
{
    grid.addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"), 60)
        .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
    grid.addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
    grid.addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grid.addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 90).money();
    grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
    grid.addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı"), 150);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDecimalType();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.fdb"));
    makeDatabase(path);
    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Transaction tr(&db);
    fillCashBook(tr);

    QElapsedTimer timer;
    timer.start();
    Dataset cash(&tr);
    cash.setSelectSql(QStringLiteral("select * from KASA order by ID"));
    cash.setUpdateTable(QStringLiteral("KASA"));
    cash.open();
    DatasetModel model(&cash);
    DataGrid grid;
    grid.beginUpdate();
    grid.setModel(&model);
    declareColumns(grid);
    grid.setFilterRowVisible(true);
    grid.addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    grid.addSummary(QStringLiteral("BELGENO"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));
    grid.endUpdate();
    grid.resize(1000, 700);
    grid.show();
    QApplication::processEvents();
    const qint64 openMs = timer.elapsed();

    // A case-blind text search ("ayşe" finds "Ayşe Yılmaz"), then back to all rows.
    timer.restart();
    grid.setFilterText(QStringLiteral("OGRENCIADI"), QStringLiteral("AYŞE"));
    QApplication::processEvents();
    const qint64 filterMs = timer.elapsed();
    const int filtered = grid.rowCount();
    grid.setFilterText(QStringLiteral("OGRENCIADI"), QString());

    // The footer's exact sum over every row, computed afresh.
    timer.restart();
    GridSummary sum(grid.gridModel()->columnOf(QStringLiteral("ISLEMTUTARI")), SummaryKind::Sum, QStringLiteral(",0.00"));
    sum.compute(*grid.gridModel());
    const qint64 sumMs = timer.elapsed();

    std::printf("filtered rows: %d, footer sum: %s\n", filtered, qPrintable(sum.text()));
    std::printf("grid: open %lld ms, filter %lld ms, sum %lld ms, %d rows\n", openMs, filterMs, sumMs, grid.rowCount());
    return 0;
}
