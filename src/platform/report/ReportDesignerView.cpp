/*
 * Shows the report page as a scene, with rubber-band selection, zoom limited to 0.25–4 and a
 * placing mode. Ctrl with the wheel zooms by a factor of 1.15 per step. While placing, the next
 * left click, or a drop of an object kind dragged from elsewhere, emits placeRequested with the
 * kind and the scene point. viewMoved follows every zoom, resize and scroll, and mouseMovedTo
 * follows every move, even without a button held, because mouse tracking is on, so rulers can stay
 * aligned.
 */
#include "platform/report/ReportDesignerView.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QWheelEvent>

namespace {
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4;
constexpr double kWheelStep = 1.15;
}

ReportDesignerView::ReportDesignerView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("grvSayfa"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(128, 128, 128));
    setDragMode(QGraphicsView::RubberBandDrag);
    setMouseTracking(true);
    setAcceptDrops(true);
}

QString ReportDesignerView::mimeType()
{
    return QStringLiteral("application/x-kurs-rapor-nesne-turu");
}

void ReportDesignerView::setZoom(double zoom)
{
    zoom = qBound(kMinZoom, zoom, kMaxZoom);
    // Once zoom is clamped at a limit, further wheel steps return here without emitting signals
    // again.
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    setTransform(QTransform::fromScale(zoom, zoom));
    emit zoomChanged(zoom);
    emit viewMoved();
}

void ReportDesignerView::setPlacing(std::optional<ReportItem::Kind> kind)
{
    m_placing = kind;
    viewport()->setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
    if (!kind)
        emit placingEnded();
}

void ReportDesignerView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0)
            setZoom(delta > 0 ? m_zoom * kWheelStep : m_zoom / kWheelStep);
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void ReportDesignerView::mousePressEvent(QMouseEvent *event)
{
    if (m_placing && event->button() == Qt::LeftButton) {
        const ReportItem::Kind kind = *m_placing;
        // Placing is cleared first, so placingEnded fires before placeRequested and one click
        // places only one object.
        setPlacing(std::nullopt);
        emit placeRequested(kind, mapToScene(event->position().toPoint()));
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void ReportDesignerView::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMovedTo(mapToScene(event->position().toPoint()));
    QGraphicsView::mouseMoveEvent(event);
}

void ReportDesignerView::keyPressEvent(QKeyEvent *event)
{
    if (m_placing && event->key() == Qt::Key_Escape) {
        // Escape cancels placing: placingEnded is sent but no placeRequested.
        setPlacing(std::nullopt);
        event->accept();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void ReportDesignerView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit viewMoved();
}

void ReportDesignerView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    emit viewMoved();
}

std::optional<ReportItem::Kind> ReportDesignerView::droppedKind(const QMimeData *data) const
{
    if (!data || !data->hasFormat(mimeType()))
        return std::nullopt;
    const ReportItem::Kind kind = ReportItem::kindOf(QString::fromLatin1(data->data(mimeType())));
    // Only kinds whose enum value lies between Memo and Picture, inclusive, may be dropped; any
    // other kind is refused.
    const bool object = kind >= ReportItem::Kind::Memo && kind <= ReportItem::Kind::Picture;
    return object ? std::optional(kind) : std::nullopt;
}

void ReportDesignerView::dragEnterEvent(QDragEnterEvent *event)
{
    // Both enter and move must accept the action, or the drop is never delivered.
    if (droppedKind(event->mimeData()))
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void ReportDesignerView::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedKind(event->mimeData()))
        event->acceptProposedAction();
    else
        QGraphicsView::dragMoveEvent(event);
}

void ReportDesignerView::dropEvent(QDropEvent *event)
{
    const std::optional<ReportItem::Kind> kind = droppedKind(event->mimeData());
    if (!kind) {
        QGraphicsView::dropEvent(event);
        return;
    }
    // A drop places its object without touching placing mode, which stays as it was.
    event->acceptProposedAction();
    emit placeRequested(*kind, mapToScene(event->position().toPoint()));
}
