/*
 * Keeps the datasets, resolver, clock and progress callback between calls and runs a whole layout
 * in prepare. The template is compiled once and laid out by ReportLayout, twice when [TotalPages#]
 * is used, and every cursor is finished whatever the outcome.
 */
#include "ReportEngine.h"

#include "ReportCompiler.h"
#include "ReportLayout.h"
#include "ReportTextMeasurer.h"

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

void ReportEngine::addDataset(const QString &name, ReportCursor *cursor)
{
    // Names are stored upper-case, so a name that differs only in case replaces the earlier
    // dataset.
    m_datasets.insert(name.toUpper(), cursor);
}

void ReportEngine::removeDatasets() { m_datasets.clear(); }
void ReportEngine::setResolver(ReportResolver resolver) { m_resolver = std::move(resolver); }
void ReportEngine::setNow(const QDateTime &now) { m_now = now; }
void ReportEngine::setProgress(ReportProgress progress) { m_progress = std::move(progress); }

PreparedReport ReportEngine::prepare(const ReportTemplate &report)
{
    m_cancelled = false;
    PreparedReport prepared;
    try {
        prepared = layOut(report);
    } catch (const ReportLayout::Cancelled &) {
        m_cancelled = true;
    } catch (...) {
        finishCursors();
        throw;
    }
    finishCursors();
    return prepared;
}

void ReportEngine::finishCursors()
{
    for (ReportCursor *cursor : std::as_const(m_datasets))
        if (cursor)
            cursor->finish();
}

PreparedReport ReportEngine::layOut(const ReportTemplate &report)
{
    ReportTextMeasurer measurer;
    const ReportCompiledReport compiled = ReportCompiler(measurer).compile(report);
    m_warnings = compiled.warnings;
    // Taken once, so both passes and every page print the same moment.
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    // [TotalPages#] needs the page count before the pages are made: count them first.
    int totalPages = 0;
    if (compiled.usesTotalPages) {
        ReportLayout counting(compiled, measurer, m_datasets, m_resolver, now, m_progress);
        counting.run(0, false);
        totalPages = counting.pageCount();
    }
    ReportLayout layout(compiled, measurer, m_datasets, m_resolver, now, m_progress);
    PreparedReport prepared = layout.run(totalPages, true, m_memoryPages);
    prepared.styles = compiled.styles;
    // Only the final pass adds its warnings; those from the counting pass are dropped.
    m_warnings += layout.warnings();
    m_warnings.removeDuplicates();
    prepared.warnings = m_warnings;
    return prepared;
}
