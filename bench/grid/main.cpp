// A 100,000-row cash book in the grid: opening (dataset fetch and grid build),
// a filter-row search and the footer's exact sum. The database is a new one
// made by scripts/newdb in a temporary folder and filled by a prepared insert.
#include "BenchDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Dataset.h"
#include "platform/db/DatasetModel.h"
#include "platform/db/Decimal.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int rowCount = 100000;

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
    makeBenchDatabase(path);
    Database db;
    db.connect(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Transaction tr(&db);
    fillCashBook(tr, rowCount);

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
