/*
 * Loads report queries into datasets and runs them under one read-only snapshot. setReportQuery
 * only prepares a dataset, and listSnapshot opens a screen's list and then commits that list's own
 * transaction. ReportRun instead opens each named dataset on its single transaction and keeps them
 * in opening order. show commits that transaction and hands the datasets to the preview through
 * cursors.
 */
#include "financial_reports/ReportRun.h"

#include "data/uDmodulKres.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Progress.h"
#include "reports/DatasetCursor.h"
#include "reports/ReportService.h"

#include <vector>

void setReportQuery(Dataset &dataset, const ReportQuery &query)
{
    // Closing first lets the statement and parameters be replaced on a dataset that still holds an
    // earlier run's rows.
    dataset.close();
    dataset.setSelectSql(query.sql);
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it)
        dataset.setParam(it.key(), it.value());
}

bool listSnapshot(Dataset &list, const ReportQuery &query, QWidget *screen)
{
    setReportQuery(list, query);
    const bool opened = openWithProgress(&list, screen);
    // The commit runs even when the user cancelled, so the next Listele always starts a fresh
    // snapshot.
    list.transaction()->commit();
    return opened;
}

ReportRun::ReportRun() : m_tr(&dModulKres->db, Transaction::Access::ReadOnlySnapshot) {}

ReportRun::~ReportRun()
{
    // Also ends the snapshot when a run is dropped early, for example after open returned false.
    m_tr.commit();
}

bool ReportRun::open(const QString &name, const ReportQuery &query, QWidget *screen)
{
    auto dataset = std::make_shared<Dataset>(&m_tr);
    dataset->setObjectName(name);
    setReportQuery(*dataset, query);
    // On cancel the new dataset is not added to m_datasets, so it goes away with the shared
    // pointer.
    if (!openWithProgress(dataset.get(), screen))
        return false;
    m_datasets.append({name, dataset});
    return true;
}

Dataset *ReportRun::dataset(const QString &name) const
{
    // Linear search in which the first match wins: a name opened twice finds the earlier dataset,
    // and an unknown name gives nullptr.
    for (const auto &[n, dataset] : m_datasets)
        if (n == name)
            return dataset.get();
    return nullptr;
}

void ReportRun::show(const QString &templateName, const QString &caption, const ReportResolver &values,
                     QWidget *parent)
{
    m_tr.commit();
    // The vector owns each DatasetCursor until show returns, while data.datasets holds only their
    // pointers under each dataset's name.
    std::vector<std::unique_ptr<DatasetCursor>> cursors;
    ReportScreenData data;
    for (const auto &[name, dataset] : m_datasets) {
        cursors.push_back(std::make_unique<DatasetCursor>(dataset.get()));
        data.datasets.insert(name, cursors.back().get());
    }
    data.values = values;
    data.caption = caption;
    ReportService::showReport(templateName, data, parent);
}
