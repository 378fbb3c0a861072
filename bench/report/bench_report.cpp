// Lays out a grouped list and writes it to PDF, against a bare QPdfWriter
// loop that draws the same texts at the same places, for 1,000 rows and for
// about 5,000 pages; prints pages per second, the ratio to the bare loop and
// the peak memory of the process (pages beyond the first 200 are spooled).

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportExporter.h"
#include "platform/report/ReportListCursor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

// The template has a title and column captions in the page header and a group header that changes
// with liste.SINIF. It prints one detail band per cursor row, a group footer summing TUTAR over
// MasterData1, and a page-number footer.
const char *const kTemplate = R"(<?xml version="1.0" encoding="utf-8" standalone="no"?>
<TfrxReport Version="4.9">
<Datasets><item DataSetName="liste"/></Datasets>
<TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
<TfrxPageHeader Name="PageHeader1" Height="45" Top="18,89765" Width="718,1107">
  <TfrxMemoView Name="Baslik" Left="0" Top="0" Width="718,1107" Height="22" Font.Height="-16" Font.Style="1" HAlign="haCenter" Text="Öğrenci Ödeme Listesi"/>
  <TfrxMemoView Name="C1" Left="0" Top="24" Width="60" Height="18" Font.Style="1" Frame.Typ="8" Text="Sıra"/>
  <TfrxMemoView Name="C2" Left="60" Top="24" Width="300" Height="18" Font.Style="1" Frame.Typ="8" Text="Adı Soyadı"/>
  <TfrxMemoView Name="C3" Left="360" Top="24" Width="150" Height="18" Font.Style="1" Frame.Typ="8" Text="Sınıf"/>
  <TfrxMemoView Name="C4" Left="510" Top="24" Width="120" Height="18" Font.Style="1" Frame.Typ="8" HAlign="haRight" Text="Tutar"/>
</TfrxPageHeader>
<TfrxGroupHeader Name="GroupHeader1" Height="20" Top="90" Width="718,1107" Condition="liste.&#34;SINIF&#34;">
  <TfrxMemoView Name="GH" Left="0" Top="0" Width="400" Height="18" Font.Style="1" Text="Sınıf: [liste.&#34;SINIF&#34;]"/>
