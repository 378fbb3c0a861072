/*
 * Keeps the bands of a page in order and finds room for new items. A band's top-to-bottom rank and
 * the data band it belongs to decide where a new band is inserted, and the bands below are shifted
 * down to make room within the printable area. Objects are placed in the band under a point,
 * snapped to the grid and kept inside that band. Page sizes and margins are read in millimetres
 * and turned into scene units by kReportPxPerMm; band and object rectangles are in those units.
 */
#include "platform/report/ReportDesignerBands.h"

#include "platform/report/PreparedReport.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using K = ReportItem::Kind;

// Below this height a band is refused instead of being inserted into the little space left.
constexpr double kMinHeight = 8;   // a band squeezed in where the page is nearly full

// Where a band kind stands on the page, top to bottom; every kind of the data
// area shares one place and is ordered by the data band it belongs to.
int placeOf(K kind)
{
    switch (kind) {
    case K::ReportTitle: return 0;
    case K::PageHeader: return 1;
    case K::ColumnHeader: return 2;
    case K::ReportSummary: return 4;
    case K::PageFooter: return 5;
    default: return 3;
    }
}

// The three row-producing kinds that headers, footers, groups and detail bands are placed around.
bool isDataBand(K kind) { return kind == K::MasterData || kind == K::DetailData || kind == K::SubdetailData; }

// Index of the band the new one goes before (n: at the end).
int insertionIndex(const QList<ReportItem> &bands, K kind, const ReportItem &context)
{
    // The bands come in on-page order (inOrder), so each index is a vertical position; returning n
    // appends at the bottom.
    const int n = int(bands.size());
    const auto firstWhere = [&](const std::function<bool(K)> &test) {
        for (int i = 0; i < n; ++i)
            if (test(bands[i].kind()))
                return i;
        return n;
    };
    // The first band of summary or page-footer rank: new data-area bands that have no data band to
    // follow go just above it.
    const int afterData = firstWhere([](K k) { return placeOf(k) >= 4; });
    const int contextIndex = int(bands.indexOf(context));
    // The data band the new one belongs to: the selected one, else the first master.
    int data = contextIndex >= 0 && isDataBand(bands[contextIndex].kind()) ? contextIndex : -1;
    if (data < 0) {
        const int master = firstWhere([](K k) { return k == K::MasterData; });
        data = master < n ? master : -1;
    }
    switch (kind) {
    case K::ReportTitle:
    case K::PageHeader:
    case K::ColumnHeader:
        // A title, page header or column header goes before the first band of higher rank, after
        // any bands of its own kind.
        return firstWhere([kind](K k) { return placeOf(k) > placeOf(kind); });
    case K::ReportSummary:
        return firstWhere([](K k) { return k == K::PageFooter; });
    case K::PageFooter:
        return n;
    case K::MasterData:
        return afterData;
    case K::DetailData:
    case K::SubdetailData:
        return data < 0 ? afterData : data + 1;
    case K::GroupHeader:
    case K::Header: {
        if (data < 0)
            return afterData;
        // Example with [GroupHeader, MasterData] and data 1: a new GroupHeader goes at 1, below
        // the old group, while a Header walks back over the GroupHeader to index 0.
        int at = data;   // a new group is the innermost, right above its rows
        if (kind == K::Header)   // the header comes before every group of its band
            while (at > 0 && (bands[at - 1].kind() == K::GroupHeader || bands[at - 1].kind() == K::Header))
                --at;
        return at;
    }
    case K::GroupFooter:
    case K::Footer: {
        if (data < 0)
            return afterData;
        // Starts below the data band and skips its details and child bands, so a footer closes
        // after all the rows it summarises.
        int at = data + 1;
        while (at < n && (bands[at].kind() == K::DetailData || bands[at].kind() == K::SubdetailData
                          || bands[at].kind() == K::Child))
            ++at;
        if (kind == K::Footer)   // after the group footers: groups close before the list does
            while (at < n && bands[at].kind() == K::GroupFooter)
                ++at;
        return at;
    }
    case K::Child:
        // A child band goes right below the selected band, or into the data area when nothing is
        // selected.
        return contextIndex >= 0 ? contextIndex + 1 : afterData;
    default:
        return afterData;
    }
}

} // namespace

