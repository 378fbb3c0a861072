#pragma once

#include <QObject>

class GridHeader;
class QTreeView;

// Tool tips of a grid: a cell or a caption whose text the column cuts shows it
// whole; a text that fits shows none.
class GridToolTips : public QObject {
    Q_OBJECT
public:
    GridToolTips(QTreeView *view, GridHeader *header);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeView *m_view;
    GridHeader *m_header;
};
