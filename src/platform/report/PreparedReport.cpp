/*
 * Lists a page's text items in reading order by sorting them top to bottom, then left to right.
 */
#include "PreparedReport.h"

#include <algorithm>

QStringList PreparedReport::texts(int page) const
{
    const PreparedPage &shown = pages[size_t(page)];
    std::vector<const ReportTextItem *> items;
    for (const ReportPrimitive &p : shown.items)
        if (const auto *t = std::get_if<ReportTextItem>(&p))
            items.push_back(t);
    // stable_sort keeps page order for items at the same spot.
    std::stable_sort(items.begin(), items.end(), [](const auto *a, const auto *b) {
        return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    QStringList list;
    for (const auto *t : items)
        list.append(t->text);
    return list;
}
