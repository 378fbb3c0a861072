#pragma once

#include "platform/db/Transaction.h"
#include "platform/report/ReportEngine.h"
#include "student_reports/StudentReportQueries.h"

#include <QList>
#include <memory>
#include <utility>

class Dataset;
class QWidget;

// Closes the dataset and sets it up for the query (statement and bound values), to be opened.
void setReportQuery(Dataset &dataset, const ReportQuery &query);

// A list screen's "Listele": reads the query afresh into the list, whose
// transaction is the screen's read-only snapshot, and ends the snapshot so the
// next run sees what was booked meanwhile. False when the user cancelled.
bool listSnapshot(Dataset &list, const ReportQuery &query, QWidget *screen);

// One run of a financial report: every dataset and figure of the run is read in
// one read-only snapshot, so the totals and the lists printed beside them agree
// even while other PCs keep booking. The snapshot ends with finish() (or with
// the run); the datasets keep their rows for the preview.
class ReportRun {
public:
    ReportRun();
    ~ReportRun();

    Transaction &transaction() { return m_tr; }

    // Opens the query as the report dataset `name` (with a progress the user can
    // cancel: false then).
    bool open(const QString &name, const ReportQuery &query, QWidget *screen);
    Dataset *dataset(const QString &name) const;

    // Ends the snapshot and previews the template over the datasets opened.
    void show(const QString &templateName, const QString &caption, const ReportResolver &values, QWidget *parent);

private:
    Transaction m_tr;
    QList<std::pair<QString, std::shared_ptr<Dataset>>> m_datasets;
};