</TfrxGroupHeader>
<TfrxMasterData Name="MasterData1" Height="17" Top="130" Width="718,1107" DataSetName="liste">
  <TfrxMemoView Name="D1" Left="0" Top="0" Width="60" Height="17" Text="[Line#]"/>
  <TfrxMemoView Name="D2" Left="60" Top="0" Width="300" Height="17" Text="[liste.&#34;ADI&#34;]"/>
  <TfrxMemoView Name="D3" Left="360" Top="0" Width="150" Height="17" Text="[liste.&#34;SINIF&#34;]"/>
  <TfrxMemoView Name="D4" Left="510" Top="0" Width="120" Height="17" HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[liste.&#34;TUTAR&#34;]"/>
</TfrxMasterData>
<TfrxGroupFooter Name="GroupFooter1" Height="22" Top="170" Width="718,1107">
  <TfrxMemoView Name="GF" Left="360" Top="2" Width="270" Height="18" Font.Style="1" Frame.Typ="4" HAlign="haRight" DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%2.2n" Text="[SUM(&#60;liste.&#34;TUTAR&#34;&#62;, MasterData1)]"/>
</TfrxGroupFooter>
<TfrxPageFooter Name="PageFooter1" Height="20" Top="250" Width="718,1107">
  <TfrxMemoView Name="PN" Left="518" Top="0" Width="200" Height="18" HAlign="haRight" Text="[Page#] / [TotalPages#]"/>
</TfrxPageFooter>
</TfrxReportPage>
</TfrxReport>
)";

// The rows in the large run. The printed output shows the page count they actually produce.
constexpr int kRowsFor5000Pages = 272000;

// The figures of the fastest attempt. rowsMegabytes is the same for every attempt because the
// cursor is filled once.
struct Run {
    int pages = 0;
    int spooled = 0;
    double rowsMegabytes = 0;     // resident memory once the rows are in the cursor
    double engineSeconds = 0;     // layout and PDF
    double layoutSeconds = 0;
    double bareSeconds = 0;       // the same texts through a bare QPdfWriter loop
};

// The class label changes every 50 rows: rows 0 to 49 get "Şube 1" and row 50 gets "Şube 2", so
// each group has 50 rows. Amounts repeat every 97 rows, from 125.5 up to 125.5 + 96 × 3.25 =
// 437.5.
void fill(ReportListCursor &cursor, int rows)
{
    cursor.setFields({QStringLiteral("ADI"), QStringLiteral("SINIF"), QStringLiteral("TUTAR")});
    cursor.clearRows();
    for (int i = 0; i < rows; ++i)
        cursor.addRow({QStringLiteral("Öğrenci %1 Yılmaz-Çakır").arg(i + 1),
                       QStringLiteral("Şube %1").arg(i / 50 + 1), 125.5 + (i % 97) * 3.25});
}

// Draws only the text items of the prepared pages, each with its style's font at its rectangle's
// position, onto a margin-free A4 writer. This gives a lower bound for the same output.
double bareLoop(const PreparedReport &report, const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    // The factor converts the report's coordinates to writer units: 1200 / 96 = 12.5.
    const double scale = writer.resolution() / 96.0;
    std::vector<QFont> fonts;
    for (const ReportTextStyle &style : report.styles) {
        QFont f = style.font;
        // Converts the style's pixel size to points: a 16-pixel font becomes 12 points.
        f.setPointSizeF(style.font.pixelSize() * 0.75);
        fonts.push_back(f);
    }
    for (int p = 0; p < report.pageCount(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const ReportPrimitive &item : report.pages[size_t(p)].items) {
            // Items other than text are skipped, so frames cost nothing here.
            if (const auto *t = std::get_if<ReportTextItem>(&item)) {
                painter.setFont(fonts[size_t(t->style)]);
                painter.drawText(QPointF(t->rect.left() * scale, (t->rect.top() + 12) * scale), t->text);
            }
        }
    }
    painter.end();
    // painter.end() finishes the PDF file, so the measured time includes writing it.
    return timer.elapsed() / 1000.0;
}

// VmHWM: the peak resident memory; VmRSS: the resident memory now.
double megabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

double peakMegabytes() { return megabytes("VmHWM:"); }

// Fills the cursor once, records resident memory, then runs each attempt with a new engine.
// layoutSeconds stops after prepare, while engineSeconds continues through the PDF export.
Run measure(int rows, const ReportTemplate &report, const QString &dir, int attempts)
{
    ReportListCursor cursor;
    fill(cursor, rows);
    const double withRows = megabytes("VmRSS:");
    Run best;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QElapsedTimer timer;
        timer.start();
        ReportEngine engine;
        engine.addDataset(QStringLiteral("liste"), &cursor);
        const PreparedReport prepared = engine.prepare(report);
        const double layoutSeconds = timer.elapsed() / 1000.0;
        // Every attempt overwrites the same PDF path.
        const QString pdf = dir + QStringLiteral("/liste-%1.pdf").arg(rows);
        if (!ReportExporter::writePdf(prepared, pdf))
            qFatal("PDF could not be written");
        const double engineSeconds = timer.elapsed() / 1000.0;
        const double bare = bareLoop(prepared, dir + QStringLiteral("/bare-%1.pdf").arg(rows));
        // Replacing best with a faster engine attempt carries over the old best.bareSeconds. This
        // keeps the bare time as the minimum over all attempts, independent of which attempt won
        // on the engine side.
        if (attempt == 0 || engineSeconds < best.engineSeconds)
            best = {prepared.pageCount(), prepared.pages.spooledPages(), withRows, engineSeconds, layoutSeconds,
                    best.bareSeconds};
        if (attempt == 0 || bare < best.bareSeconds)
            best.bareSeconds = bare;
    }
    return best;
}


} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ReportTemplate report;
    if (!report.loadData(kTemplate))
        qFatal("bench template does not load");
    QTemporaryDir dir;

    // A warm-up run whose result is discarded.
    measure(200, report, dir.path(), 1);   // fonts and caches warm up outside the figures
    const Run small = measure(1000, report, dir.path(), 3);
    // VmHWM is a high-water mark and never falls, so the later reading covers both runs.
    const double afterSmall = peakMegabytes();
    const Run large = measure(kRowsFor5000Pages, report, dir.path(), 2);
    const double peak = peakMegabytes();

    for (const Run *r : {&small, &large})
        std::printf("%6d pages (%d spooled): engine %.3f s (layout %.3f s, %.0f pages/s), bare QPdfWriter %.3f s\n",
                    r->pages, r->spooled, r->engineSeconds, r->layoutSeconds, r->pages / r->engineSeconds,
                    r->bareSeconds);
    std::printf("peak after %d pages %.1f MB; after %d pages %.1f MB, of which %.1f MB were resident with the %d rows"
                " loaded, before preparing\n",
                small.pages, afterSmall, large.pages, peak, large.rowsMegabytes, kRowsFor5000Pages);
    // A ratio above 1 means the engine took longer than the bare loop.
    std::printf("report: %.0f pages/s, ratio %.2f, peak %.0f MB at %d pages\n",
                large.pages / large.engineSeconds, large.engineSeconds / large.bareSeconds, peak, large.pages);
    return 0;
}
