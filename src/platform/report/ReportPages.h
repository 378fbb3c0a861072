#pragma once

#include "ReportPrimitive.h"

#include <deque>
#include <memory>
#include <vector>

class ReportPageSpool;

// The pages of a prepared report. The first pages stay in memory; beyond
// memoryPages() each page added is written to a temporary file and read back
// when asked for, so a long report needs little memory. Reads the usual
// container way: size(), [i], range-for, push_back(). A page in memory stays
// where it is; one read back from the file is valid until kReadPages other
// pages have been read after it, which is plenty for going through pages one
// at a time. Copies of the store share the file.
class ReportPages {
public:
    static constexpr int kDefaultMemoryPages = 200;
    static constexpr int kReadPages = 4;

    ReportPages();
    ReportPages(const ReportPages &other);
    ReportPages &operator=(const ReportPages &other);
    ReportPages(ReportPages &&) noexcept;
    ReportPages &operator=(ReportPages &&) noexcept;
    ~ReportPages();

    // Pages added from now on beyond this count go to the file.
    void setMemoryPages(int pages) { m_memoryPages = pages; }
    int memoryPages() const { return m_memoryPages; }
    // How many pages live in the temporary file.
    int spooledPages() const { return int(m_spooledCount); }

    size_t size() const { return m_sizes.size(); }
    bool empty() const { return m_sizes.empty(); }
    QSizeF sizeMm(size_t index) const { return m_sizes[index]; }
    const PreparedPage &operator[](size_t index) const;
    const PreparedPage &front() const { return (*this)[0]; }
    const PreparedPage &back() const { return (*this)[size() - 1]; }
    void push_back(PreparedPage page);
    void clear();

    class const_iterator {
    public:
        using value_type = PreparedPage;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        const_iterator(const ReportPages *pages, size_t index) : m_pages(pages), m_index(index) {}
        const PreparedPage &operator*() const { return (*m_pages)[m_index]; }
        const_iterator &operator++() { ++m_index; return *this; }
        const_iterator operator++(int) { const_iterator old = *this; ++m_index; return old; }
        bool operator==(const const_iterator &o) const { return m_index == o.m_index; }

    private:
        const ReportPages *m_pages = nullptr;
        size_t m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    int m_memoryPages = kDefaultMemoryPages;
    std::vector<QSizeF> m_sizes;
    std::deque<PreparedPage> m_memory;         // the first pages, and any the file could not take
    std::vector<qint64> m_where;               // by page: file offset, or -1 - index in m_memory
    size_t m_spooledCount = 0;
    std::shared_ptr<ReportPageSpool> m_spool;
};
