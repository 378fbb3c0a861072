#pragma once

#include "platform/ui/Form.h"

#include <QPixmap>

class QLabel;
class QScrollArea;

// Shows a picture large: fitted to the window at first, then zoomed with the
// buttons, Ctrl + wheel or +/-; "Kapat" or Esc closes it.
class PictureViewer : public Form {
    Q_OBJECT
public:
    explicit PictureViewer(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    double zoom() const { return m_zoom; }  // 0 means fitted to the window
    void setZoom(double factor);
    void zoomIn();
    void zoomOut();
    void fitToWindow() { setZoom(0); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void render();
    double effectiveZoom() const;

    QPixmap m_picture;
    QScrollArea *m_area;
    QLabel *m_label;
    double m_zoom = 0;
};
