/*
 * Holds a report's pages either in memory or in a shared ReportPageSpool, with m_where telling
 * where each page index lives. Every page's size is also kept apart in m_sizes, so sizeMm() never
 * reads the file. A memory slot is stored as -1 - index, so it is always negative, while a file
 * offset is zero or more; both fit in one qint64. Copies share the spool through the shared_ptr.
 */
#include "ReportPages.h"

#include "ReportPageSpool.h"

ReportPages::ReportPages() = default;
ReportPages::ReportPages(const ReportPages &other) = default;
ReportPages &ReportPages::operator=(const ReportPages &other) = default;
ReportPages::ReportPages(ReportPages &&) noexcept = default;
ReportPages &ReportPages::operator=(ReportPages &&) noexcept = default;
ReportPages::~ReportPages() = default;

const PreparedPage &ReportPages::operator[](size_t index) const
{
    // For example, -3 means m_memory[2], and 4096 means the record that starts at that offset in
    // the file.
    const qint64 where = m_where[index];
    if (where < 0)
        return m_memory[size_t(-1 - where)];
    return m_spool->read(where, kReadPages);
}

void ReportPages::push_back(PreparedPage page)
{
    m_sizes.push_back(page.sizeMm);
    // A negative setting counts as zero, which sends every page to the file. Pages the file
    // refused also fill m_memory and count toward the limit.
    if (m_memory.size() >= size_t(std::max(0, m_memoryPages))) {
        if (!m_spool)
            m_spool = std::make_shared<ReportPageSpool>();
        if (const auto offset = m_spool->write(page)) {
            m_where.push_back(*offset);
            ++m_spooledCount;
            return;
        }
    }
    // Pages the file cannot take stay in memory rather than being lost.
    m_where.push_back(-1 - qint64(m_memory.size()));
    m_memory.push_back(std::move(page));
}

void ReportPages::clear()
{
    m_sizes.clear();
    m_memory.clear();
    m_where.clear();
    m_spooledCount = 0;
    m_spool.reset();
}

// Shifts a primitive down by dy. A line moves both of its ends; every other kind moves its rect
// and also, except for boxes, its clip when one is set.
void translatePrimitive(ReportPrimitive &primitive, double dy)
{
    const QPointF by(0, dy);
    std::visit([&by](auto &p) {
        using T = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<T, ReportLineItem>) {
            p.from += by;
            p.to += by;
        } else {
            p.rect.translate(by);
            if constexpr (!std::is_same_v<T, ReportBoxItem>)
                if (!p.clip.isNull())
                    p.clip.translate(by);
        }
    }, primitive);
}
