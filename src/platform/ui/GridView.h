#pragma once

#include <QTreeView>

// The view inside DataGrid. While the grid is editable it moves like a sheet:
// Tab and Enter go to the next cell (the next row's first at the end of a row),
// Shift+Tab to the previous one, also out of an open cell editor; Tab on the last
// cell leaves the grid. Typing into a cell starts editing it (the grid's edit
// triggers).
class GridView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

    // The next (or previous) visible cell in reading order; invalid at either end.
    QModelIndex neighbourCell(const QModelIndex &from, bool forward) const;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool isEditable() const { return editTriggers() != NoEditTriggers; }
    bool moveToNeighbour(bool forward);
};
