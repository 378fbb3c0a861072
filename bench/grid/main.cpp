// A 200,000-row cash book in the grid: opening (dataset fetch and grid build),
// a filter-row search, appending and posting one row, editing one row, and
// walking the dataset the grid shows against walking the same rows in a dataset
// no grid shows. Every figure includes the event loop's turn that repaints the
// grid. The database is a new one made by scripts/newdb in a temporary folder
// and filled by a prepared insert.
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
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rowCount = 200000;
constexpr int repeats = 15;
const QString selectAll = QStringLiteral("select * from KASA order by ID");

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Walks every row as a report or a bulk loop does, reading one value of each.
double walk(Dataset &ds, qint64 *total)
{
    QElapsedTimer timer;
    timer.start();
    *total = 0;
    for (ds.first(); !ds.isEof(); ds.next())
        *total += ds.value(QStringLiteral("ISLEMTUTARI")).value<Decimal>().cents();
    QApplication::processEvents();
    return msSince(timer);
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
    cash.setSelectSql(selectAll);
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
    const double openMs = msSince(timer);

    // A case-blind text search ("ayşe" finds "Ayşe Yılmaz"), then back to all rows.
    timer.restart();
    grid.setFilterText(QStringLiteral("OGRENCIADI"), QStringLiteral("AYŞE"));
    QApplication::processEvents();
    const double filterMs = msSince(timer);
    const int filtered = grid.rowCount();
    grid.setFilterText(QStringLiteral("OGRENCIADI"), QString());
    QApplication::processEvents();

    // One new row, typed and posted (the database's insert and re-read included).
    std::vector<double> appendMs;
    for (int i = 0; i < repeats; ++i) {
        timer.restart();
        cash.append();
        cash.setValue(QStringLiteral("ISLEMTURU"), 1);
        cash.setValue(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Nakit"));
        cash.setValue(QStringLiteral("ISLEMTARIHI"), QDate(2026, 3, 2));
        cash.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromCents(12345)));
        cash.setValue(QStringLiteral("OGRENCIADI"), QStringLiteral("Yeni Öğrenci"));
        cash.post();
        QApplication::processEvents();
        appendMs.push_back(msSince(timer));
    }

    // One amount changed and posted, in rows spread over the list.
    std::vector<double> editMs;
    for (int i = 0; i < repeats; ++i) {
        cash.setCurrentRow(i * (rowCount / repeats));
        QApplication::processEvents();
        timer.restart();
        cash.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromCents(1000 + i)));
        cash.post();
        QApplication::processEvents();
        editMs.push_back(msSince(timer));
    }
    tr.commitRetaining();

    // The same rows walked in a dataset no grid shows, then in the grid's own.
    Dataset alone(&tr);
    alone.setSelectSql(selectAll);
    alone.setUpdateTable(QStringLiteral("KASA"));
    alone.open();
    std::vector<double> bareMs, gridMs;
    qint64 bareTotal = 0, gridTotal = 0;
    for (int i = 0; i < 5; ++i) {
        bareMs.push_back(walk(alone, &bareTotal));
        gridMs.push_back(walk(cash, &gridTotal));
    }
    if (bareTotal != gridTotal)
        qFatal("the walks read different totals");

    std::printf("filtered rows: %d, footer sum: %s\n", filtered, qPrintable(grid.footerText(QStringLiteral("ISLEMTUTARI"))));
    const double bare = median(bareMs), shown = median(gridMs);
    std::printf("walk without a grid %.1f ms, with the grid %.1f ms (%.2fx)\n", bare, shown, shown / bare);
    std::printf("grid: open %.0f ms, filter %.0f ms, append+post %.1f ms, edit %.1f ms, walk with grid %.1f ms (%.2fx), %d rows\n",
                openMs, filterMs, median(appendMs), median(editMs), shown, shown / bare, grid.rowCount());
    return 0;
}
