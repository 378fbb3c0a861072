#pragma once

#include "platform/report/PreparedReport.h"

#include <QTreeWidget>

// The report's group headers as a tree, nested as the groups are; choosing one
// asks for the place it was printed.
class ReportPreviewOutline : public QTreeWidget {
    Q_OBJECT
public:
    explicit ReportPreviewOutline(const std::vector<ReportOutlineEntry> &outline, QWidget *parent = nullptr);

    // Shows another report's groups (after a new layout or an opened file).
    void setEntries(const std::vector<ReportOutlineEntry> &outline);

signals:
    void entryChosen(int page, double top);   // top in report pixels
};
