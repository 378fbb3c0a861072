#include "ReportTextGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSameRow = 3;      // px: texts whose tops differ less share a row
constexpr double kSameColumn = 4;   // px: lefts closer than this share a column
}

ReportTextGrid::ReportTextGrid(const PreparedReport &report)
{
    struct Placed {
        int page;
        const ReportTextItem *item;
    };
    std::vector<Placed> texts;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const ReportPrimitive &p : report.pages[size_t(page)].items)
            if (const auto *t = std::get_if<ReportTextItem>(&p); t && !t->text.trimmed().isEmpty())
                texts.push_back({page, t});

    std::vector<double> lefts;
    for (const Placed &t : texts)
        lefts.push_back(t.item->rect.left());
    std::sort(lefts.begin(), lefts.end());
    for (const double l : lefts)
        if (m_columns.empty() || l - m_columns.back() > kSameColumn)
            m_columns.push_back(l);

    std::stable_sort(texts.begin(), texts.end(), [](const Placed &a, const Placed &b) {
        if (a.page != b.page)
            return a.page < b.page;
        return a.item->rect.top() < b.item->rect.top();
    });
    for (const Placed &t : texts) {
        if (m_rows.empty() || m_rows.back().page != t.page
            || t.item->rect.top() - m_rows.back().top > kSameRow)
            m_rows.push_back({t.page, t.item->rect.top(), {}});
        const double left = t.item->rect.left();
        // Every left lies at or after the start of its own cluster.
        const auto col = std::upper_bound(m_columns.begin(), m_columns.end(), left) - 1;
        QString text = t.item->text;
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_rows.back().cells.push_back({int(col - m_columns.begin()), text, &report.style(t.item->style)});
    }
    for (Row &row : m_rows)
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const Cell &a, const Cell &b) { return a.column < b.column; });
}
