#include "ReportTextGrid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSameRow = 3;      // px: texts whose tops differ less share a row
constexpr double kSameColumn = 4;   // px: lefts closer than this share a column
}

ReportTextGrid::ReportTextGrid(const PreparedReport &report)
{
    // Pages are read one at a time (they may come from a file): the texts are copied out.
    struct Placed {
        int page;
        QRectF rect;
        QString text;
        int style;
    };
    std::vector<Placed> texts;
    for (int page = 0; page < report.pageCount(); ++page)
        for (const ReportPrimitive &p : report.pages[size_t(page)].items)
            if (const auto *t = std::get_if<ReportTextItem>(&p); t && !t->text.trimmed().isEmpty())
                texts.push_back({page, t->rect, t->text, t->style});

    std::vector<double> lefts;
    for (const Placed &t : texts)
        lefts.push_back(t.rect.left());
    std::sort(lefts.begin(), lefts.end());
    for (const double l : lefts)
        if (m_columns.empty() || l - m_columns.back() > kSameColumn)
            m_columns.push_back(l);

    std::stable_sort(texts.begin(), texts.end(), [](const Placed &a, const Placed &b) {
        if (a.page != b.page)
            return a.page < b.page;
        return a.rect.top() < b.rect.top();
    });
    for (Placed &t : texts) {
        if (m_rows.empty() || m_rows.back().page != t.page || t.rect.top() - m_rows.back().top > kSameRow)
            m_rows.push_back({t.page, t.rect.top(), {}});
        // Every left lies at or after the start of its own cluster.
        const auto col = std::upper_bound(m_columns.begin(), m_columns.end(), t.rect.left()) - 1;
        t.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_rows.back().cells.push_back({int(col - m_columns.begin()), t.text, &report.style(t.style)});
    }
    for (Row &row : m_rows)
        std::stable_sort(row.cells.begin(), row.cells.end(),
                         [](const Cell &a, const Cell &b) { return a.column < b.column; });
}
