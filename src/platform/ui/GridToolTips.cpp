/*
 * Filters tool-tip events on the grid's body and header viewports. It shows a cell's or caption's
 * full text only when the column cuts it; otherwise it hides any open tip. Every tool-tip event is
 * consumed here.
 */
#include "GridToolTips.h"

#include "GridHeader.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QTreeView>

namespace {

// Room a cell leaves around its text.
constexpr int textMargins = 12;

bool isCut(const QString &text, const QFontMetrics &metrics, int width)
{
    // A multi-line text counts as cut. So does one whose width plus margins exceeds the column: 90
    // px of text in a 100 px column gives 102 > 100.
    return text.contains(QLatin1Char('\n')) || metrics.horizontalAdvance(text) + textMargins > width;
}

} // namespace

GridToolTips::GridToolTips(QTreeView *view, GridHeader *header) : QObject(view), m_view(view), m_header(header)
{
    view->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);
}

bool GridToolTips::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    const auto *help = static_cast<QHelpEvent *>(event);
    auto *viewport = static_cast<QWidget *>(watched);
    QString text;
    QRect area;
    if (watched == m_view->viewport()) {
        const QModelIndex index = m_view->indexAt(help->pos());
        area = m_view->visualRect(index);
        text = index.data(Qt::DisplayRole).toString();
        // Empty space below the last row gives an invalid index and no tip.
        if (!index.isValid() || !isCut(text, m_view->fontMetrics(), area.width()))
            text.clear();
    } else {
        const int logical = m_header->logicalIndexAt(help->pos());
        if (logical >= 0) {
            area = QRect(m_header->sectionViewportPosition(logical), 0, m_header->sectionSize(logical),
                         viewport->height());
            if (m_header->captionWidth(logical) > area.width())
                text = m_header->model()->headerData(logical, Qt::Horizontal).toString().trimmed();
        }
    }
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport, area);
    // Returning true keeps the view's own tool-tip handling from running.
    return true;
}
