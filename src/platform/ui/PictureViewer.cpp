/*
 * Shows one pixmap in a scroll area through a label that is resized to the zoomed size. m_zoom
 * holds a fixed factor, or 0 for fit-to-window. effectiveZoom turns 0 into the fit factor, and
 * every change goes through setZoom and render. Buttons, Ctrl+wheel and the +/- keys step the zoom
 * by 1.25.
 */
#include "platform/ui/PictureViewer.h"

#include "platform/ui/LayoutBuilder.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr double kStep = 1.25;
constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 16.0;
}

PictureViewer::PictureViewer(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmResimGoster"));
    setWindowTitle(QStringLiteral(" "));
    setEscapeCloses(true);
    resize(640, 520);
    LayoutBuilder page(this);
    m_area = page.add(new QScrollArea(this), 1);
    m_area->setAlignment(Qt::AlignCenter);
    m_label = new QLabel(m_area);
    m_label->setAlignment(Qt::AlignCenter);
    m_area->setWidget(m_label);
    m_area->setWidgetResizable(false);
    ButtonBar bar = page.buttonBar(false);
    connect(bar.add(QStringLiteral("btnUzaklastir"), QStringLiteral("-")), &QPushButton::clicked, this,
            &PictureViewer::zoomOut);
    connect(bar.add(QStringLiteral("btnSigdir"), QStringLiteral("Sığdır")), &QPushButton::clicked, this,
            &PictureViewer::fitToWindow);
    connect(bar.add(QStringLiteral("btnYakinlastir"), QStringLiteral("+")), &QPushButton::clicked, this,
            &PictureViewer::zoomIn);
    bar.stretch();
    connect(bar.add(QStringLiteral("btnKapat"), QStringLiteral("Kapat")), &QPushButton::clicked, this,
            &PictureViewer::reject);
}

void PictureViewer::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    render();
}

void PictureViewer::setZoom(double factor)
{
    // Positive factors are clamped to 0.05..16; zero or a negative factor selects fit mode.
    m_zoom = factor <= 0 ? 0 : qBound(kMinZoom, factor, kMaxZoom);
    render();
}

void PictureViewer::zoomIn()
{
    // Steps from the shown factor, so from a fitted 0.4 the next step is 0.5.
    setZoom(effectiveZoom() * kStep);
}

void PictureViewer::zoomOut()
{
    setZoom(effectiveZoom() / kStep);
}

double PictureViewer::effectiveZoom() const
{
    if (m_zoom > 0 || m_picture.isNull())
        return m_zoom > 0 ? m_zoom : 1.0;
    const QSize room = m_area->viewport()->size();
    // The fit factor is the smaller of the two ratios: a 1200x400 picture in a 600x400 viewport
    // gives min(0.5, 1.0) = 0.5.
    return qMin(double(room.width()) / m_picture.width(), double(room.height()) / m_picture.height());
}

void PictureViewer::render()
{
    if (m_picture.isNull()) {
        m_label->clear();
        return;
    }
    const double zoom = effectiveZoom();
    // The size is at least 1x1 pixel, so a tiny zoom of a small picture still yields a valid size.
    const QSize size = (QSizeF(m_picture.size()) * zoom).toSize().expandedTo(QSize(1, 1));
    m_label->setPixmap(m_picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_label->resize(size);
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Only fit mode depends on the viewport size, so a fixed zoom needs no redraw here.
    if (m_zoom == 0)
        render();
}

void PictureViewer::wheelEvent(QWheelEvent *event)
{
    // Without Ctrl, the event goes to Form unchanged.
    if (!(event->modifiers() & Qt::ControlModifier)) {
        Form::wheelEvent(event);
        return;
    }
    event->angleDelta().y() > 0 ? zoomIn() : zoomOut();
    event->accept();
}

void PictureViewer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Plus) {
        zoomIn();
    } else if (event->key() == Qt::Key_Minus) {
        zoomOut();
    } else {
        Form::keyPressEvent(event);
    }
}
