/*
 * Computes the align and same-size commands for a selection: each rectangle is adjusted against
 * the first one, and the result keeps the input's order, so index i of the output belongs to index
 * i of the input.
 */
#include "platform/report/ReportDesignerArrange.h"

QList<QRectF> arrangeRects(const QList<QRectF> &rects, ReportArrange how)
{
    // An empty selection has no reference rectangle, so the empty list goes back unchanged.
    if (rects.isEmpty())
        return rects;
    // The first rectangle is the reference, so it comes back unchanged under every command.
    const QRectF first = rects.first();
    QList<QRectF> out;
    // `r` is a copy, so the caller's list is untouched.
    for (QRectF r : rects) {
        switch (how) {
        case ReportArrange::Lefts: r.moveLeft(first.left()); break;
        case ReportArrange::Rights: r.moveRight(first.right()); break;
        case ReportArrange::Tops: r.moveTop(first.top()); break;
        case ReportArrange::Bottoms: r.moveBottom(first.bottom()); break;
        // Only the x centre is taken from the first rectangle; each rectangle keeps its own
        // vertical position.
        case ReportArrange::HorizontalCentres: r.moveCenter(QPointF(first.center().x(), r.center().y())); break;
        case ReportArrange::VerticalCentres: r.moveCenter(QPointF(r.center().x(), first.center().y())); break;
        // setWidth keeps the left edge, so a 30 wide rectangle at left 10 matched to a 50 wide
        // first one spans 10 to 60; setHeight and setSize likewise keep the top and the top-left
        // corner.
        case ReportArrange::SameWidth: r.setWidth(first.width()); break;
        case ReportArrange::SameHeight: r.setHeight(first.height()); break;
        case ReportArrange::SameSize: r.setSize(first.size()); break;
        }
        out.append(r);
    }
    return out;
}

QString arrangeCaption(ReportArrange how)
{
    switch (how) {
    case ReportArrange::Lefts: return QStringLiteral("Sola Hizala");
    case ReportArrange::Rights: return QStringLiteral("Sağa Hizala");
    case ReportArrange::Tops: return QStringLiteral("Üste Hizala");
    case ReportArrange::Bottoms: return QStringLiteral("Alta Hizala");
    case ReportArrange::HorizontalCentres: return QStringLiteral("Yatay Ortala");
    case ReportArrange::VerticalCentres: return QStringLiteral("Dikey Ortala");
    case ReportArrange::SameWidth: return QStringLiteral("Aynı Genişlik");
    case ReportArrange::SameHeight: return QStringLiteral("Aynı Yükseklik");
    case ReportArrange::SameSize: return QStringLiteral("Aynı Boyut");
    }
    // Reached only for a value outside the enum's listed members.
    return QString();
}
