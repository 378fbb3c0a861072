#pragma once

#include "PreparedReport.h"
#include "ReportCursor.h"
#include "ReportTemplate.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

// Asked for every variable a template names that is neither a field nor one
// of the template's own variables. No value: the variable prints empty.
using ReportResolver = std::function<std::optional<QVariant>(const QString &name)>;

// Asked after every data row laid out, with the rows laid out so far; returning
// false stops the layout.
using ReportProgress = std::function<bool(int rows)>;

// Lays out a template over named datasets into pages.
class ReportEngine {
public:
    ReportEngine();
    ~ReportEngine();

    // The cursor is not owned and must live until prepare() returns.
    void addDataset(const QString &name, ReportCursor *cursor);
    void removeDatasets();
    void setResolver(ReportResolver resolver);
    // The moment [Date] and [Time] print; the current time when not set.
    void setNow(const QDateTime &now);
    void setProgress(ReportProgress progress);
    // Pages beyond this many are kept in a temporary file (see ReportPages).
    void setMemoryPages(int pages) { m_memoryPages = pages; }

    // Lays the report out; every cursor is finished afterwards, also when it failed.
    // A layout the progress stopped gives no pages and sets wasCancelled().
    PreparedReport prepare(const ReportTemplate &report);
    bool wasCancelled() const { return m_cancelled; }
    // Problems met by the last prepare(): expressions that did not parse, object types
    // not supported and the like, each once; the prepared report carries them too.
    QStringList warnings() const { return m_warnings; }

private:
    PreparedReport layOut(const ReportTemplate &report);
    void finishCursors();

    QHash<QString, ReportCursor *> m_datasets;   // upper-case name
    ReportResolver m_resolver;
    ReportProgress m_progress;
    bool m_cancelled = false;
    QDateTime m_now;
    int m_memoryPages = ReportPages::kDefaultMemoryPages;
    QStringList m_warnings;
};
