/*
 * Turns a parsed report template into a ReportCompiledReport of pages, bands and ready-to-print
 * objects, collecting warnings instead of stopping on bad input. compile clears the compiler's
 * state and gathers named styles and variables. It then compiles each page: objects outside bands,
 * then bands with their objects and tables, then child-band links, then the band tree. Expressions
 * go through parseExpression, which records every aggregate call with the band it appears in and
 * the page index held in m_page. Subreports and aggregates are resolved only after every page
 * exists, because they point across pages and bands. Text styles are kept once each in the
 * report's style list, and objects refer to them by index.
 */
#include "ReportCompiler.h"

#include "ReportBarcode.h"
#include "ReportHtmlText.h"
#include "ReportTemplate.h"
#include "ReportTextMeasurer.h"

#include <QFile>
#include <algorithm>

namespace {

using Kind = ReportItem::Kind;
using Align = ReportCompiledObject::Align;

// A numeric Frame.Typ is used as the bit set itself; otherwise the side names set bits left 1,
// right 2, top 4, bottom 8. For example "[ftLeft,ftBottom]" gives 1|8 = 9, "15" gives 15, and text
// with neither gives 0.
int frameSides(const QString &typ)
{
    bool ok = false;
    const int n = typ.toInt(&ok);
    if (ok)
        return n;
    int sides = 0;
    if (typ.contains(QLatin1String("ftLeft"))) sides |= 1;
    if (typ.contains(QLatin1String("ftRight"))) sides |= 2;
    if (typ.contains(QLatin1String("ftTop"))) sides |= 4;
    if (typ.contains(QLatin1String("ftBottom"))) sides |= 8;
    return sides;
}

// Empty or unrecognised styles give Solid, and the three dotted names all map to Dot.
ReportLineStyle lineStyleOf(const QString &s)
{
    using S = ReportLineStyle;
    if (s == QLatin1String("fsDash")) return S::Dash;
    if (s == QLatin1String("fsDot") || s == QLatin1String("fsAltDot") || s == QLatin1String("fsSquare")) return S::Dot;
    if (s == QLatin1String("fsDashDot")) return S::DashDot;
    if (s == QLatin1String("fsDashDotDot")) return S::DashDotDot;
    if (s == QLatin1String("fsDouble")) return S::Double;
    return S::Solid;
}

// The frame's pen, or a side's own pen where the file gives one (Frame.LeftLine.Style and so on).
ReportPen penOf(const ReportItem &item, const QString &side = {})
{
    // The base pen comes from Frame.* with width 1 and black as defaults. A side's own Width and
    // Color override it only where present, and its Style only when that attribute exists;
    // otherwise the frame's style is kept. For side "Left" the keys read are Frame.LeftLine.Width,
    // .Color and .Style.
    ReportPen pen;
    pen.width = item.number(QStringLiteral("Frame.Width"), 1);
    pen.color = item.color(QStringLiteral("Frame.Color"), Qt::black);
    pen.style = lineStyleOf(item.attribute(QStringLiteral("Frame.Style")));
    if (side.isEmpty())
        return pen;
    const QString prefix = QStringLiteral("Frame.%1Line.").arg(side);
    pen.width = item.number(prefix + QLatin1String("Width"), pen.width);
    pen.color = item.color(prefix + QLatin1String("Color"), pen.color);
    if (item.hasAttribute(prefix + QLatin1String("Style")))
        pen.style = lineStyleOf(item.attribute(prefix + QLatin1String("Style")));
    return pen;
}

// Any unrecognised or missing shape name falls back to Rectangle.
ReportShape shapeOf(const QString &s)
{
    using S = ReportShape;
    if (s == QLatin1String("skRoundRectangle")) return S::RoundRectangle;
    if (s == QLatin1String("skEllipse")) return S::Ellipse;
    if (s == QLatin1String("skTriangle")) return S::Triangle;
    if (s == QLatin1String("skDiamond")) return S::Diamond;
    if (s == QLatin1String("skDiagonal1")) return S::Diagonal1;
    if (s == QLatin1String("skDiagonal2")) return S::Diagonal2;
    return S::Rectangle;
}

// Any unrecognised or missing gradient style falls back to Horizontal.
ReportGradient gradientOf(const QString &s)
{
    using G = ReportGradient;
    if (s == QLatin1String("gsVertical")) return G::Vertical;
    if (s == QLatin1String("gsElliptic")) return G::Elliptic;
    if (s == QLatin1String("gsRectangle")) return G::Rectangle;
    if (s == QLatin1String("gsVertCenter")) return G::VertCenter;
    if (s == QLatin1String("gsHorizCenter")) return G::HorizCenter;
    return G::Horizontal;
}

// Unrecognised values give None, which leaves the object where the template put it; Bottom is not
// handled by the horizontal pass.
Align alignOf(const QString &a)
{
    if (a == QLatin1String("baWidth")) return Align::Width;
    if (a == QLatin1String("baLeft")) return Align::Left;
    if (a == QLatin1String("baRight")) return Align::Right;
    if (a == QLatin1String("baCenter")) return Align::Center;
    if (a == QLatin1String("baBottom")) return Align::Bottom;
    if (a == QLatin1String("baClient")) return Align::Client;
    return Align::None;
}

// Objects aligned to the left side line up from the left edge one after the
// other, in the order they stand; those aligned right line up from the right
// edge; width and client alignment take the room between them.
void alignHorizontally(std::vector<ReportCompiledObject> &objects, double width)
{
    // Centred objects are placed at once and independently of the others. Objects with Bottom or
    // None keep their horizontal place.
    std::vector<ReportCompiledObject *> lefts, rights;
    for (ReportCompiledObject &o : objects) {
        if (o.align == Align::Left)
            lefts.push_back(&o);
        else if (o.align == Align::Right)
            rights.push_back(&o);
        else if (o.align == Align::Center)
            o.rect.moveLeft((width - o.rect.width()) / 2);
    }
    // Sorting by the current left edge stacks left-aligned objects in the order they stand; the
    // stable sort keeps file order on ties.
    std::stable_sort(lefts.begin(), lefts.end(), [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
    // Right-aligned objects are ordered by right edge, rightmost first, so it is placed against
    // the edge first.
    std::stable_sort(rights.begin(), rights.end(), [](auto *a, auto *b) { return a->rect.right() > b->rect.right(); });
    // Example with width 100: left objects of widths 20 (at 10) and 30 (at 50) move to 0 and 20,
    // so left ends at 50. A right object of width 10 moves to 90–100, so right ends at 90.
    double left = 0, right = width;
    for (ReportCompiledObject *o : lefts) {
        o->rect.moveLeft(left);
        left += o->rect.width();
    }
    for (ReportCompiledObject *o : rights) {
        o->rect.moveRight(right);
        right -= o->rect.width();
    }
    // Width and Client objects span from left to right, 50 to 90 in the example above, and keep
    // their own top and height. If the stacks overlap, the width is clamped to 0.
    for (ReportCompiledObject &o : objects)
        if (o.align == Align::Width || o.align == Align::Client)
            o.rect = QRectF(left, o.rect.top(), std::max(0.0, right - left), o.rect.height());
}

// Embedded pictures are a hex dump of a stream that starts with the class
// name of the picture; the image data follows somewhere after it.
QImage decodePicture(const QString &hex)
{
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    // Empty or undecodable hex gives a null image.
    if (data.isEmpty())
        return {};
    static const QList<QByteArray> magics{QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3),
                                          QByteArray("BM"), QByteArray("GIF8")};
    // Signatures are tried in list order, not by position in the data. Only the first occurrence
    // of each is tried, and the first slice that Qt loads wins.
    for (const QByteArray &magic : magics) {
        const qsizetype at = data.indexOf(magic);
        if (at >= 0) {
            QImage image = QImage::fromData(data.mid(at));
            if (!image.isNull())
                return image;
        }
    }
    // A null result lets compileObject fall back to the picture's FileLink.
    return {};
}

// The [ ] parts of a memo text; brackets inside quotes or nested brackets do not end a part.
std::vector<std::pair<QString, bool>> splitText(const QString &text)
{
    // Each pair is (text, true when it was inside brackets). For "Total: [Sum('[x]')] kg" the
    // parts are ("Total: ", false), ("Sum('[x]')", true) and (" kg", false); the quoted brackets
    // change neither depth nor end.
    std::vector<std::pair<QString, bool>> parts;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i];
            continue;
        }
        int depth = 0;
        bool quoted = false;
        qsizetype j = i;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            else if (!quoted && c == QLatin1Char('['))
                ++depth;
            else if (!quoted && c == QLatin1Char(']') && --depth == 0)
                break;
        }
        // A '[' without a matching ']' keeps the rest of the text, bracket included, as literal
        // and ends the scan.
        if (j >= text.size()) {
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts.emplace_back(literal, false);
        literal.clear();
        // The part excludes the outer brackets, so "[]" gives an empty expression part. Setting i
        // to j resumes scanning after the ']'.
        parts.emplace_back(text.mid(i + 1, j - i - 1), true);
        i = j;
    }
    if (!literal.isEmpty())
        parts.emplace_back(literal, false);
    return parts;
}

