/*
 * Draws summary lines under the grid's columns by reading section positions from the header on
 * every paint. The constructor repaints whenever the header resizes, moves or re-lays out its
 * sections. setTexts() replaces the texts, resizes the footer and hides it when there is nothing
 * to show. setLeftOffset() shifts every column by the view's frame width.
 */
#include "GridFooter.h"

#include <QHeaderView>
#include <QPainter>

GridFooter::GridFooter(QHeaderView *header, QWidget *parent) : QWidget(parent), m_header(header)
{
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
}

void GridFooter::setTexts(const QMap<int, QStringList> &textsByColumn, const QSet<int> &rightAligned)
{
    m_texts = textsByColumn;
    m_rightAligned = rightAligned;
    // sizeHint depends on the largest number of lines, so the layout has to ask for the size
    // again.
    updateGeometry();
    setVisible(!m_texts.isEmpty());
    update();
}

void GridFooter::setLeftOffset(int offset)
{
    m_leftOffset = offset;
    update();
}

QSize GridFooter::sizeHint() const
{
    qsizetype lines = 1;
    for (const QStringList &texts : m_texts)
        lines = qMax(lines, texts.size());
    // At least one line is reserved. With 3 lines and a font height of 13 the height is 3 * (13 +
    // 4) + 4 = 55.
    return QSize(100, int(lines) * (fontMetrics().height() + 4) + 4);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect().topLeft(), rect().topRight());
    painter.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = fontMetrics().height() + 4;
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        const int column = it.key();
        // Texts for columns the header lacks or hides are skipped, so stale keys draw nothing.
        if (column >= m_header->count() || m_header->isSectionHidden(column))
            continue;
        // The viewport position already reflects horizontal scrolling and moved sections, so each
        // text follows its column; each cell keeps 3 pixels of padding on both sides.
        const int left = m_leftOffset + m_header->sectionViewportPosition(column);
        const int width = m_header->sectionSize(column);
        for (int line = 0; line < it.value().size(); ++line) {
            const QRect cell(left + 3, 2 + line * lineHeight, width - 6, lineHeight);
            painter.drawText(cell, (m_rightAligned.contains(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                             it.value().at(line));
        }
    }
}
