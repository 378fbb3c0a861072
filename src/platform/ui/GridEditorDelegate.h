#pragma once

#include <QStyledItemDelegate>

class GridModel;

// Editors of an editable DataGrid's cells: a look-up column edits its key with
// a drop-down of the look-up list's names, a column with choices edits its text
// with a drop-down of them; other columns get Qt's editor for the value's type.
class GridEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridEditorDelegate(GridModel *model, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    // Rows tall enough for the dots of capital "Ö", "Ü", "İ" and for a cell's editor.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    GridModel *m_model;
};
