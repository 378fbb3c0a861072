#pragma once

#include "platform/report/PreparedReport.h"

#include <QList>
#include <QRectF>
#include <QString>

// A place where a searched text was found: the page and the text item's box.
struct ReportPreviewMatch {
    int page = 0;
    QRectF rect;
    bool operator==(const ReportPreviewMatch &) const = default;
};

// Every text item of the prepared pages that contains `text` (case-blind by
// Turkish rules), in page order and top to bottom.
QList<ReportPreviewMatch> findInReport(const PreparedReport &report, const QString &text);