int dataLevel(Kind kind)
{
    switch (kind) {
    case Kind::MasterData: return 1;
    case Kind::DetailData: return 2;
    case Kind::SubdetailData: return 3;
    default: return 0;
    }
}

} // namespace

ReportTextLines breakMemoText(ReportTextMeasurer &measurer, const ReportCompiledObject &memo, const QString &text,
                              QSizeF box)
{
    // For a quarter turn the text runs along the box's height, so that side is the line width. For
    // example, a 100x40 box with gapX 2 and rotation 90 gives 40 - 4 = 36.
    const bool quarter = memo.rotation == 90 || memo.rotation == 270;
    const double width = (quarter ? box.height() : box.width()) - 2 * memo.gapX;
    if (memo.html)
        return measurer.breakLines(memo.font, ReportHtmlText::parse(text), width, memo.wrap);
    return measurer.breakLines(memo.font, text, width, memo.wrap);
}

ReportCompiledReport ReportCompiler::compile(const ReportTemplate &report)
{
    // All members are reset so one compiler can compile several templates in turn; the finished
    // report is moved out at the end.
    m_report = {};
    m_aggregateHomes.clear();
    m_styles.clear();
    m_unknownTags.clear();
    // Named styles are looked up later by withInherited through an object's Style attribute.
    if (const ReportNode *styles = report.root().node()->firstChild(QStringLiteral("Styles")))
        for (const auto &style : styles->children)
            m_styles.insert(style->value(QStringLiteral("Name")), style.get());
    for (const ReportVariable &v : report.variables()) {
        QString error;
        // Variables are parsed without an aggregate sink. A blank expression gives no warning but
        // is still stored as it parsed.
        ReportExpression e = ReportExpression::parse(v.expression, {}, &error);
        if (!e.isValid() && !v.expression.trimmed().isEmpty())
            m_report.warnings.append(QStringLiteral("%1: %2").arg(v.name, error));
        m_report.usesTotalPages = m_report.usesTotalPages || e.usesTotalPages();
        m_report.variables.insert(v.name, e);
    }
    m_report.warnings += report.warnings();
    // Only top-level tags starting with Tfrx are reported, and warnUnknown reports each tag once.
    for (const ReportItem &child : report.root().children())
        if (child.kind() == Kind::Other && child.tag().startsWith(QLatin1String("Tfrx")))
            warnUnknown(child.tag());
    const QList<ReportItem> pages = report.pages();
    m_report.pages.resize(size_t(pages.size()));
    // m_page is a member because parseExpression records it for each aggregate met while compiling
    // this page.
    for (m_page = 0; m_page < size_t(pages.size()); ++m_page)
        compilePage(pages[qsizetype(m_page)], m_report.pages[m_page]);
    // Subreports are matched by page name and aggregates by band name, so both must wait until all
    // pages are compiled.
    linkSubreports();
    resolveAggregates();
    return std::move(m_report);
}

