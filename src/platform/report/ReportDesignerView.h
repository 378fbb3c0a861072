#pragma once

#include "platform/report/ReportItem.h"

#include <QGraphicsView>
#include <optional>

class QMimeData;

// The designer's page view: zoom (Ctrl+wheel), a placing mode in which the next
// click puts a new object where it was made, and drops of objects dragged from
// the toolbar. It reports where the mouse is, for the rulers and the status bar.
class ReportDesignerView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ReportDesignerView(QGraphicsScene *scene, QWidget *parent = nullptr);

    // The data of an object dragged from the toolbar: its kind.
    static QString mimeType();

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The next left click on the page places an object of this kind; Esc cancels.
    void setPlacing(std::optional<ReportItem::Kind> kind);
    std::optional<ReportItem::Kind> placing() const { return m_placing; }

signals:
    void zoomChanged(double zoom);
    void placeRequested(ReportItem::Kind kind, const QPointF &scenePos);
    void placingEnded();
    void mouseMovedTo(const QPointF &scenePos);
    void viewMoved();   // scrolled, resized or zoomed

protected:
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    std::optional<ReportItem::Kind> droppedKind(const QMimeData *data) const;

    double m_zoom = 1;
    std::optional<ReportItem::Kind> m_placing;
};
