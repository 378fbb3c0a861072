/*
 * Exercises GridExport and the sheet writer end to end: grids and pivot tables are written to
 * xlsx, txt, html or xml, and the files are then read back and inspected. FileNameAnswer replaces
 * the save dialog for as long as it lives, so a test decides the path and filter and can see what
 * the dialog was offered. Each grid test fills a GridFixture with fillCash, sets the model, and
 * calls declareColumns to get the same five visible columns plus one hidden column. The file
 * helpers return empty strings when reading fails, which makes the following checks fail instead
 * of crash.
 */
#include "TestMain.h"
#include "GridFixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExportTable.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/MessageRecorder.h"
#include "platform/ui/PivotTable.h"
#include "platform/ui/Progress.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/sheet/ZipEntry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString zippedPart(const QString &xlsxPath, const QString &part)
{
    // The zip entry comes back as bytes and is decoded as UTF-8 so that Turkish text compares as
    // QString.
    return QString::fromUtf8(readZipEntry(xlsxPath, part));
}

QString firstSheetXml(const QString &xlsxPath)
{
    return zippedPart(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml"));
}

int countMatches(const QString &text, const QString &pattern)
{
    // Each regex match is counted once. For example, "<row " counts every row element of a sheet.
    return int(text.count(QRegularExpression(pattern)));
}

// Replaces the save dialog while it lives: answers with a path and a chosen filter.
class FileNameAnswer {
public:
    // The provider in use is saved and then replaced with a lambda that records the dialog's
    // arguments. An empty answer path is how the tests simulate a cancelled dialog. An empty
    // chosenFilter means the filter the dialog was asked to preselect is returned. The lambda
    // captures this, so an instance must outlive every export made while it is installed.
    explicit FileNameAnswer(const QString &answer, const QString &chosenFilter = {})
        : m_previous(GridExport::fileNameProvider())
    {
        GridExport::fileNameProvider() = [this, answer, chosenFilter](QWidget *, const QString &suggestion,
                                                                      const QStringList &offered,
                                                                      const QString &selected) {
            asked = true;
            suggested = suggestion;
            filters = offered;
            askedFilter = selected;
            return GridExport::SaveChoice{answer, chosenFilter.isEmpty() ? selected : chosenFilter};
        };
    }
    // Restoring the saved provider lets scoped instances nest. A later instance saves an earlier
    // one's lambda and puts it back when it is destroyed.
    ~FileNameAnswer() { GridExport::fileNameProvider() = m_previous; }
    bool asked = false;
    QString suggested;
    QStringList filters;
    QString askedFilter;

private:
    GridExport::FileNameProvider m_previous;
};

// 30 cash rows in three payment methods, half of them income.
void fillCash(GridFixture &f)
{
    QList<CashRow> rows;
    const QStringList methods{"Nakit", "Havale", "Kredi Kartı"};
    for (int i = 0; i < 30; ++i)
        rows.append({1 + i % 2, methods[i % 3], QDate(2024, 1, 1 + i % 5), 100000 * (i + 1) + 5, "Öğrenci", QStringLiteral("B%1").arg(i), {}});
    f.addCash(rows);
}

void declareColumns(DataGrid &grid)
{
    // valueMap returns the column, which allows the call to be chained.
    grid.addColumn(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"), 60)
        .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
    grid.addColumn(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
    grid.addColumn(QStringLiteral("ISLEMTARIHI"), QStringLiteral("Tarih"), 80, ColumnKind::Date);
    // The money column is expected to be written as a number in sheets rather than as formatted
    // text.
    grid.addColumn(QStringLiteral("ISLEMTUTARI"), QStringLiteral("İşlem Tutarı"), 90).money();
    grid.addColumn(QStringLiteral("BELGENO"), QStringLiteral("Belge No"));
    // The hidden column must not appear in any export.
    grid.addColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")).hidden();
}

} // namespace

class GridExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Grouped, collapsed and filtered: every row passing the filter is written, no hidden column.
    void exportWritesEveryFilteredRowOfCollapsedGroups_data()
    {
        QTest::addColumn<int>("format");
        QTest::newRow("xls") << int(GridExport::Format::Xls);
        QTest::newRow("txt") << int(GridExport::Format::Txt);
        QTest::newRow("html") << int(GridExport::Format::Html);
        QTest::newRow("xml") << int(GridExport::Format::Xml);
    }

    void exportWritesEveryFilteredRowOfCollapsedGroups()
    {
        QFETCH(int, format);
        GridFixture f;
        fillCash(f);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareColumns(grid);
        grid.groupBy({QStringLiteral("ISLEMSEKLI")});
        // The lowercase filter "gelir" matches the mapped text Gelir, so filtering is expected to
        // work on display text and ignore case. It keeps the 15 even rows.
        grid.setFilterText(QStringLiteral("ISLEMTURU"), QStringLiteral("gelir"));
        QTemporaryDir dir;
        // The file suffix comes from the format, so each data row writes a file with the matching
        // extension.
        const QString path = dir.filePath(QStringLiteral("liste.") + GridExport::defaultSuffix(GridExport::Format(format)));
        QString error;
        QVERIFY2(GridExport::writeGrid(grid, GridExport::Format(format), path, &error), qPrintable(error));

        switch (GridExport::Format(format)) {
        case GridExport::Format::Txt: {
            const QStringList lines = readFile(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QCOMPARE(lines.value(0), QStringLiteral("Türü|İşlem Şekli|Tarih|İşlem Tutarı|Belge No"));
            const QStringList data = lines.mid(1).filter(QLatin1String("|"));
            QCOMPARE(data.size(), 15);
            // The expected count is one header line, one caption line for each of the three method
            // groups, and 15 data lines. Groups are collapsed in the grid but are still written
            // out in full.
            QCOMPARE(lines.size(), 1 + 3 + 15);
            // Row i = 0 shows five fields with the hidden column left out.
            QVERIFY(data.contains(QStringLiteral("Gelir|Nakit|01.01.2024|1.000,05|B0")));
            // Havale income rows are i = 4, 10, 16, 22 and 28, so the group caption carries the
            // count 5.
            QVERIFY(lines.contains(QStringLiteral("İşlem Şekli: Havale (5)")));
            break;
        }
        case GridExport::Format::Xls: {
            const QString sheet = firstSheetXml(path);
            QVERIFY(!sheet.isEmpty());
            QCOMPARE(countMatches(sheet, QStringLiteral("<row ")), 1 + 3 + 15);
            // The money cell holds the raw number 1000.05 rather than formatted text.
            QVERIFY(sheet.contains(QStringLiteral("<v>1000.05</v>")));  // money stays a number
            QVERIFY(sheet.contains(QStringLiteral(">Gelir</t>")));
            break;
        }
        case GridExport::Format::Html: {
            const QString html = readFile(path);
            QCOMPARE(countMatches(html, QStringLiteral("<tr>")), 1 + 3 + 15);
            // One colspan for each group row, because the group caption spans the whole table
            // width.
            QCOMPARE(countMatches(html, QStringLiteral("colspan")), 3);
            QVERIFY(html.contains(QStringLiteral("<th>İşlem Tutarı</th>")));
            QVERIFY(!html.contains(QStringLiteral("Açıklama")));
            break;
        }
        case GridExport::Format::Xml: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QXmlStreamReader xml(&file);
            int rows = 0, groups = 0, cells = 0;
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                // Each comparison adds 1 when it is true, so each element type is counted in one
                // pass.
                rows += xml.name() == QLatin1String("row");
                groups += xml.name() == QLatin1String("group");
                cells += xml.name() == QLatin1String("cell");
            }
            QVERIFY(!xml.hasError());
            QCOMPARE(rows, 15);
            QCOMPARE(groups, 3);
            // Each of the 15 rows has one cell for each of the five visible columns.
            QCOMPARE(cells, 15 * 5);
            break;
        }
        }
    }

    void xlsxWriterCellsAndErrors()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kitap.xlsx"));
        {
            XlsxWriter xlsx(path);
            xlsx.addSheet(QStringLiteral("Kasa [2024]"));
            xlsx.writeText(0, 0, QStringLiteral("Tarih"), XlsxCellStyle{true, {}});
            xlsx.writeDate(1, 0, QDate(2024, 3, 5));
            // Column index 27 is AB (A to Z are 0 to 25, then AA and AB), and row index 1 is sheet
            // row 2.
            xlsx.writeNumber(1, 27, 1234.5, XlsxCellStyle{false, QStringLiteral("#,##0.00")});
            xlsx.setColumnWidth(0, 12);
            QVERIFY(xlsx.close());
        }
        const QString sheet = firstSheetXml(path);
        // Dates are stored as numeric serials with a date style. The test expects the date style
        // to get index 2 and the custom number format to get index 3.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"A2\" s=\"2\"><v>45356</v></c>")));  // 05.03.2024 as a date serial
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"AB2\" s=\"3\"><v>1234.5</v></c>")));
        const QString styles = zippedPart(path, QStringLiteral("xl/styles.xml"));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"dd.mm.yyyy\"")));
        QVERIFY(styles.contains(QStringLiteral("formatCode=\"#,##0.00\"")));
        // Square brackets are not allowed in Excel sheet names, so the writer is expected to
        // replace them with underscores.
        QVERIFY(zippedPart(path, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Kasa _2024_\"")));

        // The folder does not exist. The test expects writing a cell to be accepted and the
        // failure to surface at close with a non-empty error text.
        XlsxWriter unwritable(dir.filePath(QStringLiteral("yok/kitap.xlsx")));
        unwritable.writeText(0, 0, QStringLiteral("x"));
        QVERIFY(!unwritable.close());
        QVERIFY(!unwritable.errorString().isEmpty());
    }

    // Text from the database may hold markup characters, Turkish letters and stray
    // control characters (pasted notes); the sheet must stay well-formed XML.
    void xlsxTextStaysWellFormed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metin.xlsx"));
        const QString markup = QStringLiteral("<a href=\"x\">Ş&ğ</a> İıÖöÇçÜü");
        {
            XlsxWriter xlsx(path);
            xlsx.writeText(0, 0, markup);
            // \x01 and \x0b are not allowed in XML 1.0 and are expected to be dropped. Tab and
            // newline are kept.
            xlsx.writeText(1, 0, QStringLiteral("Satır\x01 sonu\x0b\tsekme\nyeni"));
            QVERIFY(xlsx.close());
        }
        QXmlStreamReader xml(firstSheetXml(path));
        QStringList texts;
        while (!xml.atEnd()) {
            // readElementText returns the unescaped text, so the markup string has to round-trip
            // exactly.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                texts << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The comparison relies on the writer storing each text inline in its t element in cell
        // order.
        QCOMPARE(texts, QStringList({markup, QStringLiteral("Satır sonu\tsekme\nyeni")}));
    }

    void cancelledDialogWritesNothing()
    {
        GridFixture f;
        fillCash(f);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareColumns(grid);
        FileNameAnswer cancel{QString()};
        // An empty answer path means the dialog was cancelled. The export returns false, and the
        // offered filters and the one preselected for "xls" are still recorded.
        QVERIFY(!GridExport::exportGrid(QStringLiteral("xls"), &grid));
        QVERIFY(cancel.asked);
        QCOMPARE(cancel.askedFilter, QStringLiteral("Microsoft Excel Belgesi(*.xlsx)"));
        QCOMPARE(cancel.filters, (QStringList{"Microsoft Excel Belgesi(*.xlsx)", "Metin Belgesi(*.txt)",
                                              "Web Sayfası(*.html)", "Xml Belgesi(*.xml)"}));
    }

    // The typed extension decides the format; without one the chosen filter does.
    void savedFormatFollowsNameThenFilter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("kind");
        const QString xlsx = QStringLiteral("Microsoft Excel Belgesi(*.xlsx)");
        const QString txt = QStringLiteral("Metin Belgesi(*.txt)");
        const QString html = QStringLiteral("Web Sayfası(*.html)");
        // An extension that was typed wins over the chosen filter, and the name is left as typed.
        QTest::newRow("html typed, Excel chosen") << "liste.html" << xlsx << "liste.html" << "html";
        // Without an extension, the suffix of the chosen filter is appended.
        QTest::newRow("no extension, text chosen") << "kasa" << txt << "kasa.txt" << "txt";
        QTest::newRow("XML in capitals, html chosen") << "liste.XML" << html << "liste.XML" << "xml";
        QTest::newRow("htm typed") << "sayfa.htm" << txt << "sayfa.htm" << "html";
        // A typed .xls is expected to be renamed to .xlsx and written as a workbook.
        QTest::newRow("xls typed is an xlsx") << "kasa.XLS" << txt << "kasa.xlsx" << "xlsx";
        // When the text after the last dot is not a known extension, the name is kept whole and
        // the filter's suffix is appended.
        QTest::newRow("dots in a dated name") << "Kasa 05.03.2026" << xlsx << "Kasa 05.03.2026.xlsx" << "xlsx";
        QTest::newRow("unknown extension kept") << "liste.2024" << html << "liste.2024.html" << "html";
    }

    void savedFormatFollowsNameThenFilter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(QString, kind);
        GridFixture f;
        fillCash(f);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareColumns(grid);
        QTemporaryDir dir;
        FileNameAnswer answer{dir.filePath(typed), filter};
        QVERIFY(GridExport::exportGrid(QStringLiteral("xls"), &grid));
        // Exactly one file exists, so no second file was written under the typed name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(200);
        // The first 200 bytes identify the format: a zip header for xlsx, the header line for txt,
        // a doctype for html, and an xml declaration with a grid element for xml.
        const QHash<QString, bool> looksLike{
            {QStringLiteral("xlsx"), head.startsWith("PK")},
            {QStringLiteral("txt"), head.startsWith("Türü|İşlem Şekli|")},
            {QStringLiteral("html"), head.startsWith("<!DOCTYPE html>")},
            {QStringLiteral("xml"), head.startsWith("<?xml") && head.contains("<grid>")},
        };
        // value() returns false for an unknown kind, so a misspelled kind in the data table fails
        // the check.
        QVERIFY2(looksLike.value(kind), head.constData());
    }

    void cancelledExportLeavesNoFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("xls") << "xls";
        QTest::newRow("txt") << "txt";
        QTest::newRow("xml") << "xml";
    }

    void cancelledExportLeavesNoFile()
    {
        QFETCH(QString, format);
        GridFixture f;
        fillCash(f);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareColumns(grid);
        grid.show();
        QTemporaryDir dir;
        MessageRecorder messages;
        FileNameAnswer answer{dir.filePath(QStringLiteral("kasa"))};
        bool busy = false;
        // A zero-delay timer runs only when the event loop turns, which is expected to happen
        // inside exportGrid while rows are written. It records whether the grid is disabled at
        // that moment and then cancels the active Progress.
        QTimer::singleShot(0, [&] {
            busy = !grid.isEnabled();
            Progress::active()->cancel();  // "İptal" while the rows are written
        });
        // A cancelled export returns false, enables the grid again, leaves no partial file behind
        // and shows no message.
        QVERIFY(!GridExport::exportGrid(format, &grid));
        QVERIFY(busy);
        QVERIFY(grid.isEnabled());
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        QVERIFY(messages.messages().isEmpty());
    }

    // The dialog offers the window's caption and the day, in the documents folder
    // at first and in the folder saved to last afterwards.
    void dialogSuggestsCaptionDateAndLastFolder()
    {
        GridFixture f;
        fillCash(f);
        QWidget window;
        window.setWindowTitle(QStringLiteral("Kasa: Gelir/Gider"));
        // The grid is parented to the window so that its window title feeds the suggested name.
        // The window deletes it.
        auto *grid = new DataGrid(&window);
        grid->setModel(&f.cashModel);
        declareColumns(*grid);
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        QTemporaryDir dir;
        {
            FileNameAnswer answer{dir.filePath(QStringLiteral("kasa.txt"))};
            QVERIFY(GridExport::exportGrid(QStringLiteral("txt"), grid));
            // The colon and slash of the caption are expected to become underscores, followed by a
            // space, today's date and the format's suffix.
            QCOMPARE(QFileInfo(answer.suggested).fileName(), QStringLiteral("Kasa_ Gelir_Gider %1.txt").arg(today));
            QCOMPARE(QFileInfo(answer.suggested).absolutePath(),
                     QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        }
        // The suggestion from this cancelled dialog must start in the folder saved to last, not in
        // the documents folder.
        FileNameAnswer again{QString()};
        QVERIFY(!GridExport::exportGrid(QStringLiteral("xls"), grid));
        QCOMPARE(QFileInfo(again.suggested).absolutePath(), dir.path());
        QVERIFY(again.suggested.endsWith(today + QStringLiteral(".xlsx")));
    }

    void failedWriteIsReportedNotSilent()
    {
        GridFixture f;
        fillCash(f);
        DataGrid grid;
        grid.setModel(&f.cashModel);
        declareColumns(grid);
        QTemporaryDir dir;
        MessageRecorder messages;
        // The nested folder does not exist, so the write fails. A single message naming the file
        // is expected.
        FileNameAnswer answer{dir.filePath(QStringLiteral("yok/klasor/liste.txt"))};
        QVERIFY(!GridExport::exportGrid(QStringLiteral("txt"), &grid));
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("liste.txt")));
    }

    void pivotSumsCellsAndTotals()
    {
        GridFixture f;
        fillCash(f);
        PivotTable pivot;
        pivot.addRowField(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
        pivot.setColumnField(QStringLiteral("ISLEMTURU"), QStringLiteral("Türü"))
            .valueMap({{1, QStringLiteral("Gelir")}, {2, QStringLiteral("Gider")}});
        pivot.addDataField(QStringLiteral("ISLEMTUTARI"), QStringLiteral("Tutar"), SummaryKind::Sum);
        pivot.setModel(&f.cashModel);

        // The expected captions are the row field, each mapped value of the column field, and then
        // the grand total column.
        QCOMPARE(pivot.captions(), (QStringList{"İşlem Şekli", "Gelir", "Gider", "Genel Toplam"}));
        // Three method rows plus one grand total row.
        QCOMPARE(pivot.rowCount(), 4);
        // Rows i = 0..29 hold 100000*(i+1)+5 kuruş; "Havale" is i % 3 == 1, income when i is even.
        qint64 havaleIncome = 0, havaleExpense = 0, all = 0;
        for (int i = 0; i < 30; ++i) {
            const qint64 cents = 100000 * (i + 1) + 5;
            all += cents;
            if (i % 3 == 1)
                (i % 2 == 0 ? havaleIncome : havaleExpense) += cents;
        }
        // Havale is expected first even though Nakit was added first.
        QCOMPARE(pivot.text(0, 0), QStringLiteral("Havale"));
        QCOMPARE(pivot.value(0, 1).value<Decimal>(), Decimal::fromCents(havaleIncome));
        QCOMPARE(pivot.value(0, 2).value<Decimal>(), Decimal::fromCents(havaleExpense));
        QCOMPARE(pivot.value(0, 3).value<Decimal>(), Decimal::fromCents(havaleIncome + havaleExpense));
        QCOMPARE(pivot.text(3, 0), QStringLiteral("Genel Toplam"));
        QCOMPARE(pivot.value(3, 3).value<Decimal>(), Decimal::fromCents(all));
        // The total text must equal NumberFormat's money pattern applied to the cent sum with two
        // decimal places.
        QCOMPARE(pivot.text(3, 3), NumberFormat(QStringLiteral(",0.00;-,0.00")).format(all, 2));

        // Hiding totals is expected to drop the total column and the total row.
        pivot.setTotalsVisible(false);
        QCOMPARE(pivot.captions(), (QStringList{"İşlem Şekli", "Gelir", "Gider"}));
        QCOMPARE(pivot.rowCount(), 3);

        QTemporaryDir dir;
        FileNameAnswer answer{dir.filePath(QStringLiteral("pivot.xlsx"))};
        QVERIFY(GridExport::exportPivot(&pivot));
        QCOMPARE(answer.askedFilter, QStringLiteral("Microsoft Excel Belgesi(*.xlsx)"));
        // The export is expected to follow the hidden totals: one header row and three method
        // rows.
        QCOMPARE(countMatches(firstSheetXml(dir.filePath(QStringLiteral("pivot.xlsx"))), QStringLiteral("<row ")), 1 + 3);
    }

    void pivotCountsAndAveragesWithoutColumnField()
    {
        GridFixture f;
        f.addCash({{1, "Nakit", QDate(2024, 1, 1), 100, "", "B1", {}},
                   {1, "Nakit", QDate(2024, 1, 1), 201, "", "B2", {}},
                   {1, "Havale", QDate(2024, 1, 1), 50, "", "B3", {}}});
        PivotTable pivot;
        pivot.addRowField(QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli"));
        // The last argument of this call is the display pattern, so the count is shown as a plain
        // integer.
        pivot.addDataField(QStringLiteral("BELGENO"), QStringLiteral("Sayısı"), SummaryKind::Count, QStringLiteral("0"));
        pivot.addDataField(QStringLiteral("ISLEMTUTARI"), QStringLiteral("Ortalama"), SummaryKind::Average);
        // The trailing false adds Oran as a hidden field, which is why it is missing from the
        // captions below until it is made visible.
        pivot.addDataField(QStringLiteral("ISLEMTUTARI"), QStringLiteral("Oran"), SummaryKind::Average, QStringLiteral("% 0."), false);
        pivot.setModel(&f.cashModel);

        // With no column field there is one column for each data field and no grand total column.
        QCOMPARE(pivot.captions(), (QStringList{"İşlem Şekli", "Sayısı", "Ortalama"}));
        QCOMPARE(pivot.text(1, 0), QStringLiteral("Nakit"));
        // Nakit has two documents. Row 2 is the total row, which counts all three.
        QCOMPARE(pivot.text(1, 1), QStringLiteral("2"));
        // The Nakit average is (100 + 201) / 2 = 150.5 kuruş, which is 1.505 and is shown rounded
        // to 1,51.
        QCOMPARE(pivot.text(1, 2), QStringLiteral("1,51"));  // 1,505 rounds away from zero
        QCOMPARE(pivot.text(2, 1), QStringLiteral("3"));
        pivot.setDataFieldVisible(QStringLiteral("Oran"), true);
        // Making the field visible appends its column after the other data fields.
        QCOMPARE(pivot.captions().last(), QStringLiteral("Oran"));
    }
};

KURS_REGISTER_TEST(GridExportTest)

#include "GridExportTest.moc"