void ReportCompiler::warnUnknown(const QString &tag)
{
    // Each tag is warned about once per compile, however many objects carry it.
    if (m_unknownTags.contains(tag))
        return;
    m_unknownTags.insert(tag);
    m_report.warnings.append(QStringLiteral("Desteklenmeyen nesne türü basılmadı: %1").arg(tag));
}

void ReportCompiler::compilePage(const ReportItem &page, ReportCompiledPage &out)
{
    out.name = page.name();
    // Paper size is in millimetres, 210x297 unless given, and margins default to 10. The printable
    // area is converted to pixels by kReportPxPerMm and starts at the left and top margins.
    const double width = page.number(QStringLiteral("PaperWidth"), 210);
    const double height = page.number(QStringLiteral("PaperHeight"), 297);
    out.paperMm = QSizeF(width, height);
    const double l = page.number(QStringLiteral("LeftMargin"), 10);
    const double r = page.number(QStringLiteral("RightMargin"), 10);
    const double t = page.number(QStringLiteral("TopMargin"), 10);
    const double b = page.number(QStringLiteral("BottomMargin"), 10);
    out.area = QRectF(l * kReportPxPerMm, t * kReportPxPerMm, (width - l - r) * kReportPxPerMm,
                      (height - t - b) * kReportPxPerMm);
    out.titleBeforeHeader = page.flag(QStringLiteral("TitleBeforeHeader"), true);

    // Objects lying directly on the page belong to no band, so their aggregates get a null home.
    // They are aligned across the printable width.
    compileObjects(page, nullptr, out.area.width(), out.pageObjects);
    for (const ReportItem &item : page.children())
        if (item.isBand())
            out.bands.push_back(compileBand(item, out));
    // linkBands follows the child links when collecting footer fields, so children must be linked
    // first.
    linkChildren(page, out);
    linkBands(out);
}

