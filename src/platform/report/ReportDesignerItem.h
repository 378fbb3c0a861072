#pragma once

#include "platform/report/ReportItem.h"

#include <QGraphicsRectItem>
#include <functional>

// A band or an object of the template on the designer's page. Objects move with
// the mouse and resize from their lower right corner; bands resize their height
// from their lower edge. The designer is told when a drag ends.
class ReportDesignerItem : public QGraphicsRectItem {
public:
    using Changed = std::function<void(ReportDesignerItem *item)>;

    ReportDesignerItem(const ReportItem &model, Changed onChanged, QGraphicsItem *parent = nullptr);

    const ReportItem &model() const { return m_model; }
    bool isBand() const { return m_model.isBand(); }
    QString name() const { return m_model.name(); }
    // Position and size as they stand on screen, in the template's units.
    QRectF geometry() const { return QRectF(pos(), rect().size()); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool onGrip(const QPointF &pos) const;
    void paintBand(QPainter *painter) const;
    void paintObject(QPainter *painter) const;
    void paintMemo(QPainter *painter) const;

    ReportItem m_model;
    Changed m_onChanged;
    bool m_resizing = false;
    QRectF m_startGeometry;
    QPointF m_gripOffset;
};
