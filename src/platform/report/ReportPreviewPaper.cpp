/*
 * Converts the page settings of a template's pages to and from a QPageLayout in millimetres.
 * layoutOf() reads the first page, falling back to A4 portrait with 10 mm margins for anything
 * missing. apply() writes one layout into every page: size, margins, paper code and orientation,
 * then widens or narrows the bands that spanned the old printable width.
 */
#include "platform/report/ReportPreviewPaper.h"

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportTemplate.h"

#include <cmath>

namespace {

const QString kWidth = QStringLiteral("PaperWidth");
const QString kHeight = QStringLiteral("PaperHeight");
const QString kOrientation = QStringLiteral("Orientation");
const QString kLandscape = QStringLiteral("poLandscape");
// Left, top, right, bottom: the same order as the margins arrays in apply().
const char *const kMargins[] = {"LeftMargin", "TopMargin", "RightMargin", "BottomMargin"};

// The template's paper numbers for the sizes schools print on; 256 is a size of its own.
int paperCode(QPageSize::PageSizeId id)
{
    switch (id) {
    case QPageSize::A3: return 8;
    case QPageSize::A4: return 9;
    case QPageSize::A5: return 11;
    case QPageSize::B5: return 13;
    case QPageSize::Letter: return 1;
    case QPageSize::Legal: return 5;
    default: return 256;
    }
}

// Example: the defaults give (210 − 10 − 10) mm, 190 mm, times kReportPxPerMm.
double printableWidthPx(const ReportItem &page)
{
    return (page.number(kWidth, 210) - page.number(QLatin1String(kMargins[0]), 10)
            - page.number(QLatin1String(kMargins[2]), 10))
           * kReportPxPerMm;
}

} // namespace

namespace ReportPreviewPaper {

QPageLayout layoutOf(const ReportTemplate &report)
{
    const QList<ReportItem> pages = report.pages();
    const ReportItem page = pages.isEmpty() ? ReportItem() : pages.first();
    QSizeF size(page.number(kWidth, 210), page.number(kHeight, 297));
    // A page is landscape when its attribute says so or when it is wider than tall. The size is
    // then turned to portrait, since the orientation carries the turn: 297 × 210 becomes 210 × 297
    // with Landscape.
    const bool landscape = page.attribute(kOrientation) == kLandscape || size.width() > size.height();
    if (landscape)
        size.transpose();
    const QMarginsF margins(page.number(QLatin1String(kMargins[0]), 10), page.number(QLatin1String(kMargins[1]), 10),
                            page.number(QLatin1String(kMargins[2]), 10), page.number(QLatin1String(kMargins[3]), 10));
    // FuzzyMatch lets a size close to a standard one take that standard's id, which paperCode()
    // can then map.
    return QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

void apply(ReportTemplate &report, const QPageLayout &layout)
{
    // fullRect follows the orientation, so landscape A4 gives 297 × 210, the width and height the
    // template stores.
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    const double margins[] = {m.left(), m.top(), m.right(), m.bottom()};
    for (ReportItem page : report.pages()) {
        // Measured before the paper changes, to find the bands that span the page.
        const double oldWidth = printableWidthPx(page);
        page.setNumber(kWidth, paper.width());
        page.setNumber(kHeight, paper.height());
        for (int i = 0; i < 4; ++i)
            page.setNumber(QLatin1String(kMargins[i]), margins[i]);
        page.setNumber(QStringLiteral("PaperSize"), paperCode(layout.pageSize().id()));
        if (layout.orientation() == QPageLayout::Landscape)
            page.setAttribute(kOrientation, kLandscape);
        else
            page.removeAttribute(kOrientation);
        const double newWidth = printableWidthPx(page);
        for (ReportItem band : page.bands()) {
            const double width = band.rect().width();
            // Example: with an old printable width of 718 px and a new one of 1060, a 718 px band
            // grows to 1060 and a 300 px band stays; if the new width were narrower, any band
            // wider than it would be cut down to it.
            if (std::abs(width - oldWidth) < 1 || width > newWidth)
                band.setNumber(QStringLiteral("Width"), newWidth);
        }
    }
}

} // namespace ReportPreviewPaper
