/*
 * Qt Test cases for DataGrid on GridFixture's cash model: the filter row, exact footer sums,
 * grouping, following the dataset's current row, column state kept in Settings, check, value-map,
 * icon and look-up columns, editor lengths, Turkish sorting, row height and batched updates.
 * declareCashColumns gives each grid the cash screen's six columns, and shownColumn reads back one
 * field's displayed text for the rows left after filtering, in shown order, so value maps, dates
 * and look-ups are compared as the user sees them. Every slot builds its own fixture and grid.
 */
#include "TestMain.h"
#include "GridFixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExactSum.h"
#include "platform/ui/GridHeader.h"
#include "platform/ui/Settings.h"

#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

namespace {

// The cash-book grid as the cash screen declares it.
void declareCashColumns(DataGrid &grid)
{
    // The value map shows the stored 1 and 2 as texts; 60 is the column width.
    grid.addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"), 60)
        .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
    grid.addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
    // Date columns show their values in day.month.year form, as the filter and note checks read
    // them.
    grid.addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    grid.addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 90).money();
    grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
    grid.addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı"), 150);
}

// The field name is turned into a grid column first, and filteredRows gives rows in their shown
// order, so sorting and filtering both show in the result.
QStringList shownColumn(const DataGrid &grid, const QString &field)
{
    QStringList texts;
    const int column = grid.gridModel()->columnOf(field);
    for (int row : grid.gridModel()->filteredRows())
        texts << grid.gridModel()->displayText(row, column);
    return texts;
}

} // namespace

class DataGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filterRowNarrowsRows_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("documents");
        QTest::newRow("dotted capital İ matches i") << "OGRENCIADI" << "ismail" << QStringList{"B1", "B2"};
        QTest::newRow("lower i matches dotted capital İ") << "OGRENCIADI" << "İSMAİL" << QStringList{"B1", "B2"};
        QTest::newRow("dotless I matches ı") << "OGRENCIADI" << "ışı" << QStringList{"B3", "B4"};
        // ı and i are different letters, so this text matches none of the names.
        QTest::newRow("ı is not i") << "OGRENCIADI" << "isil" << QStringList{};
        // The typed text is matched against the shown value-map text, so it finds the two rows
        // whose type maps to that word.
        QTest::newRow("value map text") << "ISLEMTURU" << "gid" << QStringList{"B4", "B5"};
        // Amounts are stored in cents: 123450 shows as "1.234,50", and only that row is equal to
        // it.
        QTest::newRow("money equality, Turkish input") << "ISLEMTUTARI" << "1.234,50" << QStringList{"B2"};
        // Plain "10" means 10,00, equal to the 1000-cent rows B1 and B5; B3 at 50,00 is left out,
        // so money is compared by value, not as text.
        QTest::newRow("money equality, plain input") << "ISLEMTUTARI" << "10" << QStringList{"B1", "B5"};
        QTest::newRow("date equality") << "ISLEMTARIHI" << "05.03.2024" << QStringList{"B1", "B3"};
        // Part of a date is matched as text inside the shown date, here picking the three rows
        // dated a day later.
        QTest::newRow("partial date as text") << "ISLEMTARIHI" << "06.03" << QStringList{"B2", "B4", "B5"};
    }

    void filterRowNarrowsRows()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, documents);
        GridFixture f;
        const QDate day(2024, 3, 5);
        // Each CashRow gives type, payment method, date, amount in cents, student name, document
        // number and student id.
        f.addCash({{1, "Nakit", day, 1000, "İSMAİL YILMAZ", "B1", {}},
                   {1, "Nakit", day.addDays(1), 123450, "ismail kaya", "B2", {}},
                   {1, "Havale", day, 5000, "IŞIL DEMİR", "B3", {}},
                   {2, "Nakit", day.addDays(1), 700, "Ayşe Işık", "B4", {}},
                   {2, "Havale", day.addDays(1), 1000, "Ali Can", "B5", {}}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.setFilterRowVisible(true);
        grid.addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
        grid.show();

        // Typed into the filter row's editor, as the user does.
        auto *editor = qobject_cast<QLineEdit *>(grid.header()->filterEditor(grid.gridModel()->columnOf(field)));
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        editor->setText(typed);
        // Setting the text alone does not narrow the rows yet.
        QCOMPARE(grid.rowCount(), 5);  // the filter waits for a pause in typing, or Enter
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(shownColumn(grid, QStringLiteral("BELGENO")), documents);
        QCOMPARE(grid.rowCount(), documents.size());
        // The expected total is summed with ExactSum straight from the fixture's rows of the
        // expected documents, so the footer's sum over the filtered rows is checked against an
        // independent figure, compared in cents.
        ExactSum expected;
        for (int row = 0; row < f.cash.rowCount(); ++row)
            if (documents.contains(f.cash.value(row, f.cash.fieldIndex(QStringLiteral("BELGENO"))).toString()))
                expected.add(f.cash.value(row, f.cash.fieldIndex(QStringLiteral("ISLEMTUTARI"))));
        QCOMPARE(grid.summaryValue(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum).cents(), expected.total().cents());

        editor->clear();
        // QTRY_COMPARE because clearing the editor takes effect only after the typing pause.
        QTRY_COMPARE(grid.rowCount(), 5);
    }

    void footerSumsAreExactOverManyRows()
    {
        GridFixture f;
        QList<CashRow> rows;
        for (int i = 0; i < 10000; ++i)
            rows.append({1, i % 2 ? "Nakit" : "Havale", QDate(2024, 1, 1), 10, "Öğrenci", QString::number(i), {}});
        f.addCash(rows);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.addSummary(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum, QStringLiteral(",0.00;-,0.00"));
        grid.addSummary(QStringLiteral("BELGENO"), SummaryKind::Count, QStringLiteral("Sayısı : 0."));

        QCOMPARE(grid.summaryValue(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum), Decimal::fromCents(100000));
        // 10000 rows of 10 cents make 100000 cents, shown with the footer format as "1.000,00".
        QCOMPARE(grid.footerText(QStringLiteral("ISLEMTUTARI")), QStringLiteral("1.000,00"));
        QCOMPARE(grid.footerText(QStringLiteral("BELGENO")), QStringLiteral("Sayısı : 10000"));

        // setFilterText applies at once and ignores case, so lower-case text matches Nakit,
        // leaving 5000 rows and 50000 cents.
        grid.setFilterText(QStringLiteral("ISLEMSEKLI"), QStringLiteral("nakit"));
        QCOMPARE(grid.summaryValue(QStringLiteral("ISLEMTUTARI"), SummaryKind::Sum), Decimal::fromCents(50000));
        QCOMPARE(grid.footerText(QStringLiteral("ISLEMTUTARI")), QStringLiteral("500,00"));
        QCOMPARE(grid.footerText(QStringLiteral("BELGENO")), QStringLiteral("Sayısı : 5000"));
    }

    void groupingKeepsEveryRowReachable()
    {
        GridFixture f;
        QList<CashRow> rows;
        const QStringList methods{"Nakit", "Havale", "Kredi Kartı"};
        for (int i = 0; i < 30; ++i)
            rows.append({1 + i % 2, methods[i % 3], QDate(2024, 1, 1 + i % 5), 100 + i, "Öğrenci", QString::number(i), {}});
        f.addCash(rows);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.groupBy({QStringLiteral("ISLEMSEKLI"), QStringLiteral("ISLEMTURU")});
        GridModel *model = grid.gridModel();

        // Grouped by method first, the top level holds one row per method.
        QCOMPARE(model->rowCount(), 3);
        QSet<int> reached;
        for (int g = 0; g < model->rowCount(); ++g) {
            const QModelIndex group = model->index(g, 0);
            QVERIFY(model->isGroupRow(group));
            for (int s = 0; s < model->rowCount(group); ++s) {
                const QModelIndex sub = model->index(s, 0, group);
                QVERIFY(model->isGroupRow(sub));
                QCOMPARE(model->parent(sub), group);
                for (int r = 0; r < model->rowCount(sub); ++r) {
                    const QModelIndex leaf = model->index(r, 0, sub);
                    QCOMPARE(model->parent(leaf), sub);
                    reached.insert(model->sourceRow(leaf));
                    // Each leaf maps to a source row and back to the same index, so every one of
                    // the 30 rows is reachable in both directions.
                    QCOMPARE(model->indexOfSourceRow(model->sourceRow(leaf)), leaf);
                }
            }
        }
        QCOMPARE(reached.size(), 30);
        // The first group is Havale although the first row added was Nakit, so groups follow their
        // shown value; the caption joins column caption, value and row count.
        QCOMPARE(model->data(model->index(0, 0)).toString(), QStringLiteral("İşlem Şekli: Havale (10)"));

        // The current dataset row is shown (its group opened) once the dataset moved.
        grid.show();
        f.cash.setCurrentRow(17);
        QCOMPARE(grid.currentSourceRow(), 17);
        // QTRY_VERIFY because the grid opens the group holding the current row after the dataset
        // moves, not within the same call.
        QTRY_VERIFY(grid.view()->isExpanded(model->indexOfSourceRow(17).parent()));
    }

    void gridAndDatasetFollowEachOther()
    {
        GridFixture f;
        QList<CashRow> rows;
        for (int i = 0; i < 8; ++i)
            rows.append({1, "Nakit", QDate(2024, 1, 1), 100, QStringLiteral("Öğrenci %1").arg(i), QString::number(i), {}});
        f.addCash(rows);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.show();

        f.cash.setCurrentRow(5);
        QCOMPARE(grid.currentSourceRow(), 5);
        // Picking a cell in the view moves the dataset's current row to that cell's source row.
        grid.view()->setCurrentIndex(grid.gridModel()->indexOfSourceRow(2, 1));
        QCOMPARE(f.cash.currentRow(), 2);
        QCOMPARE(f.cash.value(QStringLiteral("BELGENO")).toString(), QStringLiteral("2"));

        // A double click names the source row, also under a filter that moved it up.
        grid.setFilterText(QStringLiteral("OGRENCIADI"), QStringLiteral("öğrenci 6"));
        QSignalSpy doubleClicked(&grid, &DataGrid::doubleClicked);
        // After the filter one row is left, at shown row 0, though it is source row 6.
        const QRect cell = grid.view()->visualRect(grid.gridModel()->index(0, 0));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());  // a double click ends a press
        QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(doubleClicked.count(), 1);
        // The signal's argument is the source row, 6, not the shown row 0.
        QCOMPARE(doubleClicked.first().first().toInt(), 6);
    }

    void hiddenColumnsComeBackAsLeft()
    {
        QTemporaryDir folder;
        Settings::setFolder(folder.path());
        GridFixture f;
        f.cash.open();
        // BELGENO is hidden by the declaration; the store is set after the columns exist, and what
        // was saved under that name is laid over these defaults.
        const auto makeGrid = [&](const QString &store) {
            auto grid = std::make_unique<DataGrid>();
            grid->setModel(&f.cashModel);
            grid->addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
            grid->addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No")).hidden();
            grid->addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
            grid->setSettingsStore(store);
            return grid;
        };
        {
            auto first = makeGrid(QStringLiteral("kres\\gridtest"));
            QVERIFY(!first->isColumnVisible(QStringLiteral("BELGENO")));
            first->setColumnVisible(QStringLiteral("BELGENO"), true);
            first->setColumnVisible(QStringLiteral("ACIKLAMA"), false);
            // moveSection moves logical section 1, BELGENO, to the front; resizeSection then sets
            // logical section 0, ISLEMSEKLI, to 233 pixels.
            first->header()->moveSection(1, 0);  // dragged to the front
            first->header()->resizeSection(0, 233);
        }
        auto again = makeGrid(QStringLiteral("kres\\gridtest"));
        QVERIFY(again->isColumnVisible(QStringLiteral("BELGENO")));
        QVERIFY(!again->isColumnVisible(QStringLiteral("ACIKLAMA")));
        QVERIFY(again->isColumnVisible(QStringLiteral("ISLEMSEKLI")));
        // Visible logical columns in visual order: BELGENO then ISLEMSEKLI, with ACIKLAMA hidden.
        QCOMPARE(again->visibleColumnsInOrder(), (QList<int>{1, 0}));
        QCOMPARE(again->header()->sectionSize(0), 233);

        // A grid on another store name starts from the declared state again.
        auto other = makeGrid(QStringLiteral("baskaekran"));
        QVERIFY(!other->isColumnVisible(QStringLiteral("BELGENO")));
        QVERIFY(other->isColumnVisible(QStringLiteral("ACIKLAMA")));
        // Resets the folder, since the temporary one is removed when the slot returns.
        Settings::setFolder(QString());
    }

    void checkAndValueMapColumnsOverNotes()
    {
        GridFixture f;
        // The three notes hold IPTAL 1, 0 and null and type K, A and null, to cover ticked,
        // unticked and empty.
        f.exec(QStringLiteral("insert into SENETLER (VADETARIHI, VADEMIKTARI, IPTAL, FATURALAMATURU) "
                              "values ('2024-01-10', 100, 1, 'K')"));
        f.exec(QStringLiteral("insert into SENETLER (VADETARIHI, VADEMIKTARI, IPTAL, FATURALAMATURU) "
                              "values ('2024-02-10', 100, 0, 'A')"));
        f.exec(QStringLiteral("insert into SENETLER (VADETARIHI, VADEMIKTARI, IPTAL, FATURALAMATURU) "
                              "values ('2024-03-10', 100, null, null)"));
        Dataset notes(&f.tr);
        notes.setSelectSql(QStringLiteral("select * from SENETLER order by VADETARIHI"));
        notes.setUpdateTable(QStringLiteral("SENETLER"));
        notes.open();
        DatasetModel model(&notes);
        DataGrid grid;
        grid.setModel(&model);
        grid.addColumn(QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi"), 80, ColumnKind::Date);
        grid.addColumn(QStringLiteral("IPTAL"), QStringLiteral("İptal"), 40, ColumnKind::Check);
        grid.addColumn(QStringLiteral("FATURALAMATURU"), QStringLiteral("Fat.Türü"))
            .valueMap({{QStringLiteral("K"), QStringLiteral("Kapalı")}, {QStringLiteral("A"), QStringLiteral("Açık")}});
        QPixmap red(8, 8);
        red.fill(Qt::red);
        // A second column on the same IPTAL field shows an icon only for the value 1, so only the
        // first note gets the red icon.
        grid.addColumn(QStringLiteral("IPTAL"), QStringLiteral("Durumu"), 30).icons({{1, QIcon(red)}});
        GridModel *shown = grid.gridModel();

        // A null IPTAL shows as unticked, and a null type shows empty text.
        const QList<Qt::CheckState> ticks{Qt::Checked, Qt::Unchecked, Qt::Unchecked};
        const QStringList kinds{"Kapalı", "Açık", ""};
        const QStringList dates{"10.01.2024", "10.02.2024", "10.03.2024"};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(shown->index(row, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), ticks[row]);
            QCOMPARE(shown->index(row, 2).data().toString(), kinds[row]);
            QCOMPARE(shown->index(row, 0).data().toString(), dates[row]);
            QCOMPARE(shown->index(row, 3).data(Qt::DecorationRole).value<QIcon>().isNull(), row != 0);
        }
        QVERIFY(!(shown->flags(shown->index(0, 1)) & Qt::ItemIsUserCheckable));  // read-only by default

        // The check box under the caption filters ticked or unticked rows (empty counts as unticked).
        shown->setCheckFilter(1, Qt::Unchecked);
        QCOMPARE(shownColumn(grid, QStringLiteral("VADETARIHI")), (QStringList{"10.02.2024", "10.03.2024"}));
        shown->setCheckFilter(1, Qt::Checked);
        QCOMPARE(shownColumn(grid, QStringLiteral("VADETARIHI")), QStringList{"10.01.2024"});
        // PartiallyChecked lets all rows through again, which the edit of row 2 below needs.
        shown->setCheckFilter(1, Qt::PartiallyChecked);

        // Edited in place: ticking the empty flag writes 1 into the dataset's row.
        grid.setReadOnly(false);
        // Only after setReadOnly(false) can the check cell be ticked.
        QVERIFY(shown->flags(shown->index(2, 1)) & Qt::ItemIsUserCheckable);
        QVERIFY(shown->setData(shown->index(2, 1), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(notes.value(2, notes.fieldIndex(QStringLiteral("IPTAL"))).toInt(), 1);
        QCOMPARE(shown->index(2, 1).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    }

    // A grid cell takes no more characters than its column holds, as the form editors.
    void cellEditorsStopAtTheColumnLength()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "", "B1", QVariant()}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
        // A column with choices is edited in a combo box, whose line edit carries the limit.
        grid.addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("Şekli")).choices({"Nakit", "Kredi Kartı"});
        grid.setReadOnly(false);
        for (const char *field : {"BELGENO", "ISLEMSEKLI"}) {
            const int column = grid.gridModel()->columnOf(QString::fromLatin1(field));
            const QModelIndex cell = grid.view()->model()->index(0, column);
            // The editor is made straight from the view's delegate; the unique_ptr deletes it when
            // the iteration ends.
            std::unique_ptr<QWidget> editor(grid.view()->itemDelegate()->createEditor(grid.view()->viewport(), {}, cell));
            auto *line = qobject_cast<QLineEdit *>(editor.get());
            // For a combo box the limit is on its line edit.
            if (auto *combo = qobject_cast<QComboBox *>(editor.get()))
                line = combo->lineEdit();
            QVERIFY2(line, field);
            // The editor takes exactly as many characters as the dataset field is long.
            QCOMPARE(line->maxLength(), f.cash.field(f.cash.fieldIndex(QString::fromLatin1(field))).length);
            // Below 1000 shows a real column limit, not QLineEdit's much larger default.
            QVERIFY(line->maxLength() < 1000);
        }
    }

    void lookupShowsTheNameOfAnId()
    {
        GridFixture f;
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (501, 'Zeynep', 'Kaya')"));
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (502, 'Emre', 'Şahin')"));
        // Ids 502 and 501 name existing students; 999 matches none, so its cell shows empty text.
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "", "B1", 502},
                   {1, "Nakit", QDate(2024, 1, 1), 100, "", "B2", 501},
                   {1, "Nakit", QDate(2024, 1, 1), 100, "", "B3", 999}});
        Dataset students(&f.tr);
        students.setSelectSql(QStringLiteral("select ID, ADI from OGRENCI order by ID"));
        students.setUpdateTable(QStringLiteral("OGRENCI"));
        students.open();
        DatasetModel studentModel(&students);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
        grid.addColumn(QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci")).lookup(&studentModel, QStringLiteral("ID"), QStringLiteral("ADI"));
        QCOMPARE(shownColumn(grid, QStringLiteral("OGRENCIID")), (QStringList{"Emre", "Zeynep", ""}));

        // A name changed in the looked-up dataset shows at once.
        students.locateKey(501);
        students.setValue(QStringLiteral("ADI"), QStringLiteral("Zehra"));
        students.post();
        QCOMPARE(shownColumn(grid, QStringLiteral("OGRENCIID")), (QStringList{"Emre", "Zehra", ""}));

        // The filter matches the shown name, not the stored id, so only the B2 row is left.
        grid.setFilterText(QStringLiteral("OGRENCIID"), QStringLiteral("zeh"));
        QCOMPARE(shownColumn(grid, QStringLiteral("BELGENO")), QStringList{"B2"});
    }

    // Sorting compares what the user sees: Turkish alphabetical order for names,
    // and the shown text of look-up and value-map columns, not their hidden keys.
    void sortingFollowsTheShownTurkishText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Turkish letters") << "OGRENCIADI" << int(Qt::AscendingOrder)
                                         << QStringList{"Cem", "Çetin", "Irmak", "ışık", "İlker", "Oya", "Ömer",
                                                        "Sevgi", "Şule", "Zeynep"};
        // Ids 601 to 604 hold names in reverse alphabetical order, so sorting by the shown name
        // reverses key order, and the row with no student sorts first as empty text.
        QTest::newRow("look-up by name") << "OGRENCIID" << int(Qt::AscendingOrder)
                                         << QStringList{"", "Ali", "Cem", "Çağla", "Zeynep"};
        QTest::newRow("look-up descending") << "OGRENCIID" << int(Qt::DescendingOrder)
                                            << QStringList{"Zeynep", "Çağla", "Cem", "Ali", ""};
        // The map is reversed here, 1 shown as Gider and 2 as Gelir; of the five rows, types 1, 2,
        // 1, 2, 1 give two Gelir and three Gider.
        QTest::newRow("value map by text") << "ISLEMTURU" << int(Qt::AscendingOrder)
                                           << QStringList{"Gelir", "Gelir", "Gider", "Gider", "Gider"};
    }

    void sortingFollowsTheShownTurkishText()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QStringList, shown);
        GridFixture f;
        // Keys in the opposite order of the names, as teachers entered over the years.
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (601, 'Zeynep', 'Kaya')"));
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (602, 'Çağla', 'Ak')"));
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (603, 'Cem', 'Ak')"));
        f.exec(QStringLiteral("insert into OGRENCI (ID, ADI, SOYADI) values (604, 'Ali', 'Ak')"));
        const QStringList names{"Zeynep", "Şule", "Sevgi", "Ömer", "Oya", "İlker", "ışık", "Irmak", "Çetin", "Cem"};
        // value(i) past the fifth element gives an invalid QVariant, so the later name rows carry
        // no student.
        const QList<QVariant> students{601, 602, 603, 604, 999};
        QList<CashRow> rows;
        // The name column sorts all ten rows; the other cases keep only the first five rows, one
        // per student id.
        for (int i = 0; i < names.size(); ++i)
            if (field == QLatin1String("OGRENCIADI") || i < students.size())
                rows.append({i % 2 + 1, "Nakit", QDate(2024, 1, 1), 100, names[i], QStringLiteral("B%1").arg(i),
                             students.value(i)});
        f.addCash(rows);
        Dataset lookup(&f.tr);
        lookup.setSelectSql(QStringLiteral("select ID, ADI from OGRENCI order by ID"));
        lookup.open();
        DatasetModel lookupModel(&lookup);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        grid.addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"))
            .valueMap({{1, QStringLiteral("Gider")}, {2, QStringLiteral("Gelir")}});
        grid.addColumn(QStringLiteral("OGRENCIADI"), QStringLiteral("Öğrenci Adı"));
        grid.addColumn(QStringLiteral("OGRENCIID"), QStringLiteral("Öğrenci"))
            .lookup(&lookupModel, QStringLiteral("ID"), QStringLiteral("ADI"));
        // Sorted on the grid model directly, by the grid column of the field under test.
        grid.gridModel()->sort(grid.gridModel()->columnOf(field), Qt::SortOrder(order));
        QCOMPARE(shownColumn(grid, field), shown);

        // A row that changes later takes its place by the same order.
        if (field == QLatin1String("OGRENCIID")) {
            f.cash.first();
            // Walks the dataset to the row whose student id has no match.
            while (f.cash.value(QStringLiteral("OGRENCIID")).toInt() != 999)
                f.cash.next();
            f.cash.edit();
            // The row gets id 602, which shows as Çağla.
            f.cash.setValue(QStringLiteral("OGRENCIID"), 602);
            f.cash.post();
            QStringList moved = shown;
            moved.removeOne(QString());
            // Expected order: ascending becomes Ali, Cem, Çağla, Çağla, Zeynep, with the empty
            // entry gone and a second Çağla next to the first, and the same holds descending.
            moved.insert(moved.indexOf(QStringLiteral("Çağla")), QStringLiteral("Çağla"));
            QCOMPARE(shownColumn(grid, field), moved);
        }
    }

    void rowsLeaveRoomForTurkishCapitalsAndTheEditor()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "ÖZGÜR İŞÇİ", "B1", {}}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.resize(600, 200);
        grid.show();
        // Waiting for the exposed window makes visualRect report the laid-out row height.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int rowHeight = grid.view()->visualRect(grid.view()->model()->index(0, 0)).height();
        const QFontMetrics metrics(grid.view()->font());
        // The tight outline of the capitals with their dots, plus a margin on both sides.
        QVERIFY2(rowHeight >= metrics.tightBoundingRect(QStringLiteral("ÖÜİŞÇĞ")).height() + 4,
                 qPrintable(QString::number(rowHeight)));
        // A cell opened for typing is not clipped by its row.
        QLineEdit editor;
        editor.setFont(grid.view()->font());
        // A QLineEdit with the view's font must fit in the row, so an editor opened in a cell is
        // not clipped.
        QVERIFY2(rowHeight >= editor.minimumSizeHint().height(), qPrintable(QString::number(rowHeight)));
    }

    void bulkUpdatesApplyOnceAtTheEnd()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "A", "B1", {}}, {1, "Havale", QDate(2024, 1, 1), 100, "B", "B2", {}}});
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareCashColumns(grid);
        grid.addSummary(QStringLiteral("BELGENO"), SummaryKind::Count, QStringLiteral("0"));
        QSignalSpy rebuilt(grid.gridModel(), &GridModel::rowsRebuilt);
        // Between beginUpdate and endUpdate the filter and grouping are only recorded: no rebuild
        // happens and the footer still counts both rows.
        grid.beginUpdate();
        grid.setFilterText(QStringLiteral("ISLEMSEKLI"), QStringLiteral("hav"));
        grid.groupBy({QStringLiteral("ISLEMTURU")});
        QCOMPARE(rebuilt.count(), 0);
        QCOMPARE(grid.footerText(QStringLiteral("BELGENO")), QStringLiteral("2"));
        grid.endUpdate();
        // endUpdate rebuilds once for both changes; the filter leaves the single Havale row and
        // the count footer follows.
        QCOMPARE(rebuilt.count(), 1);
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.footerText(QStringLiteral("BELGENO")), QStringLiteral("1"));
    }
};

KURS_REGISTER_TEST(DataGridTest)

#include "DataGridTest.moc"
