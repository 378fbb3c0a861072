/*
 * Keeps, per dataset name, the cursors that screens register, in one instance shared by the whole
 * program; the latest registration of a name answers cursor(), and remove() takes out only the
 * cursor it is given.
 */
#include "reports/ReportSources.h"

#include "reports/DatasetCursor.h"

ReportSources &ReportSources::instance()
{
    static ReportSources sources;
    return sources;
}

ReportCursor *ReportSources::addDataset(const QString &name, Dataset *dataset)
{
    // The entry holds the only shared_ptr to this DatasetCursor, so removing the entry destroys
    // it.
    auto cursor = std::make_shared<DatasetCursor>(dataset);
    m_entries[name].append(Entry{cursor, cursor.get()});
    return cursor.get();
}

void ReportSources::addCursor(const QString &name, ReportCursor *cursor)
{
    m_entries[name].append(Entry{nullptr, cursor});
}

void ReportSources::remove(const QString &name, const ReportCursor *cursor)
{
    const auto it = m_entries.find(name);
    if (it == m_entries.end())
        return;
    it->removeIf([cursor](const Entry &entry) { return entry.cursor == cursor; });
    if (it->isEmpty())
        m_entries.erase(it);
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
    return it == m_entries.constEnd() ? nullptr : it->constLast().cursor;
}
