/*
 * Prints a prepared report with a QPainter, one printer page per report page in the dialog's
 * range, each page getting the paper size of its own millimetre size.
 */
#include "ReportPrinter.h"

#include "PageRenderer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

bool printReport(const PreparedReport &report, QPrinter &printer)
{
    if (report.isEmpty())
        return false;
    // Full-page mode puts the painter's origin at the paper corner, which is where report
    // coordinates start.
    printer.setFullPage(true);
    const auto layoutOf = [](const QSizeF &mm) {
        const bool landscape = mm.width() > mm.height();
        return QPageLayout(QPageSize(landscape ? mm.transposed() : mm, QPageSize::Millimeter),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    };
    printer.setPageLayout(layoutOf(report.pages.sizeMm(0)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Copies and page ranges chosen in the print dialog.
    const int from = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int to = printer.toPage() > 0 ? std::min(printer.toPage(), report.pageCount()) - 1 : report.pageCount() - 1;
    // Report pixels are at 96 dpi, so at 600 dpi each becomes 6.25 device pixels.
    const double scale = printer.resolution() / 96.0;
    for (int i = from; i <= to; ++i) {
        if (i > from) {
            // The next paper is set before newPage so that the new page takes it.
            printer.setPageLayout(layoutOf(report.pages.sizeMm(size_t(i))));
            printer.newPage();
        }
        PageRenderer::draw(painter, report, i, scale);
    }
    return painter.end();
}
