// One-row changes applied in place: after every append, edit, delete and
// cancel the grid shows what a grid built afresh shows, rows and footers alike,
// without rebuilding. Also the tool tips of cut texts and captions.
#include "TestMain.h"
#include "GridFixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/GridHeader.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

namespace {

// Gives a grid three columns and three footers: sum and average on the amount, and a count on the
// document number. The live grid and each reference grid go through the same calls, so their
// footers can be compared.
void declare(DataGrid &grid)
{
    grid.addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
    grid.addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 90).money();
    grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
    grid.addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
    grid.addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Average, QStringLiteral(",0.00"));
    grid.addSummary(QStringLiteral("BELGENO"), SummaryKind::Count, QStringLiteral("0"));
}

// Holds what a grid displays: the source rows in shown order after filtering and sorting, and the
// footer texts of the amount and document columns. The defaulted == compares all three members.
struct Shown {
    std::vector<int> rows;
    QString amountFooter;
    QString countFooter;
    bool operator==(const Shown &) const = default;
};

Shown shownBy(const DataGrid &grid)
{
    return {grid.gridModel()->filteredRows(), grid.footerText(QStringLiteral("ISLEMTUTARI")),
            grid.footerText(QStringLiteral("BELGENO"))};
}

// Builds the failure text. Rows 3, 0 and 1 come out as "3,0,1 | " followed by the amount footer, "
// | " and the count footer.
QString describe(const Shown &shown)
{
    QStringList rows;
    for (int row : shown.rows)
        rows << QString::number(row);
    return rows.join(u',') + QStringLiteral(" | ") + shown.amountFooter + QStringLiteral(" | ") + shown.countFooter;
}

} // namespace

class GridRowChangesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // sortOrder -1 means the grid is never sorted. The filter is typed in lower case, while the
    // stored method is "Nakit". The grouped row sorts ascending and groups by method.
    void oneRowChangesMatchAFreshGrid_data()
    {
        QTest::addColumn<int>("sortOrder");  // -1 unsorted
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("plain") << -1 << "" << false;
        QTest::newRow("sorted by amount") << int(Qt::AscendingOrder) << "" << false;
        QTest::newRow("sorted descending, filtered") << int(Qt::DescendingOrder) << "nakit" << false;
        QTest::newRow("filtered") << -1 << "nakit" << false;
        QTest::newRow("grouped") << int(Qt::AscendingOrder) << "" << true;
    }

    // Seeds twelve rows, then runs forty random one-row changes. After each change, what the live
    // grid shows must equal what a grid arranged from scratch over the same dataset shows.
    void oneRowChangesMatchAFreshGrid()
    {
        QFETCH(int, sortOrder);
        QFETCH(QString, filter);
        QFETCH(bool, grouped);
        GridFixture f;
        QList<CashRow> start;
        // Rows 0, 3, 6 and 9 are "Havale" because i % 3 is zero for them; the rest are "Nakit".
        // The amount for i=1 is 37 % 11 = 4, giving 400 cents, and for i=2 it is 74 % 11 = 8,
        // giving 800. BELGENO is the index as text.
        for (int i = 0; i < 12; ++i)
            start.append({1, i % 3 ? "Nakit" : "Havale", QDate(2024, 1, 1), (i * 37) % 11 * 100, "", QString::number(i), {}});
        f.addCash(start);

        // Sets up both grids in the same order (model, columns, sort, filter, group). Any
        // difference between them can then only come from how the live grid applies changes.
        const auto arrange = [&](DataGrid &grid) {
            grid.setModel(&f.cashModel);
            declare(grid);
            if (sortOrder >= 0)
                grid.gridModel()->sort(grid.gridModel()->columnOf(QStringLiteral("ISLEMTUTARI")), Qt::SortOrder(sortOrder));
            grid.setFilterText(QStringLiteral("ISLEMSEKLI"), filter);
            if (grouped)
                grid.groupBy({QStringLiteral("ISLEMSEKLI")});
        };
        DataGrid grid;
        arrange(grid);
        grid.show();
        // Checks the proxy model's signals and indexes for consistency during every change and
        // reports breaches as QtTest failures.
        QAbstractItemModelTester tester(grid.gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counts full rebuilds of the model. Ungrouped runs must finish with none, so every change
        // has to be applied in place.
        QSignalSpy rebuilt(grid.gridModel(), &GridModel::rowsRebuilt);

        // The fixed seed makes the sequence of steps the same on every run.
        QRandomGenerator random(7);
        // Only six amounts, 0 to 500 cents, so sorting by amount meets many ties.
        const auto amount = [&] { return QVariant::fromValue(Decimal::fromCents(qint64(random.bounded(6)) * 100)); };  // many equal keys
        const auto method = [&] { return random.bounded(2) ? QStringLiteral("Nakit") : QStringLiteral("Havale"); };
        for (int step = 0; step < 40; ++step) {
            // With fewer than three rows the step always appends, so deletes never empty the set.
            // Otherwise 0 appends, 1 edits, 2 deletes, and 3 appends then cancels.
            const int op = f.cash.rowCount() < 3 ? 0 : random.bounded(4);
            const int row = op == 0 ? 0 : int(random.bounded(quint32(f.cash.rowCount())));
            if (op == 0) {
                f.cash.append();
                // The new row must be in the grid before any value is typed into it. Grouped grids
                // are not held to this.
                QVERIFY(grid.gridModel()->indexOfSourceRow(f.cash.currentRow()).isValid() || grouped);
                f.cash.setValue(QStringLiteral("ISLEMTUTARI"), amount());
                f.cash.setValue(QStringLiteral("ISLEMSEKLI"), method());
                f.cash.setValue(QStringLiteral("BELGENO"), QStringLiteral("Y%1").arg(step));
                f.cash.post();
            } else if (op == 1) {
                f.cash.setCurrentRow(row);
                f.cash.setValue(QStringLiteral("ISLEMTUTARI"), amount());
                // The method changes only half the time, so some edits move just the sort key and
                // others can also change filter and group membership.
                if (random.bounded(2))
                    f.cash.setValue(QStringLiteral("ISLEMSEKLI"), method());
                f.cash.post();
            } else if (op == 2) {
                f.cash.setCurrentRow(row);
                f.cash.remove();
            } else {
                f.cash.append();
                f.cash.setValue(QStringLiteral("ISLEMTUTARI"), amount());
                // The cancelled row must vanish, leaving the grid as it was before the append.
                f.cash.cancel();
            }
            // The reference grid is built after the change, so it reflects the dataset's current
            // state.
            DataGrid fresh;
            arrange(fresh);
            QVERIFY2(shownBy(grid) == shownBy(fresh),
                     qPrintable(QStringLiteral("step %1: %2\nfresh: %3").arg(step).arg(describe(shownBy(grid)), describe(shownBy(fresh)))));
            QCOMPARE(grid.footerText(QStringLiteral("ISLEMTUTARI")), fresh.footerText(QStringLiteral("ISLEMTUTARI")));
        }
        // Grouped grids may rebuild, so the rebuild count is checked only without grouping.
        if (!grouped)
            QCOMPARE(rebuilt.count(), 0);
    }

    // Uses two posted Nakit rows of 100 and 300 cents, sorted ascending by amount and filtered to
    // Nakit.
    void typingMovesNothingAndPostPlacesTheRow()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "", "B1", {}}, {1, "Nakit", QDate(2024, 1, 1), 300, "", "B3", {}}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declare(grid);
        grid.gridModel()->sort(grid.gridModel()->columnOf(QStringLiteral("ISLEMTUTARI")));
        grid.setFilterText(QStringLiteral("ISLEMSEKLI"), QStringLiteral("nakit"));

        // A new row shows at once, although its empty method does not pass the filter.
        f.cash.append();
        const int added = f.cash.currentRow();
        // The appended row is listed first, ahead of the sorted rows, even though its empty method
        // fails the filter.
        QCOMPARE(grid.gridModel()->filteredRows(), (std::vector<int>{added, 0, 1}));
        f.cash.setValue(QStringLiteral("ISLEMTUTARI"), QVariant::fromValue(Decimal::fromCents(200)));
        f.cash.setValue(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Nakit"));
        QCOMPARE(grid.gridModel()->filteredRows(), (std::vector<int>{added, 0, 1}));  // typing moves nothing
        // The sum already counts the unposted value: 100 + 300 + 200 = 600 cents.
        QCOMPARE(grid.summaryValue(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum), Decimal::fromCents(600));
        f.cash.post();
        // After the post, the 200-cent row takes its sorted place between the 100 and 300 rows.
        QCOMPARE(grid.gridModel()->filteredRows(), (std::vector<int>{0, added, 1}));

        // A posted change that no longer passes the filter leaves the grid and its sum.
        f.cash.setValue(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Havale"));
        f.cash.post();
        QCOMPARE(grid.gridModel()->filteredRows(), (std::vector<int>{0, 1}));
        // Only the 100 and 300 rows remain: the sum is 400 cents, shown as "4,00", and the average
        // is 200, shown as "2,00", one per line.
        QCOMPARE(grid.footerText(QStringLiteral("ISLEMTUTARI")), QStringLiteral("4,00\n2,00"));  // sum, average
        QCOMPARE(grid.footerText(QStringLiteral("BELGENO")), QStringLiteral("2"));
    }

    // Columns are 120, 60 and 40 wide. The long student name is cut in its 60-wide cell, while
    // "B1" fits in 120.
    void cutTextsShowInToolTips()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, QStringLiteral("Zeynep Nur Karadağlıoğulları Yıldırımtürk"), "B1", {}}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge"), 120);
        grid.addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci"), 60);
        grid.addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Anne Doğum Tarihi"), 40, ColumnKind::Date);
        grid.resize(600, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));

        // A column is never narrower than its caption; the user may still narrow it.
        const int dateColumn = grid.gridModel()->columnOf(QStringLiteral("ISLEMTARIHI"));
        QVERIFY(grid.header()->sectionSize(dateColumn) >= grid.header()->captionWidth(dateColumn));
        // Narrowing to 30 cuts the caption, so hovering it should then show the caption as a tool
        // tip.
        grid.header()->resizeSection(dateColumn, 30);

        // Hides any tip and waits until it is gone, then sends a tool-tip help event at pos.
        // Returns the shown text, or an empty string when no tip appears. A marker text makes the
        // comparison fail readably if an earlier tip never closes.
        const auto toolTipAt = [](QWidget *viewport, QPoint pos) {
            QToolTip::hideText();
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
                return QStringLiteral("(an earlier tool tip stayed)");
            QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
            QCoreApplication::sendEvent(viewport, &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QWidget *cells = grid.view()->viewport();
        const auto cellAt = [&](const QString &field) {
            return grid.view()->visualRect(grid.gridModel()->index(0, grid.gridModel()->columnOf(field))).center();
        };
        QCOMPARE(toolTipAt(cells, cellAt(QStringLiteral("OGRENCIADI"))),
                 QStringLiteral("Zeynep Nur Karadağlıoğulları Yıldırımtürk"));
        QCOMPARE(toolTipAt(cells, cellAt(QStringLiteral("BELGENO"))), QString());  // it fits

        QWidget *captions = grid.header()->viewport();
        const int left = grid.header()->sectionViewportPosition(dateColumn);
        QCOMPARE(toolTipAt(captions, QPoint(left + 10, captions->height() / 2)), QStringLiteral("Anne Doğum Tarihi"));
        const int belge = grid.header()->sectionViewportPosition(grid.gridModel()->columnOf(QStringLiteral("BELGENO")));
        // "Belge" fits its 120-wide caption, so no tool tip is expected.
        QCOMPARE(toolTipAt(captions, QPoint(belge + 10, captions->height() / 2)), QString());
    }
};

KURS_REGISTER_TEST(GridRowChangesTest)

#include "GridRowChangesTest.moc"