std::unique_ptr<ReportCompiledBand> ReportCompiler::compileBand(const ReportItem &item, const ReportCompiledPage &page)
{
    auto band = std::make_unique<ReportCompiledBand>();
    band->kind = item.kind();
    band->name = item.name();
    const QRectF rect = item.rect();
    band->left = rect.left();
    band->top = rect.top();
    // A band without a positive width takes the width of the page's printable area.
    band->width = rect.width() > 0 ? rect.width() : page.area.width();
    band->height = rect.height();
    band->stretched = item.flag(QStringLiteral("Stretched"), false);
    band->visible = item.flag(QStringLiteral("Visible"), true);
    band->dataset = item.attribute(QStringLiteral("DataSetName")).toUpper();
    // RowCount is clamped into int range; negative values become 0.
    band->rowCount = int(std::clamp(item.number(QStringLiteral("RowCount"), 0), 0.0, 2147483647.0));
    band->level = dataLevel(band->kind);
    band->startNewPage = item.flag(QStringLiteral("StartNewPage"), false);
    band->reprintOnNewPage = item.flag(QStringLiteral("ReprintOnNewPage"), false);
    band->printOnFirstPage = item.flag(QStringLiteral("PrintOnFirstPage"), true);
    band->keepTogether = item.flag(QStringLiteral("KeepTogether"), false);
    band->keepChild = item.flag(QStringLiteral("KeepChild"), false);
    band->keepFooter = item.flag(QStringLiteral("KeepFooter"), false);
    if (band->level > 0) {
        // Columns are clamped to 1..50. Without a ColumnWidth, the width is shared after the gaps:
        // width 190, gap 10 and 3 columns give (190 - 20) / 3 ≈ 56.67.
        band->columns = int(std::clamp(item.number(QStringLiteral("Columns"), 1), 1.0, 50.0));
        band->columnGap = std::max(0.0, item.number(QStringLiteral("ColumnGap"), 0));
        band->columnWidth = item.number(QStringLiteral("ColumnWidth"), 0);
        if (band->columnWidth <= 0)
            band->columnWidth = (band->width - band->columnGap * (band->columns - 1)) / band->columns;
        const QString filter = item.attribute(QStringLiteral("Filter")).trimmed();
        // The filter is parsed with this band as home, so aggregates inside it reset with the
        // band.
        if (!filter.isEmpty())
            band->filter = parseExpression(filter, band.get());
    }
    if (band->kind == Kind::GroupHeader) {
        QString error;
        // The group condition is parsed without an aggregate sink, so aggregates in it are not
        // registered. An invalid condition only adds a warning.
        band->condition = ReportExpression::parse(item.attribute(QStringLiteral("Condition")), {}, &error);
        if (!band->condition.isValid())
            m_report.warnings.append(QStringLiteral("%1: %2").arg(band->name, error));
        const QString outline = item.attribute(QStringLiteral("OutlineText")).trimmed();
        if (!outline.isEmpty())
            band->outlineText = parseExpression(outline, band.get());
    }
    // Objects of a band with columns stand in its first column.
    const double width = band->columns > 1 ? band->columnWidth : band->width;
    compileObjects(item, band.get(), width, band->objects);
    return band;
}

void ReportCompiler::compileObjects(const ReportItem &parent, ReportCompiledBand *band, double width,
                                    std::vector<ReportCompiledObject> &out)
{
    for (const ReportItem &item : parent.children()) {
        // A table becomes several memos appended straight into out. Unknown Tfrx tags are warned
        // about once; other children are skipped.
        if (item.kind() == Kind::Table)
            compileTable(item, band, out);
        else if (item.isObject())
            out.push_back(compileObject(item, band));
        else if (item.kind() == Kind::Other && item.tag().startsWith(QLatin1String("Tfrx")))
            warnUnknown(item.tag());
    }
    // Alignment must run before the constant texts are broken, because it can change their widths.
    alignHorizontally(out, width);
    // Texts without expressions are broken into lines once, in their aligned boxes.
    for (ReportCompiledObject &o : out) {
        // Invisible memos were turned into Other and are skipped here, as are barcodes, even
        // though compileText also sets their constant flag.
        if ((o.kind != Kind::Memo && o.kind != Kind::SysMemo) || !o.constant)
            continue;
        QString all;
        for (const ReportMemoPart &p : o.parts)
            all += p.literal;
        o.constantLines = breakMemoText(m_measurer, o, all, o.rect.size());
    }
}

// Children are looked up by name before the bands are put in order.
void ReportCompiler::linkChildren(const ReportItem &page, ReportCompiledPage &out)
{
    // Bands naming no Child are skipped. If names repeat, the last band in the page's list wins
    // for both parent and child, and the child must be of kind Child. A missing parent or child is
    // skipped without a warning.
    for (const ReportItem &item : page.bands()) {
        const QString childName = item.attribute(QStringLiteral("Child"));
        if (childName.isEmpty())
            continue;
        ReportCompiledBand *parent = nullptr, *child = nullptr;
        for (const auto &b : out.bands) {
            if (b->name == item.name())
                parent = b.get();
            if (b->name == childName && b->kind == Kind::Child)
                child = b.get();
        }
        if (!parent || !child)
            continue;
        // A chain that leads back to its start would print forever.
        bool loops = false;
        // The walk starts at the would-be child and follows existing links. Example: A→B is
        // already linked and B names A as its child; the walk goes A, then A's child B, which is
        // the parent, so the link is refused.
        for (const ReportCompiledBand *next = child; next && !loops; next = next->child)
            loops = next == parent;
        if (loops)
            m_report.warnings.append(QStringLiteral("%1: alt bant döngüsü").arg(parent->name));
        else
            parent->child = child;
    }
}

