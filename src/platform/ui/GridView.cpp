/*
 * Makes Tab, Shift+Tab and Enter in an editable grid step cell by cell in on-screen column order,
 * wrapping to the next or previous row, instead of moving between tree rows. neighbourCell finds
 * the target. moveCursor, focusNextPrevChild, keyPressEvent and closeEditor each route their moves
 * to it.
 */
#include "GridView.h"

#include <QHeaderView>
#include <QKeyEvent>

QModelIndex GridView::neighbourCell(const QModelIndex &from, bool forward) const
{
    if (!from.isValid())
        return {};
    const QHeaderView *columns = header();
    QModelIndex row = from.siblingAtColumn(0);
    // Walking visual positions follows columns the user has dragged, not model order.
    int visual = columns->visualIndex(from.column());
    for (;;) {
        visual += forward ? 1 : -1;
        if (visual < 0 || visual >= columns->count()) {
            // Past either end, moves to the row the tree shows above or below. It returns invalid
            // at the first or last row.
            row = forward ? indexBelow(row) : indexAbove(row);
            if (!row.isValid())
                return {};
            visual = forward ? 0 : columns->count() - 1;
        }
        const int logical = columns->logicalIndex(visual);
        // Hidden sections are skipped, so the loop keeps going until it reaches a visible column
        // or runs out of rows.
        if (logical >= 0 && !columns->isSectionHidden(logical))
            return row.siblingAtColumn(logical);
    }
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // An editor closed by Tab asks for the next item; in a tree that would be the
    // row below.
    if (isEditable() && (action == MoveNext || action == MovePrevious))
        return neighbourCell(currentIndex(), action == MoveNext);
    return QTreeView::moveCursor(action, modifiers);
}

bool GridView::moveToNeighbour(bool forward)
{
    const QModelIndex next = neighbourCell(currentIndex(), forward);
    if (!next.isValid())
        return false;
    setCurrentIndex(next);
    return true;
}

bool GridView::focusNextPrevChild(bool next)
{
    // While an editor is open, the base class handles Tab: it closes the editor, which then asks
    // moveCursor for the next cell.
    if (isEditable() && state() != EditingState && moveToNeighbour(next))
        return true;
    return QTreeView::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Accepts plain or keypad Enter only, so Ctrl+Enter reaches the base. The key is consumed even
    // at the last cell, where nothing moves.
    if (enter && isEditable() && !(event->modifiers() & ~Qt::KeypadModifier)) {
        moveToNeighbour(true);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeView::closeEditor(editor, hint);
    // Enter in a cell editor hands the value over and moves on, as Enter does on a cell.
    if (hint == QAbstractItemDelegate::SubmitModelCache && isEditable())
        moveToNeighbour(true);
}
