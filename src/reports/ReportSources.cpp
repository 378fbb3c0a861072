#include "reports/ReportSources.h"

#include "reports/DatasetCursor.h"

ReportSources &ReportSources::instance()
{
    static ReportSources sources;
    return sources;
}

void ReportSources::addDataset(const QString &name, Dataset *dataset)
{
    auto cursor = std::make_shared<DatasetCursor>(dataset);
    m_entries.insert(name, Entry{cursor, cursor.get()});
}

void ReportSources::addCursor(const QString &name, ReportCursor *cursor)
{
    m_entries.insert(name, Entry{nullptr, cursor});
}

void ReportSources::remove(const QString &name)
{
    m_entries.remove(name);
}

QStringList ReportSources::names() const
{
    QStringList result = m_entries.keys();
    result.sort();
    return result;
}

ReportCursor *ReportSources::cursor(const QString &name) const
{
    const auto it = m_entries.constFind(name);
    return it == m_entries.constEnd() ? nullptr : it->cursor;
}