void ReportCompiler::linkBands(ReportCompiledPage &page)
{
    std::vector<ReportCompiledBand *> sorted;
    for (const auto &b : page.bands)
        sorted.push_back(b.get());
    // Bands are taken top to bottom; the stable sort keeps file order for equal tops. The tree
    // below follows purely from this order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto *a, const auto *b) { return a->top < b->top; });

    ReportCompiledBand *pendingHeader = nullptr;
    std::vector<ReportCompiledBand *> pendingGroups;
    std::vector<ReportCompiledBand *> open;   // data bands whose footers may still come, by level
    for (ReportCompiledBand *band : sorted) {
        switch (band->kind) {
        // Page-wide bands are singletons; if one kind appears twice, the lower band wins.
        case Kind::ReportTitle: page.title = band; break;
        case Kind::PageHeader: page.pageHeader = band; break;
        case Kind::PageFooter: page.pageFooter = band; break;
        case Kind::ColumnHeader: page.columnHeader = band; break;
        case Kind::ReportSummary: page.summary = band; break;
        // Headers and group headers wait for the next data band, which then owns them.
        case Kind::Header: pendingHeader = band; break;
        case Kind::GroupHeader: pendingGroups.push_back(band); break;
        case Kind::MasterData:
        case Kind::DetailData:
        case Kind::SubdetailData: {
            // A data band belongs to the nearest open data band of a lower level.
            while (!open.empty() && open.back()->level >= band->level)
                open.pop_back();
            band->header = pendingHeader;
            if (pendingHeader)
                pendingHeader->owner = band;
            band->groups = pendingGroups;
            // One empty footer slot per group header, filled in by GroupFooter bands below.
            band->groupFooters.assign(pendingGroups.size(), nullptr);
            for (auto *g : pendingGroups)
                g->owner = band;
            pendingHeader = nullptr;
            pendingGroups.clear();
            if (open.empty()) {
                // A data band with no open band of a lower level is a master of the page;
                // otherwise it is a detail of the innermost open one.
                page.masters.push_back(band);
            } else {
                open.back()->details.push_back(band);
                band->owner = open.back();
            }
            open.push_back(band);
            break;
        }
        case Kind::GroupFooter:
            // A group footer takes the last empty slot of the innermost open data band that has
            // one, so footers pair with headers innermost first. Headers G1, G2 followed by
            // footers F2, F1 give slots [F1, F2]. A footer with no free slot stays without owner.
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                auto &footers = (*it)->groupFooters;
                const auto free = std::find(footers.rbegin(), footers.rend(), nullptr);
                if (free != footers.rend()) {
                    *free = band;
                    band->owner = *it;
                    break;
                }
            }
            break;
        case Kind::Footer:
            // A footer attaches to the innermost open band still lacking one. It closes that band
            // and every deeper band: open [M, D] becomes [M] once D gets its footer.
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (!(*it)->footer) {
                    (*it)->footer = band;
                    band->owner = *it;
                    open.erase(std::prev(it.base()), open.end());
                    break;
                }
            }
            break;
        default:
            break;
        }
    }
    // Fields the footers show are kept from the last row, since the cursor has moved on by then.
    for (const auto &b : page.bands) {
        // Ownerless footers are skipped. For the others, the fields read by the texts of the
        // footer and its chained child bands are added to the owner's list once each; barcode
        // expressions are not scanned.
        if (b->kind != Kind::Footer && b->kind != Kind::GroupFooter)
            continue;
        if (!b->owner)
            continue;
        for (const ReportCompiledBand *shown = b.get(); shown; shown = shown->child)
            for (const auto &o : shown->objects)
                for (const auto &part : o.parts)
                    for (const auto &f : part.expression.fields())
                        if (!b->owner->footerFields.contains(f))
                            b->owner->footerFields.append(f);
    }
}

void ReportCompiler::linkSubreports()
{
    // Only objects inside bands are looked at, not page objects. A page may not be its own
    // subreport, and if several pages share the name, the last one wins.
    for (ReportCompiledPage &page : m_report.pages)
        for (const auto &band : page.bands)
            for (ReportCompiledObject &o : band->objects) {
                if (o.kind != Kind::Subreport)
                    continue;
                for (size_t i = 0; i < m_report.pages.size(); ++i)
                    if (m_report.pages[i].name == o.subreportName && &m_report.pages[i] != &page) {
                        o.subreportPage = int(i);
                        m_report.pages[i].subreport = true;
                    }
                // A negative index is treated as "no page found", and the object gets only a
                // warning.
                if (o.subreportPage < 0)
                    m_report.warnings.append(QStringLiteral("%1: alt rapor sayfası bulunamadı").arg(o.name));
            }
}

void ReportCompiler::resolveAggregates()
{
    // A named band is matched case-insensitively on every page, and the last match wins. Otherwise
    // the owner of the home band is used, such as the data band of a group footer. Otherwise the
    // first master of the page where the call was found is used.
    for (const auto &[id, home, page] : m_aggregateHomes) {
        ReportCompiledAggregate &agg = m_report.aggregates[size_t(id)];
        const QString &bandName = agg.call.band;
        if (!bandName.isEmpty()) {
            // Band names are unique in a report, also across the pages of subreports.
            for (const ReportCompiledPage &page : m_report.pages)
                for (const auto &b : page.bands)
                    if (b->name.compare(bandName, Qt::CaseInsensitive) == 0)
                        agg.dataBand = b.get();
        } else if (home && home->owner) {
            agg.dataBand = home->owner;
        } else if (!m_report.pages[page].masters.empty()) {
            agg.dataBand = m_report.pages[page].masters.front();
        }
        if (!agg.dataBand) {
            // The warning shows the band name, which is empty when the call named none.
            m_report.warnings.append(QStringLiteral("Toplam için bant bulunamadı: %1").arg(bandName));
            continue;
        }
        // The chosen data band feeds this aggregate. The home band shows it and, unless bit 2 of
        // the call's flags is set, resets it. Page objects have no home, so they only feed.
        agg.dataBand->feeds.push_back(id);
        if (home) {
            home->showsAggregates = true;
            if (!(agg.call.flags & 2))
                home->resets.push_back(id);
        }
    }
}

