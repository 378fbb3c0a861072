#pragma once

#include "platform/report/ReportItem.h"

#include <QRectF>
#include <QString>

// Where the designer puts what the user adds: bands at their logical place in
// the page's order, objects at the point they were clicked or dropped, inside
// the band under it. Positions are pixels of the template, measured from the
// top-left corner of the printable area (bands) or of their band (objects).
namespace ReportDesignerBands {

constexpr double kGap = 4;            // free space left between bands
constexpr double kNewHeight = 30;

QString caption(ReportItem::Kind kind);   // "Ana Veri", "Yazı", ...
QSizeF printableSize(const ReportItem &page);
QList<ReportItem> inOrder(const ReportItem &page);   // bands by Top

// Adds a band of `kind` where it belongs: titles and headers at the top, data
// bands between them and the summary, detail, header and footer bands around the
// data band `context` stands in (the selected one, else the first fitting), the
// page footer last. Bands below move down to make room; all of them stay in the
// printable area. A null item and the reason in *error when the page is full.
ReportItem insert(ReportItem page, ReportItem::Kind kind, const QString &name, const ReportItem &context,
                  QString *error = nullptr);

// The band whose height covers `y`, or a null item.
ReportItem bandAt(const ReportItem &page, double y);

// Where an object of `size` put at `point` lands: in the band under the point
// (else on the page), its corner at the point moved onto the grid (`grid` 0:
// no grid) and kept inside its band or page.
struct Place {
    ReportItem container;
    QRectF rect;      // relative to the container
};
Place placeObject(const ReportItem &page, const QPointF &point, const QSizeF &size, double grid);

double snap(double value, double grid);

// Writes a new place and size, only the sides that changed, so the others keep
// their text as read. A band keeps its Left and Width.
void writeGeometry(ReportItem item, const QRectF &rect);

} // namespace ReportDesignerBands
