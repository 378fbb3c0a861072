#pragma once

#include <QWidget>

class QGraphicsView;

// A ruler in millimetres beside the designer's page view: 0 at the corner of
// the printable area, numbers every centimetre, and a mark where the mouse is.
class ReportDesignerRuler : public QWidget {
    Q_OBJECT
public:
    ReportDesignerRuler(Qt::Orientation orientation, QGraphicsView *view, QWidget *parent = nullptr);

    void setOrigin(double sceneCoordinate);   // scene x (or y) of 0 mm
    void setMarker(double sceneCoordinate);   // where the mouse is, in scene units

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double toRuler(double sceneCoordinate) const;   // ruler pixels
    double fromRuler(double rulerPixel) const;       // scene units

    Qt::Orientation m_orientation;
    QGraphicsView *m_view;
    double m_origin = 0;
    double m_marker = -1e9;
};