ReportExpression ReportCompiler::parseExpression(const QString &text, ReportCompiledBand *band)
{
    // Each aggregate call gets the next index of m_report.aggregates as its id, starting at 0. Its
    // data band is left null until resolveAggregates, which uses the home band and page recorded
    // here.
    const auto sink = [this, band](const ReportAggregateCall &call) {
        const int id = int(m_report.aggregates.size());
        m_report.aggregates.push_back({call, nullptr});
        m_aggregateHomes.push_back({id, band, m_page});
        return id;
    };
    QString error;
    ReportExpression e = ReportExpression::parse(text, sink, &error);
    // An invalid expression still comes back; callers check isValid themselves.
    if (!e.isValid())
        m_report.warnings.append(QStringLiteral("[%1]: %2").arg(text, error));
    m_report.usesTotalPages = m_report.usesTotalPages || e.usesTotalPages();
    return e;
}

int ReportCompiler::styleIndex(const ReportTextStyle &style)
{
    // Styles are compared in full with ==, and a linear search keeps one copy of each. The
    // returned index stays valid because the list is only appended to.
    const auto it = std::find(m_report.styles.begin(), m_report.styles.end(), style);
    if (it != m_report.styles.end())
        return int(it - m_report.styles.begin());
    m_report.styles.push_back(style);
    return int(m_report.styles.size() - 1);
}

