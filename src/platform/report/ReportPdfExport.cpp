/*
 * Writes a prepared report to a PDF file. Each page gets its own paper size in millimetres with no
 * margins, and every page is drawn through PageRenderer.
 */
#include "ReportExporter.h"

#include "PageRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace {

QPageLayout layoutOf(const QSizeF &sizeMm)
{
    return QPageLayout(QPageSize(sizeMm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter, QMarginsF());
}

} // namespace

bool ReportExporter::writePdf(const PreparedReport &report, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Kurs"));
    writer.setTitle(report.title);
    writer.setResolution(1200);
    // The layout is set before the painter begins, so the first page already has its own size.
    // Later pages switch their layout before newPage().
    if (!report.isEmpty())
        writer.setPageLayout(layoutOf(report.pages.sizeMm(0)));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error)
            *error = QStringLiteral("PDF dosyası yazılamadı: %1").arg(path);
        return false;
    }
    // At 1200 dpi this is 1200 / 96 = 12.5 device units for each unit of page content measured at
    // 96 per inch.
    const double scale = writer.resolution() / 96.0;
    for (int i = 0; i < report.pageCount(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutOf(report.pages.sizeMm(size_t(i))));
            writer.newPage();
        }
        PageRenderer::draw(painter, report, i, scale);
    }
    // The result of end() tells whether the PDF was finished.
    return painter.end();
}