namespace ReportDesignerBands {

QString caption(ReportItem::Kind kind)
{
    switch (kind) {
    case K::ReportTitle: return QStringLiteral("Rapor Başlığı");
    case K::PageHeader: return QStringLiteral("Sayfa Başlığı");
    case K::PageFooter: return QStringLiteral("Sayfa Alt Bilgisi");
    case K::ColumnHeader: return QStringLiteral("Sütun Başlığı");
    case K::Header: return QStringLiteral("Veri Üst Bilgisi");
    case K::Footer: return QStringLiteral("Veri Alt Bilgisi");
    case K::MasterData: return QStringLiteral("Ana Veri");
    case K::DetailData: return QStringLiteral("Detay Veri");
    case K::SubdetailData: return QStringLiteral("Alt Detay Veri");
    case K::GroupHeader: return QStringLiteral("Grup Başlığı");
    case K::GroupFooter: return QStringLiteral("Grup Alt Bilgisi");
    case K::ReportSummary: return QStringLiteral("Rapor Özeti");
    case K::Child: return QStringLiteral("Alt Bant");
    case K::Memo: return QStringLiteral("Yazı");
    case K::SysMemo: return QStringLiteral("Sistem Yazısı");
    case K::Line: return QStringLiteral("Çizgi");
    case K::Shape: return QStringLiteral("Şekil");
    case K::Picture: return QStringLiteral("Resim");
    case K::Gradient: return QStringLiteral("Renk Geçişi");
    case K::Barcode: return QStringLiteral("Barkod");
    case K::Barcode2D: return QStringLiteral("Karekod");
    case K::Subreport: return QStringLiteral("Alt Rapor");
    case K::Table: return QStringLiteral("Tablo");
    default: return QString();
    }
}

// Page attributes are in millimetres, with A4 and 10 mm margins as defaults; with every default
// this gives 190 × 277 mm, scaled to scene units.
QSizeF printableSize(const ReportItem &page)
{
    const auto mm = [&page](const char *name, double fallback) {
        return page.number(QLatin1String(name), fallback);
    };
    return QSizeF(mm("PaperWidth", 210) - mm("LeftMargin", 10) - mm("RightMargin", 10),
                  mm("PaperHeight", 297) - mm("TopMargin", 10) - mm("BottomMargin", 10))
           * kReportPxPerMm;
}

QList<ReportItem> inOrder(const ReportItem &page)
{
    QList<ReportItem> bands = page.bands();
    // The sort is stable, so bands with equal tops keep their order in the template.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const ReportItem &a, const ReportItem &b) { return a.rect().top() < b.rect().top(); });
    return bands;
}

ReportItem insert(ReportItem page, ReportItem::Kind kind, const QString &name, const ReportItem &context,
                  QString *error)
{
    const QList<ReportItem> bands = inOrder(page);
    const QSizeF area = printableSize(page);
    const int at = insertionIndex(bands, kind, context);
    // The new band starts one kGap below the band it follows, or at the very top when it comes
    // first.
    const double top = at > 0 ? bands[at - 1].rect().bottom() + kGap : 0;
    // Bands below move down as one block, keeping their spacing, only as far as needed.
    const auto shiftFor = [&](double height) {
        // Example: with top 40, height 20 and a next band at 50, the bands below move down by 10 +
        // kGap; a next band already low enough gives 0.
        return at < bands.size() ? std::max(0.0, top + height + kGap - bands[at].rect().top()) : 0.0;
    };
    double lowest = top;   // bottom of the last band once the new one is in
    for (int i = at; i < bands.size(); ++i)
        lowest = std::max(lowest, bands[i].rect().bottom());
    const auto bottomWith = [&](double height) {
        // The new bottom of the page's content: the new band itself, or the shifted last band when
        // bands follow it.
        return std::max(top + height, at < bands.size() ? lowest + shiftFor(height) : 0.0);
    };
    double height = kNewHeight;
    // Both terms of bottomWith grow one for one with the height, so shrinking by the overflow
    // makes the bands just fit.
    if (bottomWith(height) > area.height())
        height -= bottomWith(height) - area.height();
    // The 0.01 margin absorbs rounding; the page has no room once the band would fall below
    // kMinHeight.
    if (height < kMinHeight || bottomWith(height) > area.height() + 0.01) {
        if (error)
            *error = QStringLiteral("Sayfada yeni bant için yer kalmadı. Bantlardan birini küçültün ya da silin.");
        return {};
    }
    const double shift = shiftFor(height);
    // Each band from `at` down moves by the same amount, so their spacing is kept; ReportItem is a
    // handle, so the write lands in the template.
    for (int i = at; i < bands.size() && shift > 0; ++i) {
        ReportItem moved = bands[i];
        moved.setNumber(QStringLiteral("Top"), moved.rect().top() + shift);
    }
    ReportItem band = page.addChild(kind);
    band.setName(name);
    // Bands span the whole printable width, starting at the area's left edge.
    band.setRect(QRectF(0, top, area.width(), height));
    // The first child band added under the selected band is linked to it by name; a band that
    // already has a child keeps its link.
    if (kind == K::Child && !context.isNull() && context.attribute(QStringLiteral("Child")).isEmpty()) {
        ReportItem parent = context;
        parent.setAttribute(QStringLiteral("Child"), name);
    }
    return band;
}

ReportItem bandAt(const ReportItem &page, double y)
{
    for (const ReportItem &band : page.bands()) {
        const QRectF r = band.rect();
        // The top is inclusive and the bottom exclusive, so a y on a boundary belongs to the lower
        // band; a y in a gap or below every band gives a null item.
        if (y >= r.top() && y < r.bottom())
            return band;
    }
    return {};
}

double snap(double value, double grid)
{
    // Example: 7.3 on a grid of 2 is round(3.65) × 2 = 8; a grid of zero or less leaves the value
    // as it is.
    return grid > 0 ? std::round(value / grid) * grid : value;
}

void writeGeometry(ReportItem item, const QRectF &rect)
{
    const QRectF old = item.rect();
    // Differences under 0.0005 count as unchanged, so rounding noise does not rewrite attributes.
    const auto changed = [](double a, double b) { return std::abs(a - b) >= 0.0005; };
    // A band's left edge and width are never written, since bands keep the full page width.
    if (changed(old.left(), rect.left()) && !item.isBand())
        item.setNumber(QStringLiteral("Left"), rect.left());
    if (changed(old.top(), rect.top()))
        item.setNumber(QStringLiteral("Top"), rect.top());
    if (changed(old.width(), rect.width()) && !item.isBand())
        item.setNumber(QStringLiteral("Width"), rect.width());
    if (changed(old.height(), rect.height()))
        item.setNumber(QStringLiteral("Height"), rect.height());
}

Place placeObject(const ReportItem &page, const QPointF &point, const QSizeF &size, double grid)
{
    const QSizeF area = printableSize(page);
    ReportItem band = bandAt(page, point.y());
    QPointF local = point;
    QSizeF room = area;
    if (!band.isNull()) {
        const QRectF r = band.rect();
        local.ry() -= r.top();
        // A band without a width falls back to the printable width; the height is always the
        // band's own.
        room = QSizeF(r.width() > 0 ? r.width() : area.width(), r.height());
    }
    // Points below every band stay in page coordinates, so the page becomes the container.
    local = QPointF(snap(local.x(), grid), snap(local.y(), grid));
    // The whole object stays in its band: pushed back from the right and the bottom,
    // and to the corner when it is larger than the band.
    local.setX(std::clamp(local.x(), 0.0, std::max(0.0, room.width() - size.width())));
    // Example: band 100 × 30 and object 40 × 10 at local (90, 25) gives (60, 20); an object larger
    // than the band goes to (0, 0).
    local.setY(std::clamp(local.y(), 0.0, std::max(0.0, room.height() - size.height())));
    return {band.isNull() ? page : band, QRectF(local, size)};
}

} // namespace ReportDesignerBands