// Attributes an object leaves out come from its named style and, for the
// font, from what it stands in (a table, a band, the page).
std::unique_ptr<ReportNode> ReportCompiler::withInherited(const ReportItem &source) const
{
    auto node = std::make_unique<ReportNode>(source.tag());
    // The object's own attributes come first and are never replaced. Style attributes, all but
    // Name, fill only the gaps, and ancestors then fill only missing Font.* keys, so a style's
    // font beats a parent's.
    node->attributes = source.node()->attributes;
    const auto inherit = [&node](const ReportNode *from, bool fontOnly) {
        for (const auto &[name, value] : from->attributes)
            if ((fontOnly ? name.startsWith(QLatin1String("Font.")) : name != QLatin1String("Name"))
                && !node->find(name))
                node->attributes.append({name, value});
    };
    if (const ReportNode *style = m_styles.value(source.attribute(QStringLiteral("Style"))))
        inherit(style, false);
    if (source.flag(QStringLiteral("ParentFont"), true))
        for (const ReportNode *up = source.node()->parent; up; up = up->parent) {
            inherit(up, true);
            if (up->value(QStringLiteral("ParentFont")).compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                break;
        }
    return node;
}

ReportCompiledObject ReportCompiler::compileObject(const ReportItem &source, ReportCompiledBand *band)
{
    // item points into the effective node, which lives only for this call, so nothing derived from
    // item may keep a pointer to it.
    const std::unique_ptr<ReportNode> effective = withInherited(source);
    const ReportItem item(effective.get(), source.decimalSeparator());
    ReportCompiledObject obj;
    obj.kind = item.kind();
    obj.name = item.name();
    obj.rect = item.rect();
    obj.align = alignOf(item.attribute(QStringLiteral("Align")));
    obj.shifts = item.attribute(QStringLiteral("ShiftMode")) != QLatin1String("smDontShift");
    // Turning an invisible object into Other makes the switch below skip all type-specific work.
    if (!item.flag(QStringLiteral("Visible"), true))
        obj.kind = Kind::Other;
    obj.pen = penOf(item);
    // Fill.BackColor wins over Color; when neither is given, the fill is an invalid QColor.
    obj.fill = item.color(QStringLiteral("Fill.BackColor"), item.color(QStringLiteral("Color"), QColor()));
    if (item.flag(QStringLiteral("Frame.DropShadow"), false)) {
        // A drop shadow defaults to width 4; negative widths become 0.
        obj.shadowWidth = std::max(0.0, item.number(QStringLiteral("Frame.ShadowWidth"), 4));
        obj.shadowColor = item.color(QStringLiteral("Frame.ShadowColor"), Qt::black);
    }
    switch (obj.kind) {
    case Kind::Memo:
    case Kind::SysMemo:
        compileText(item, obj, band);
        break;
    case Kind::Line:
        obj.diagonal = item.flag(QStringLiteral("Diagonal"), false);
        break;
    case Kind::Shape:
        obj.shape = shapeOf(item.attribute(QStringLiteral("Shape")));
        obj.radius = item.number(QStringLiteral("Curve"), 0);
        // Without a positive Curve the radius is a quarter of the shorter side: a 40x20 shape gets
        // 5.
        if (obj.radius <= 0)
            obj.radius = std::min(obj.rect.width(), obj.rect.height()) / 4;
        break;
    case Kind::Gradient:
        obj.fill = item.color(QStringLiteral("BeginColor"), Qt::white);
        obj.fillEnd = item.color(QStringLiteral("EndColor"), Qt::gray);
        obj.gradient = gradientOf(item.attribute(QStringLiteral("Style")));
        break;
    case Kind::Barcode:
    case Kind::Barcode2D:
        compileBarcode(item, obj, band);
        break;
    case Kind::Subreport:
        obj.subreportName = item.attribute(QStringLiteral("Page"));
        break;
    case Kind::Picture: {
        obj.stretchImage = item.flag(QStringLiteral("Stretched"), true);
        obj.keepAspect = item.flag(QStringLiteral("KeepAspectRatio"), true);
        obj.centerImage = item.flag(QStringLiteral("Center"), false);
        obj.imageDataset = item.attribute(QStringLiteral("DataSetName")).toUpper();
        obj.imageField = item.attribute(QStringLiteral("DataField")).toUpper();
        const QString data = item.attribute(QStringLiteral("Picture.PropData"));
        // Embedded data is tried first. The FileLink is loaded only when that gave no image and
        // the link holds no '[', so bracketed expressions are not read as paths.
        if (!data.isEmpty())
            obj.image = decodePicture(data);
        const QString file = item.attribute(QStringLiteral("FileLink"));
        if (obj.image.isNull() && !file.isEmpty() && !file.contains(QLatin1Char('[')))
            obj.image.load(file);
        break;
    }
    default:
        break;
    }
    return obj;
}

// A table is a grid of memos: cell k of a row stands in column k, and a cell
// spanning columns or rows covers the cells it reaches over.
void ReportCompiler::compileTable(const ReportItem &table, ReportCompiledBand *band,
                                  std::vector<ReportCompiledObject> &out)
{
    // An invisible table adds no objects at all.
    if (!table.flag(QStringLiteral("Visible"), true))
        return;
    // Cumulative offsets starting at 0, with negative sizes taken as 0: column widths 30 and 50
    // give lefts {0, 30, 80}.
    std::vector<double> lefts{0}, tops{0};
    QList<ReportItem> rows;
    for (const ReportItem &c : table.children()) {
        if (c.tag() == QLatin1String("TfrxTableColumn"))
            lefts.push_back(lefts.back() + std::max(0.0, c.number(QStringLiteral("Width"), 0)));
        else if (c.tag() == QLatin1String("TfrxTableRow")) {
            tops.push_back(tops.back() + std::max(0.0, c.number(QStringLiteral("Height"), 0)));
            rows.append(c);
        }
    }
    // With no columns, every row stops at its first cell and the table adds nothing.
    const size_t columns = lefts.size() - 1;
    const QPointF origin = table.rect().topLeft();
    // covered marks grid positions already taken by a spanning cell.
    std::vector<std::vector<bool>> covered(size_t(rows.size()), std::vector<bool>(columns, false));
    for (size_t r = 0; r < size_t(rows.size()); ++r) {
        size_t column = 0;
        for (const ReportItem &cell : rows[qsizetype(r)].children()) {
            if (cell.tag() != QLatin1String("TfrxTableCell"))
                continue;
            // Cells beyond the last column are dropped.
            if (column >= columns)
                break;
            const size_t c = column++;
            // A cell element standing at a covered position uses up that column but adds nothing,
            // so the row's cells line up with the columns one by one.
            if (covered[r][c])
                continue;
            // Spans are kept inside the grid: with 3 columns, a cell at column 2 with ColSpan 4
            // spans 1 column.
            const size_t spanC = std::clamp<size_t>(size_t(std::max(1.0, cell.number(QStringLiteral("ColSpan"), 1))), 1, columns - c);
            const size_t spanR = std::clamp<size_t>(size_t(std::max(1.0, cell.number(QStringLiteral("RowSpan"), 1))), 1, rows.size() - r);
            for (size_t rr = r; rr < r + spanR; ++rr)
                for (size_t cc = c; cc < c + spanC; ++cc)
                    covered[rr][cc] = true;
            // The cell is a memo at its place in the band; its font comes from its row and table.
            ReportNode memo(ReportItem::tagOf(Kind::Memo));
            memo.attributes = cell.node()->attributes;
            memo.parent = cell.node()->parent;
            ReportItem asMemo(&memo, cell.decimalSeparator());
            // The cell's own position attributes are overwritten. With lefts {0, 30, 80}, a cell
            // at column 0 spanning 2 columns is 80 wide at the table's left.
            asMemo.setRect(QRectF(origin.x() + lefts[c], origin.y() + tops[r], lefts[c + spanC] - lefts[c],
                                  tops[r + spanR] - tops[r]));
            out.push_back(compileObject(asMemo, band));
        }
    }
}

std::vector<ReportMemoPart> ReportCompiler::compileParts(const QString &text, ReportCompiledBand *band)
{
    std::vector<ReportMemoPart> parts;
    for (const auto &[part, isExpression] : splitText(text)) {
        ReportMemoPart p;
        // Expressions are parsed with the band as home for their aggregates. An invalid one is
        // kept as literal text with its brackets restored, so it prints as written.
        if (isExpression) {
            p.expression = parseExpression(part, band);
            if (!p.expression.isValid())
                p.literal = QLatin1Char('[') + part + QLatin1Char(']');
        } else {
            p.literal = part;
        }
        parts.push_back(std::move(p));
    }
    return parts;
}

void ReportCompiler::compileText(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band)
{
    ReportTextStyle style;
    // Only the object keeps the measurer's font index; the style holds the layout font, and the
    // line metrics below come from that index.
    obj.font = m_measurer.fontIndex(item.font());
    style.font = ReportTextMeasurer::layoutFont(item.font());
    style.color = item.color(QStringLiteral("Font.Color"), Qt::black);
    const QString h = item.attribute(QStringLiteral("HAlign"));
    const QString v = item.attribute(QStringLiteral("VAlign"));
    // Unrecognised alignments fall back to left and top; haBlock means justified.
    Qt::Alignment align = h == QLatin1String("haRight") ? Qt::AlignRight
                          : h == QLatin1String("haCenter") ? Qt::AlignHCenter
                          : h == QLatin1String("haBlock") ? Qt::AlignJustify : Qt::AlignLeft;
    align |= v == QLatin1String("vaCenter") ? Qt::AlignVCenter
             : v == QLatin1String("vaBottom") ? Qt::AlignBottom : Qt::AlignTop;
    style.alignment = align;
    style.fill = obj.fill;
    // Frame.Typ defaults to "0", which gives no sides.
    style.frameSides = frameSides(item.attribute(QStringLiteral("Frame.Typ"), QStringLiteral("0")));
    style.frame = {penOf(item, QStringLiteral("Left")), penOf(item, QStringLiteral("Right")),
                   penOf(item, QStringLiteral("Top")), penOf(item, QStringLiteral("Bottom"))};
    obj.gapX = style.gapX = item.number(QStringLiteral("GapX"), 2);
    obj.gapY = style.gapY = item.number(QStringLiteral("GapY"), 1);
    // Line height is the font's height plus LineSpacing, 2 by default; textHeight is the bare font
    // height.
    obj.lineHeight = style.lineHeight = m_measurer.lineHeight(obj.font) + item.number(QStringLiteral("LineSpacing"), 2);
    style.ascent = m_measurer.ascent(obj.font);
    obj.textHeight = m_measurer.lineHeight(obj.font);
    // Quarter turns are what templates use; other angles turn around the box's centre.
    obj.rotation = style.rotation = ((int(item.number(QStringLiteral("Rotation"), 0)) % 360) + 360) % 360;
    // The style is interned only after all its fields are set; a field changed later would not
    // reach the stored copy.
    obj.style = styleIndex(style);

    obj.wrap = item.flag(QStringLiteral("WordWrap"), true);
    obj.justify = align & Qt::AlignJustify;
    obj.hideZeros = item.flag(QStringLiteral("HideZeros"), false);
    obj.html = item.flag(QStringLiteral("AllowHTMLTags"), false);
    const QString stretch = item.attribute(QStringLiteral("StretchMode"));
    obj.stretch = stretch == QLatin1String("smActualHeight") ? ReportCompiledObject::Stretch::ActualHeight
                  : stretch == QLatin1String("smMaxHeight") ? ReportCompiledObject::Stretch::MaxHeight
                                                            : ReportCompiledObject::Stretch::None;
    obj.format = ReportDisplayFormat::fromItem(item);
    obj.parts = compileParts(item.text(), band);
    // A memo is constant when no part holds a valid expression, which includes memos whose
    // bracketed parts failed to parse.
    obj.constant = std::none_of(obj.parts.begin(), obj.parts.end(),
                                [](const ReportMemoPart &p) { return p.expression.isValid(); });
}

void ReportCompiler::compileBarcode(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band)
{
    // Without a BarType, 2D objects use QR and linear ones Code 128.
    const QString type = item.attribute(QStringLiteral("BarType"), obj.kind == Kind::Barcode2D
                                                                        ? QStringLiteral("bcCodeQR")
                                                                        : QStringLiteral("bcCode128"));
    obj.symbology = ReportBarcode::symbologyOf(type);
    // A type with no symbology is reported once as tag plus type, and the object becomes Other so
    // nothing prints.
    if (!obj.symbology) {
        warnUnknown(QStringLiteral("%1 (%2)").arg(item.tag(), type));
        obj.kind = Kind::Other;
        return;
    }
    // compileText supplies the font, metrics and parts for the code's text; its style is then
    // replaced below.
    compileText(item, obj, band);
    // The text under a linear code is centred under the bars, without the object's frame.
    ReportTextStyle under = m_report.styles[size_t(obj.style)];
    under.alignment = Qt::AlignHCenter | Qt::AlignTop;
    under.frameSides = 0;
    under.fill = QColor();
    under.rotation = 0;
    under.gapY = 0;
    obj.style = styleIndex(under);
    obj.showText = obj.kind == Kind::Barcode && item.flag(QStringLiteral("ShowText"), true);
    // Bar codes turn by quarter turns only.
    const int rotation = ((int(item.number(QStringLiteral("Rotation"), 0)) % 360) + 360) % 360;
    // Barcodes keep only quarter turns: 45 gives 0, -90 gives 270.
    obj.rotation = rotation % 90 == 0 ? rotation : 0;
    obj.imageDataset = item.attribute(QStringLiteral("DataSetName")).toUpper();
    obj.imageField = item.attribute(QStringLiteral("DataField")).toUpper();
    // The expression is optional, and the object may take its data from the dataset field instead.
    const QString expression = item.attribute(QStringLiteral("Expression")).trimmed();
    if (!expression.isEmpty())
        obj.barcodeExpression = parseExpression(expression, band);
}
