#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The align and same-size commands for several selected objects: every
// rectangle is lined up with the first, the one selected first.
enum class ReportArrange { Lefts, Rights, Tops, Bottoms, HorizontalCentres, VerticalCentres, SameWidth, SameHeight, SameSize };

QList<QRectF> arrangeRects(const QList<QRectF> &rects, ReportArrange how);
QString arrangeCaption(ReportArrange how);
