#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/ReportItem.h"

#include <QGraphicsRectItem>
#include <functional>

// What every item on the designer's page shares: the grid objects snap to,
// the zoom (handles keep their size on screen) and where the band captions
// stand, left of the paper.
struct ReportDesignerCanvas {
    double grid = 2 * kReportPxPerMm;   // px; objects snap to it while `snap` is on
    bool snap = true;
    bool showGrid = true;
    double zoom = 1;
    double captionRight = 0;            // band-local x where the captions end
};

// A band or an object of the template on the designer's page. Objects move with
// the mouse and resize from eight handles when selected, snapping to the grid
// (Alt held: freely); bands resize their height from their lower edge and wear
// their caption outside, left of the paper. The designer is told when a drag ends.
class ReportDesignerItem : public QGraphicsRectItem {
public:
    using Changed = std::function<void(ReportDesignerItem *item)>;
    enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    ReportDesignerItem(const ReportItem &model, const ReportDesignerCanvas *canvas, Changed onChanged,
                       QGraphicsItem *parent = nullptr);

    const ReportItem &model() const { return m_model; }
    bool isBand() const { return m_model.isBand(); }
    QString name() const { return m_model.name(); }
    // Position and size as they stand on screen, in the template's units.
    QRectF geometry() const { return QRectF(pos(), rect().size()); }
    // Where the handle is, in item coordinates (hit test and drawing).
    QRectF handleRect(Handle handle) const;
    QRectF captionRect() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Handle handleAt(const QPointF &pos) const;
    double snapped(double value) const;
    double handleSize() const;
    void paintBand(QPainter *painter) const;
    void paintGrid(QPainter *painter) const;
    void paintObject(QPainter *painter) const;
    void paintMemo(QPainter *painter) const;

    ReportItem m_model;
    const ReportDesignerCanvas *m_canvas;
    Changed m_onChanged;
    Handle m_handle = Handle::None;
    QRectF m_startGeometry;
    QPointF m_grabOffset;
};
