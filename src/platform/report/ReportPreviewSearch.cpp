#include "platform/report/ReportPreviewSearch.h"

#include <QLocale>
#include <algorithm>

QList<ReportPreviewMatch> findInReport(const PreparedReport &report, const QString &text)
{
    QList<ReportPreviewMatch> matches;
    if (text.isEmpty())
        return matches;
    // Turkish casing, so that "ışık" finds "IŞIK" and "iki" finds "İKİ".
    const QLocale turkish(QLocale::Turkish);
    const QString needle = turkish.toLower(text);
    for (int page = 0; page < report.pageCount(); ++page) {
        QList<ReportPreviewMatch> onPage;
        for (const ReportPrimitive &primitive : report.pages[size_t(page)].items) {
            const auto *item = std::get_if<ReportTextItem>(&primitive);
            // Layout breaks long texts into lines; a phrase may span a break.
            if (item && turkish.toLower(QString(item->text).replace(u'\n', u' ')).contains(needle))
                onPage << ReportPreviewMatch{page, item->rect};
        }
        std::stable_sort(onPage.begin(), onPage.end(), [](const auto &a, const auto &b) {
            return a.rect.top() < b.rect.top() || (a.rect.top() == b.rect.top() && a.rect.left() < b.rect.left());
        });
        matches << onPage;
    }
    return matches;
}
