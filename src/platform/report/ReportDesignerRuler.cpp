/*
 * Draws a millimetre scale along one edge of a QGraphicsView and keeps it aligned with the page as
 * the view scrolls or zooms. Scene coordinates are turned into ruler pixels through the view's
 * transform, plus the offset between the viewport and the ruler inside the ruler's parent widget,
 * so the viewport must lie within that parent. setOrigin and setMarker only store a scene
 * coordinate and repaint. paintEvent maps the ruler's ends back to scene units, walks the
 * millimetres between them counted from the origin, and draws ticks, labels and the mouse mark.
 */
#include "platform/report/ReportDesignerRuler.h"

#include "platform/report/PreparedReport.h"

#include <QGraphicsView>
#include <QPainter>
#include <cmath>

namespace {
// Fixed breadth of the strip in pixels; tick lengths and label positions are fractions of it.
constexpr int kThickness = 22;
}

ReportDesignerRuler::ReportDesignerRuler(Qt::Orientation orientation, QGraphicsView *view, QWidget *parent)
    : QWidget(parent), m_orientation(orientation), m_view(view)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("cetYatay") : QStringLiteral("cetDikey"));
    if (orientation == Qt::Horizontal)
        setFixedHeight(kThickness);
    else
        setFixedWidth(kThickness);
}

QSize ReportDesignerRuler::sizeHint() const
{
    return QSize(kThickness, kThickness);
}

void ReportDesignerRuler::setOrigin(double sceneCoordinate)
{
    m_origin = sceneCoordinate;
    update();
}

void ReportDesignerRuler::setMarker(double sceneCoordinate)
{
    m_marker = sceneCoordinate;
    update();
}

// The ruler lies along the view's viewport; both start at the same screen coordinate.
double ReportDesignerRuler::toRuler(double scene) const
{
    const bool across = m_orientation == Qt::Horizontal;
    const QPointF onView = m_view->mapFromScene(across ? QPointF(scene, 0) : QPointF(0, scene));
    // Where the viewport's top-left corner falls in ruler coordinates. For example, a viewport at
    // x 30 and a ruler at x 8 in the same parent give 22, so a scene point that the view maps to x
    // 100 is drawn at ruler x 122.
    const QPoint viewport = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    return across ? onView.x() + viewport.x() : onView.y() + viewport.y();
}

double ReportDesignerRuler::fromRuler(double pixel) const
{
    const bool across = m_orientation == Qt::Horizontal;
    const QPoint viewport = m_view->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    // The ruler pixel is truncated to a whole view pixel before mapping, so the result is exact
    // only to one screen pixel.
    const QPoint onView = across ? QPoint(int(pixel) - viewport.x(), 0) : QPoint(0, int(pixel) - viewport.y());
    const QPointF scene = m_view->mapToScene(onView);
    return across ? scene.x() : scene.y();
}

void ReportDesignerRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(240, 240, 240));
    const bool across = m_orientation == Qt::Horizontal;
    const double length = across ? width() : height();
    // Screen pixels per millimetre at the current zoom; only the horizontal scale is read, so a
    // vertical ruler assumes equal scaling on both axes.
    const double mmPixels = kReportPxPerMm * m_view->transform().m11();
    // Millimetre ticks when they stand apart, else half centimetres only.
    const int step = mmPixels >= 3 ? 1 : 5;
    // Numbers in millimetres, every centimetre while there is room for them.
    const int labelEvery = mmPixels * 10 >= 28 ? 10 : mmPixels * 20 >= 28 ? 20 : 50;
    // Floored to a multiple of step so that with 5 mm steps the ticks still land on 0, 5, 10. For
    // example, 7.3 mm gives floor(1.46) = 1, so the first tick is at 5; -3.2 mm gives -1, so it is
    // at -5.
    const int first = int(std::floor((fromRuler(0) - m_origin) / kReportPxPerMm / step)) * step;
    const int last = int(std::ceil((fromRuler(length) - m_origin) / kReportPxPerMm));
    QFont f = font();
    f.setPixelSize(9);
    painter.setFont(f);
    painter.setPen(QColor(90, 90, 90));
    for (int mm = first; mm <= last; mm += step) {
        const double at = toRuler(m_origin + mm * kReportPxPerMm);
        // With a breadth of 22 the ticks are 11 pixels at each centimetre, 7 at each half
        // centimetre and 4 elsewhere.
        const int tick = mm % 10 == 0 ? kThickness / 2 : mm % 5 == 0 ? kThickness / 3 : kThickness / 5;
        if (across)
            painter.drawLine(QPointF(at, kThickness - tick), QPointF(at, kThickness));
        else
            painter.drawLine(QPointF(kThickness - tick, at), QPointF(kThickness, at));
        // Negative millimetres also pass, because -10 % 10 is 0 in C++.
        if (mm % labelEvery != 0)
            continue;
        const QString label = QString::number(mm);
        if (across) {
            painter.drawText(QPointF(at + 2, 10), label);
        } else {
            painter.save();
            // Vertical labels are turned a quarter turn about a point near the tick so they run
            // along the strip.
            painter.translate(10, at + 2);
            painter.rotate(90);
            painter.drawText(QPointF(0, 0), label);
            painter.restore();
        }
    }
    // m_marker starts at -1e9, which maps far outside the strip, so no mark is drawn until
    // setMarker is called.
    const double marker = toRuler(m_marker);
    if (marker >= 0 && marker <= length) {
        painter.setPen(QPen(QColor(0, 90, 200), 1));
        if (across)
            painter.drawLine(QPointF(marker, 0), QPointF(marker, kThickness));
        else
            painter.drawLine(QPointF(0, marker), QPointF(kThickness, marker));
    }
    // A border on the edge facing the page separates the ruler from the view.
    painter.setPen(QColor(160, 160, 160));
    if (across)
        painter.drawLine(0, kThickness - 1, width(), kThickness - 1);
    else
        painter.drawLine(kThickness - 1, 0, kThickness - 1, height());
}
