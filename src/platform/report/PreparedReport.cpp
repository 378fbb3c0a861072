#include "PreparedReport.h"

#include <algorithm>

bool ReportTextStyle::operator==(const ReportTextStyle &o) const
{
    return font == o.font && color == o.color && alignment == o.alignment && fill == o.fill
           && frameSides == o.frameSides && frameWidth == o.frameWidth && frameColor == o.frameColor
           && gapX == o.gapX && gapY == o.gapY && lineHeight == o.lineHeight && ascent == o.ascent;
}

QStringList PreparedReport::texts(int page) const
{
    std::vector<const ReportTextItem *> items;
    for (const ReportPrimitive &p : pages[size_t(page)].items)
        if (const auto *t = std::get_if<ReportTextItem>(&p))
            items.push_back(t);
    std::stable_sort(items.begin(), items.end(), [](const auto *a, const auto *b) {
        return a->rect.top() < b->rect.top() || (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    QStringList list;
    for (const auto *t : items)
        list.append(t->text);
    return list;
}
