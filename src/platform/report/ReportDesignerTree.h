#pragma once

#include "platform/report/ReportItem.h"

#include <QTreeWidget>

// The page's bands in their order with the objects in each, for finding and
// choosing an item that is small, hidden or covered on the page.
class ReportDesignerTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportDesignerTree(QWidget *parent = nullptr);

    void showPage(const ReportItem &page);
    void setSelectedNames(const QStringList &names);

signals:
    void namesChosen(const QStringList &names);

private:
    bool m_filling = false;
};
