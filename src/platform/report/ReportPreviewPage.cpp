/*
 * Draws one page through PageRenderer at m_scale and sizes itself to the page size times that
 * scale, so a surrounding scroll area can scroll it. It holds only a reference to the report,
 * which must outlive the widget, and m_page must be a valid page index whenever the report is not
 * empty.
 */
#include "platform/report/ReportPreviewPage.h"

#include "platform/report/PageRenderer.h"

#include <QPainter>

ReportPreviewPage::ReportPreviewPage(const PreparedReport &report, QWidget *parent)
    : QWidget(parent), m_report(report)
{
    // paintEvent fills the whole rect white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportPreviewPage::setPage(int page)
{
    m_page = page;
    // A highlight belongs to the page it was found on, so a page change drops it.
    m_highlight = QRectF();
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPreviewPage::setScale(double scale)
{
    // Example: a scale of 10 is kept at 8, and one of 0.01 at 0.05.
    m_scale = qBound(0.05, scale, 8.0);
    updateGeometry();
    resize(sizeHint());
    update();
}

void ReportPreviewPage::setHighlight(const QRectF &rect)
{
    m_highlight = rect;
    update();
}

QRect ReportPreviewPage::highlightOnScreen() const
{
    const QRectF r(m_highlight.topLeft() * m_scale, m_highlight.size() * m_scale);
    // toAlignedRect rounds outwards, so the mark covers the whole text.
    return r.toAlignedRect();
}

QSize ReportPreviewPage::sizeHint() const
{
    // With no pages there is nothing to size from, so a fixed blank sheet is shown.
    if (m_report.isEmpty())
        return QSize(200, 280);
    return (m_report.pages[size_t(m_page)].sizePx() * m_scale).toSize();
}

void ReportPreviewPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_report.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The renderer's changes to the painter are undone before the highlight is drawn.
    painter.save();
    PageRenderer::draw(painter, m_report, m_page, m_scale);
    painter.restore();
    if (!m_highlight.isNull()) {
        painter.setPen(QPen(QColor(255, 140, 0), 2));
        painter.setBrush(QColor(255, 230, 0, 90));
        painter.drawRect(highlightOnScreen());
    }
}
