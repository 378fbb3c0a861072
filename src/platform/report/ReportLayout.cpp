/*
 * Lays out a compiled report into pages of drawing primitives, and serves as the context its
 * expressions are evaluated in through field, variable, builtin and aggregate. run walks each
 * page's title, master data bands and summary. printDataBand steps through rows and drives group
 * headers, details and closing footers. printBand measures a band, breaks the page when it does
 * not fit, feeds aggregates and emits items. Shared state holds the running y position, the page
 * number, the keep marks that breakPage uses to carry a band with its rows to the next page, and
 * the headers to reprint. With keepPages false only heights are computed and no pages are stored.
 */
#include "ReportLayout.h"

#include "ReportBarcode.h"
#include "ReportTextMeasurer.h"
#include "ReportValue.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

using Kind = ReportItem::Kind;
using Stretch = ReportCompiledObject::Stretch;

// Subreports nested deeper than this are skipped with a warning.
constexpr int kMaxSubreportDepth = 4;

bool isText(Kind k) { return k == Kind::Memo || k == Kind::SysMemo; }

// Group values compare as printed, so that 5 and 5.0 or a date and its text are one group.
bool sameGroup(const QVariant &a, const QVariant &b)
{
    return a.userType() == b.userType() ? a == b : ReportValue::toText(a) == ReportValue::toText(b);
}

QRectF fitImage(const QImage &image, const QRectF &box, const ReportCompiledObject &o)
{
    QSizeF size = image.size();
    if (o.stretchImage) {
        if (!o.keepAspect)
            return box;
        size.scale(box.size(), Qt::KeepAspectRatio);
    }
    QRectF r(box.topLeft(), size);
    if (o.centerImage)
        r.moveCenter(box.center());
    return r;
}

// Turkish grouping, e.g. 100000 prints as "100.000".
QString number(qint64 n) { return QLocale(QLocale::Turkish).toString(n); }

} // namespace

// Creates one accumulator per compiled aggregate, at the same index as the ids in a band's feeds
// and resets.
ReportLayout::ReportLayout(const ReportCompiledReport &report, ReportTextMeasurer &measurer,
                           const QHash<QString, ReportCursor *> &datasets,
                           const ReportResolver &resolver, const QDateTime &now, const ReportProgress &progress)
    : m_report(report), m_measurer(measurer), m_datasets(datasets), m_resolver(resolver), m_now(now),
      m_progress(progress)
{
    m_aggregates.reserve(report.aggregates.size());
    for (const auto &a : report.aggregates)
        m_aggregates.emplace_back(a.call.function);
}

// Subreport pages print only through the bands that hold them. A title printed before the header
// goes in as page frame from startPage; otherwise it is content after the headers. m_out is moved
// out, so the result is taken once.
PreparedReport ReportLayout::run(int totalPages, bool keepPages, int memoryPages)
{
    m_totalPages = totalPages;
    m_keepPages = keepPages;
    m_out.pages.setMemoryPages(memoryPages);
    for (const ReportCompiledPage &page : m_report.pages) {
        if (page.subreport || m_stopped)
            continue;
        m_page = &page;
        startPage(page.titleBeforeHeader);
        if (!page.titleBeforeHeader)
            printBand(page.title, Flow::Content);
        for (const ReportCompiledBand *master : page.masters)
            printDataBand(*master);
        printBand(page.summary, Flow::Content);
        endPage();
    }
    return std::move(m_out);
}

// What a subreport prints inside the band that holds it.
void ReportLayout::runBands(const ReportCompiledPage &page)
{
    printBand(page.title, Flow::Content);
    for (const ReportCompiledBand *master : page.masters)
        printDataBand(*master);
    printBand(page.summary, Flow::Content);
}

// Each distinct warning is kept once, in the order first seen.
void ReportLayout::warn(const QString &text)
{
    if (!m_warnings.contains(text))
        m_warnings.append(text);
}

// Once a limit is hit the flag stays set and every later call returns true, so loops and bands
// stop at their next check. The row limit is checked before the items-per-page limit.
bool ReportLayout::stopped()
{
    if (m_stopped)
        return true;
    if (m_rows >= kMaxRows)
        warn(QStringLiteral("Rapor çok uzun: %1 satırdan sonrası hazırlanmadı.").arg(number(kMaxRows)));
    else if (m_current.items.size() >= kMaxItemsPerPage)
        warn(QStringLiteral("Rapor bir sayfaya %1 nesneden fazlasını koyuyor; bu sayfadan sonrası hazırlanmadı.")
                 .arg(number(qint64(kMaxItemsPerPage))));
    else
        return false;
    m_stopped = true;
    return true;
}

void ReportLayout::printDataBand(const ReportCompiledBand &band)
{
    // A named dataset with no cursor prints nothing. A band with no dataset prints rowCount times,
    // e.g. 3 rows for rowCount 3, and nothing for 0.
    ReportCursor *cursor = band.dataset.isEmpty() ? nullptr : m_datasets.value(band.dataset);
    if (!cursor && (!band.dataset.isEmpty() || band.rowCount <= 0))
        return;
    qint64 index = 0;
    const auto atEnd = [&] { return cursor ? cursor->eof() : index >= band.rowCount; };
    const auto advance = [&] {
        if (cursor)
            cursor->next();
        ++index;
    };
    // Rows the band's filter leaves out do not print, count or add to totals.
    const auto skipFiltered = [&] {
        // Filtered rows still add to m_rows, so they count towards the row limit.
        while (band.filter.isValid() && !atEnd() && !stopped() && !ReportValue::toBool(band.filter.evaluate(*this))) {
            advance();
            ++m_rows;
        }
    };
    if (cursor)
        cursor->first();
    skipFiltered();
    if (atEnd() || stopped())
        return;
    // The header prints only when at least one row passes the filter.
    printBand(band.header, Flow::Content);
    if (band.header && band.header->reprintOnNewPage)
        m_reprinted.push_back({band.header, m_printedAt.page, m_printedAt.items});

    std::vector<QVariant> groupValues(band.groups.size());
    LastRow lastRow;
    std::optional<Mark> lastRowMark;
    int row = 0;
    for (bool first = true; !atEnd() && !stopped(); first = false) {
        // One row a page, as for promissory notes printed on their own forms.
        if (band.startNewPage && !m_fresh)
            newPage();
        printGroups(band, groupValues, first, lastRow);
        // Line numbers start at 1 in each run of the band. Nested detail bands set their own, and
        // restoring it after them lets what is evaluated later in this row see this band's number.
        const int savedLine = m_line = ++row;
        // The mark is taken before the row prints, so a break inside the row or its details
        // carries both to the next page.
        if (band.keepTogether)
            keep(&band);
        printBand(&band, Flow::Content, true);
        lastRowMark = m_printedAt;
        for (const ReportCompiledBand *detail : band.details)
            printDataBand(*detail);
        if (band.keepTogether)
            release(&band);
        m_line = savedLine;
        // The fields footers need are copied now, while the cursor still stands on this row.
        for (const auto &[dataset, field] : band.footerFields)
            lastRow[dataset].insert(field, this->field(dataset, field));
        ++m_rows;
        // The callback gets the running row count; a false answer abandons the whole layout by
        // throwing Cancelled.
        if (m_progress && !m_progress(int(m_rows)))
            throw Cancelled{};
        advance();
        skipFiltered();
    }
    // After the last row every group is closed and the band footer printed.
    printClosing(band, 0, true, lastRow, lastRowMark);
    for (const ReportCompiledBand *group : band.groups)
        release(group);
    // Headers of this band stop repeating on later pages; the header pointer is passed as a
    // one-element range.
    forgetReprinted(band.groups.begin(), band.groups.end());
    const ReportCompiledBand *header = band.header;
    forgetReprinted(&header, &header + 1);
}

template<typename It>
void ReportLayout::forgetReprinted(It from, It to)
{
    // Drops every reprint entry whose band lies in [from, to).
    m_reprinted.erase(std::remove_if(m_reprinted.begin(), m_reprinted.end(),
                                     [&](const Reprinted &r) { return std::find(from, to, r.band) != to; }),
                      m_reprinted.end());
}

// Finds the outermost group whose value changed; it and every group inside it restart. With three
// groups changing at index 1, footers 2 and 1 print, then headers 1 and 2. The first row prints
// all headers and closes nothing.
void ReportLayout::printGroups(const ReportCompiledBand &band, std::vector<QVariant> &last, bool first,
                               const LastRow &snapshot)
{
    if (band.groups.empty())
        return;
    std::vector<QVariant> now;
    now.reserve(band.groups.size());
    for (const ReportCompiledBand *g : band.groups)
        now.push_back(g->condition.evaluate(*this));
    // Starting at the group count means no change unless the loop finds one.
    size_t changed = first ? 0 : band.groups.size();
    for (size_t i = 0; !first && i < now.size(); ++i)
        if (!sameGroup(now[i], last[i])) {
            changed = i;
            break;
        }
    if (changed < band.groups.size()) {
        if (!first)
            printClosing(band, changed, false, snapshot, std::nullopt);
        // Old headers from the changed level inward stop repeating, since new ones replace them.
        forgetReprinted(band.groups.begin() + qsizetype(changed), band.groups.end());
        for (size_t i = changed; i < band.groups.size(); ++i) {
            const ReportCompiledBand *group = band.groups[i];
            if (group->startNewPage && !m_fresh)
                newPage();
            if (group->keepTogether)
                keep(group);
            printBand(group, Flow::Content);
            if (group->reprintOnNewPage)
                m_reprinted.push_back({group, m_printedAt.page, m_printedAt.items});
        }
    }
    last = std::move(now);
}

void ReportLayout::printClosing(const ReportCompiledBand &band, size_t fromGroup, bool withFooter,
                                const LastRow &snapshot, const std::optional<Mark> &lastRow)
{
    // Footers print after the cursor has moved on: they see the last row of what they close.
    const LastRow saved = m_lastRows;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        m_lastRows.insert(it.key(), it.value());
    // Footers print innermost first, down to fromGroup: with three groups and fromGroup 1, footers
    // 2 then 1. groupFooters[i] pairs with groups[i], whose keep mark is then dropped.
    for (size_t i = band.groupFooters.size(); i > fromGroup; --i) {
        printBand(band.groupFooters[i - 1], Flow::Content);
        release(band.groups[i - 1]);
    }
    if (withFooter && band.footer) {
        // A footer that does not fit takes the last row along to the next page.
        const bool keepWithRow = band.keepFooter && lastRow && lastRow->page == m_pageNo;
        if (keepWithRow) {
            m_keeps.push_back(*lastRow);
            m_keeps.back().band = band.footer;
        }
        printBand(band.footer, Flow::Content);
        release(band.footer);
    }
    m_lastRows = saved;
}

ReportLayout::Mark ReportLayout::mark(const ReportCompiledBand *band) const
{
    return Mark{band, m_pageNo, m_current.items.size(), m_out.outline.size(), m_y, m_fresh};
}

void ReportLayout::keep(const ReportCompiledBand *band)
{
    m_keeps.push_back(mark(band));
}

// Removes the newest mark for the band, searching from the back, so nested keeps of one band
// unwind in order; a band with no mark is ignored.
void ReportLayout::release(const ReportCompiledBand *band)
{
    for (auto it = m_keeps.end(); it != m_keeps.begin();) {
        --it;
        if (it->band == band) {
            m_keeps.erase(it);
            return;
        }
    }
}

// Page-frame bands never break the page and leave m_fresh as it is. A content band taller than the
// room left breaks the page, with 0.01 of tolerance, unless the page is fresh; on a fresh page it
// prints even if it overflows.
void ReportLayout::printBand(const ReportCompiledBand *band, Flow flow, bool dataRow)
{
    if (!band || !band->visible || stopped())
        return;
    const bool keptWithChild = band->keepChild && band->child;
    if (keptWithChild)
        keep(band);
    std::vector<Placed> placed;
    double height = measure(*band, placed);
    const bool columnRow = dataRow && band->columns > 1;
    // A row continues the current line of columns only while the same band prints on the same page
    // and the line is not full.
    const bool inLine = columnRow && m_columns.band == band && m_columns.column > 0 && m_columns.page == m_pageNo;
    if (!inLine && flow == Flow::Content && !m_fresh && m_y + height > m_bottom + 0.01) {
        breakPage();
        if (stopped())
            return;
        placed.clear();
        // Measured again on the new page, where values such as the page number differ.
        height = measure(*band, placed);
    }
    // Aggregates are fed only when pages are kept, and after any break, so each row counts once. A
    // band that shows aggregates is measured again so its own row is included.
    if (dataRow && m_keepPages) {
        feed(*band);
        if (band->showsAggregates) {
            placed.clear();
            height = measure(*band, placed);
        }
    }
    // Headers repeated on a new page are page frame, not a new group.
    if (band->kind == Kind::GroupHeader && flow == Flow::Content && m_keepPages)
        addOutlineEntry(*band, placed);
    double top = m_y, x = 0;
    if (columnRow) {
        // Rows of a band with columns run across the page, then down.
        if (inLine) {
            top = m_columns.top;
            // E.g. column index 1 with width 100 and gap 10 starts 110 to the right.
            x = m_columns.column * (band->columnWidth + band->columnGap);
        } else {
            m_columns = {band, 0, m_pageNo, m_y};
        }
        // With 3 columns the index runs 1, 2, 0; at 0 the next row starts a new line below.
        m_columns.column = (m_columns.column + 1) % band->columns;
    } else {
        m_columns = {};
    }
    m_printedAt = mark(band);
    m_printedAt.y = top;
    emitPlaced(placed, QPointF(m_page->area.left() + m_x + band->left + x, top));
    // Rows of one line share their top, so m_y ends at the bottom of the tallest.
    m_y = std::max(m_y, top + height);
    if (flow == Flow::Content)
        m_fresh = false;
    // Aggregates reset after the band has printed, so a footer shows its total before it starts
    // over.
    restart(*band);
    const Mark printed = m_printedAt;
    printSubreports(*band, top, height);
    printBand(band->child, flow);
    // Callers read m_printedAt as the mark of this band, not of its child or subreports.
    m_printedAt = printed;
    if (keptWithChild)
        release(band);
}

// Each subreport prints the bands of its page at the band's x plus its own left, and at its own
// top while still on the band's page. m_y ends at the lowest point reached on that page, or where
// the last subreport ended if a page broke. E.g. with band top 100, height 40 and subreport top
// 10, the subreport starts at 110 and m_y ends no higher than 140.
void ReportLayout::printSubreports(const ReportCompiledBand &band, double bandTop, double bandHeight)
{
    const int bandPage = m_pageNo;
    double lowest = bandTop + bandHeight;
    bool any = false;
    for (const ReportCompiledObject &o : band.objects) {
        if (o.kind != Kind::Subreport || o.subreportPage < 0)
            continue;
        any = true;
        if (m_subreportDepth >= kMaxSubreportDepth) {
            warn(QStringLiteral("%1: alt raporlar çok derin iç içe").arg(o.name));
            continue;
        }
        // Side by side while on the band's page; after a page break, one under the other.
        if (m_pageNo == bandPage)
            m_y = bandTop + o.rect.top();
        const double savedX = m_x;
        m_x += band.left + o.rect.left();
        ++m_subreportDepth;
        runBands(m_report.pages[size_t(o.subreportPage)]);
        --m_subreportDepth;
        m_x = savedX;
        lowest = m_pageNo == bandPage ? std::max(lowest, m_y) : m_y;
    }
    if (any)
        m_y = lowest;
}

double ReportLayout::measure(const ReportCompiledBand &band, std::vector<Placed> &placed)
{
    // Counting pages needs only heights, and a band that does not stretch has its own.
    if (!m_keepPages && !band.stretched)
        return band.height;
    placed.reserve(band.objects.size());
    for (const ReportCompiledObject &o : band.objects)
        placeObject(o, o.rect, placed);
    // Objects that grew to their actual height or were pushed down set the band height: a band 30
    // high whose memo at top 5 grows to 50 becomes 55.
    double height = band.height;
    if (band.stretched) {
        shiftBelowGrown(placed);
        for (const Placed &p : placed)
            if (p.object->stretch == Stretch::ActualHeight || p.rect.top() != p.object->rect.top())
                height = std::max(height, p.rect.bottom());
    }
    // Objects stretched to MaxHeight, aligned to the bottom or filling the client area follow the
    // final band height.
    for (Placed &p : placed) {
        if (p.object->stretch == Stretch::MaxHeight)
            p.rect.setBottom(height);
        if (p.object->align == ReportCompiledObject::Align::Bottom)
            p.rect.moveBottom(height);
        else if (p.object->align == ReportCompiledObject::Align::Client)
            p.rect = QRectF(p.rect.left(), 0, p.rect.width(), height);
    }
    return height;
}

// Objects under a text that grew move down by as much as it grew, and so on downwards.
void ReportLayout::shiftBelowGrown(std::vector<Placed> &placed)
{
    // Objects are taken in order of original top. The shift is the largest growth, placed bottom
    // minus original bottom, of any object above that overlaps horizontally. Using placed bottoms
    // makes shifts pass down: if A grows 10, B under A moves 10, and C under B moves 10 too.
    std::vector<Placed *> byTop;
    for (Placed &p : placed)
        byTop.push_back(&p);
    std::stable_sort(byTop.begin(), byTop.end(),
                     [](const Placed *a, const Placed *b) { return a->object->rect.top() < b->object->rect.top(); });
    for (size_t i = 0; i < byTop.size(); ++i) {
        Placed &p = *byTop[i];
        if (!p.object->shifts)
            continue;
        const QRectF &mine = p.object->rect;
        double shift = 0;
        for (size_t j = 0; j < i; ++j) {
            const Placed &above = *byTop[j];
            const QRectF &theirs = above.object->rect;
            const bool below = mine.top() >= theirs.bottom() - 0.01;
            const bool overlaps = mine.left() < theirs.right() && theirs.left() < mine.right();
            if (below && overlaps)
                shift = std::max(shift, above.rect.bottom() - theirs.bottom());
        }
        p.rect.translate(0, shift);
    }
}

void ReportLayout::placeObject(const ReportCompiledObject &o, const QRectF &rect, std::vector<Placed> &placed)
{
    // Subreports print through printSubreports, and unknown kinds not at all.
    if (o.kind == Kind::Other || o.kind == Kind::Subreport)
        return;
    Placed p{&o, rect, {}, {}, 0, false, {}, {}};
    if (isText(o.kind)) {
        placeText(o, p);
    } else if (o.kind == Kind::Barcode || o.kind == Kind::Barcode2D) {
        placeBarcode(o, p);
    } else if (o.kind == Kind::Picture) {
        p.image = o.image;
        // A picture without a fixed image reads its field: a QImage is used directly, and anything
        // else is decoded from bytes. A failed decode leaves a null image, which emitPlaced skips.
        if (p.image.isNull() && !o.imageField.isEmpty()) {
            const QVariant v = field(o.imageDataset, o.imageField);
            if (v.userType() == QMetaType::QImage)
                p.image = v.value<QImage>();
            else
                p.image = QImage::fromData(v.toByteArray());
        }
    }
    placed.push_back(std::move(p));
}

void ReportLayout::placeText(const ReportCompiledObject &o, Placed &p)
{
    // Constant memos reuse lines broken at compile time.
    ReportTextLines lines = o.constant ? o.constantLines : breakMemoText(m_measurer, o, memoText(o), p.rect.size());
    const bool quarter = o.rotation == 90 || o.rotation == 270;
    const double box = quarter ? p.rect.width() : p.rect.height();
    const double needed = double(lines.lines.size()) * o.lineHeight + 2 * o.gapY;
    // Only text that is unrotated or turned half way grows. Text turned a quarter measures its
    // lines against the width and is cut instead.
    if (o.stretch == Stretch::ActualHeight && !quarter) {
        p.rect.setHeight(std::max(p.rect.height(), needed));
    } else if (lines.lines.size() > 1) {
        // What does not fit the box is cut after the last whole line.
        const auto fit = qsizetype(std::floor((box - 2 * o.gapY) / o.lineHeight + 0.3));
        if (lines.lines.size() > std::max<qsizetype>(1, fit))
            lines.lines = lines.lines.mid(0, std::max<qsizetype>(1, fit));
    }
    p.text = lines.lines.join(QLatin1Char('\n'));
    p.softBreaks = o.justify ? lines.softBreaks : 0;
    for (ReportTextSpan &span : lines.spans) {
        // Spans are trimmed to the joined text, and those starting past its end are dropped.
        span.length = std::min(span.length, int(p.text.size()) - span.start);
        if (span.length > 0)
            p.spans.push_back(span);
    }
    // Text wider or taller than its box is cut at the box, as the box would cut it.
    const double ink = o.gapY + double(lines.lines.size() - 1) * o.lineHeight + o.textHeight;
    // E.g. two lines with gapY 2, lineHeight 15 and textHeight 13 give 30 of ink, which a box 28
    // high clips.
    p.clip = lines.overflows || ink > (quarter ? p.rect.width() : p.rect.height()) + 0.5;
}

void ReportLayout::placeBarcode(const ReportCompiledObject &o, Placed &p)
{
    QString value;
    // The value comes from a field, else an expression, else the memo text; an empty one prints no
    // bars.
    if (!o.imageField.isEmpty())
        value = ReportValue::toText(field(o.imageDataset, o.imageField));
    else if (o.barcodeExpression.isValid())
        value = ReportValue::toText(o.barcodeExpression.evaluate(*this));
    else
        value = memoText(o);
    if (value.isEmpty())
        return;
    // The template turns counter-clockwise, the library clockwise.
    const ReportBarcode::Symbol symbol = ReportBarcode::encode(o.symbology, value, (360 - o.rotation) % 360);
    if (!symbol.error.isEmpty() || symbol.size.isEmpty()) {
        // Each failing object warns once, not on every row.
        if (!m_failedBarcodes.contains(&o)) {
            m_failedBarcodes.insert(&o);
            warn(QStringLiteral("Barkod basılamadı (%1): %2").arg(o.name, symbol.error));
        }
        return;
    }
    const bool withText = o.showText && o.rotation == 0;
    QRectF area = p.rect;
    if (withText)
        area.setHeight(std::max(0.0, area.height() - o.lineHeight));
    // Scales symbol units to the box: a 100 × 60 box and a 25 × 25 symbol give 4 and 2.4.
    double sx = area.width() / symbol.size.width(), sy = area.height() / symbol.size.height();
    if (o.kind == Kind::Barcode2D) {
        // Two-dimensional codes keep their squares, centred in the box.
        sx = sy = std::min(sx, sy);
        area.moveLeft(area.left() + (area.width() - symbol.size.width() * sx) / 2);
    }
    for (const QRectF &bar : symbol.bars)
        p.bars.emplace_back(area.left() + bar.left() * sx, area.top() + bar.top() * sy, bar.width() * sx,
                            bar.height() * sy);
    if (withText)
        p.text = symbol.text;
}

QString ReportLayout::memoText(const ReportCompiledObject &o)
{
    QString text;
    // Literal parts are copied; with hideZeros a numeric zero part adds nothing at all.
    for (const ReportMemoPart &part : o.parts) {
        if (!part.expression.isValid()) {
            text += part.literal;
            continue;
        }
        const QVariant v = part.expression.evaluate(*this);
        if (o.hideZeros && ReportValue::isNumber(v) && ReportValue::toNumber(v) == 0)
            continue;
        text += o.format.kind() == ReportDisplayFormat::Kind::None ? ReportValue::toText(v) : o.format.apply(v);
    }
    return text;
}

void ReportLayout::emitShadow(const ReportCompiledObject &o, const QRectF &r)
{
    const double w = o.shadowWidth;
    auto &items = m_current.items;
    // Two strips w thick, one down the right side moved w down and one along the bottom moved w
    // right. They are emitted before the object, so it covers them.
    items.emplace_back(ReportBoxItem{QRectF(r.right(), r.top() + w, w, r.height()), o.shadowColor, QColor(), 0});
    items.emplace_back(ReportBoxItem{QRectF(r.left() + w, r.bottom(), r.width() - w, w), o.shadowColor, QColor(), 0});
}

void ReportLayout::emitPlaced(const std::vector<Placed> &placed, QPointF origin)
{
    // Counting pages emits nothing.
    if (!m_keepPages)
        return;
    auto &items = m_current.items;
    for (const Placed &p : placed) {
        const ReportCompiledObject &o = *p.object;
        const QRectF r = p.rect.translated(origin);
        if (o.shadowWidth > 0)
            emitShadow(o, r);
        switch (o.kind) {
        case Kind::Memo:
        case Kind::SysMemo: {
            const ReportTextStyle &style = m_report.styles[size_t(o.style)];
            // An empty memo still emits when its style draws a frame or fill; an empty clip
            // rectangle means no clipping.
            if (!p.text.isEmpty() || style.frameSides || style.fill.isValid())
                items.emplace_back(ReportTextItem{r, p.text, o.style, p.softBreaks, p.clip ? r : QRectF(), p.spans});
            break;
        }
        case Kind::Line:
            // A diagonal line, or one with both sides non-zero, runs to the bottom right. A zero
            // height gives a horizontal line; otherwise the line is vertical.
            items.emplace_back(ReportLineItem{r.topLeft(),
                                              o.diagonal || (r.width() != 0 && r.height() != 0) ? r.bottomRight()
                                              : r.height() == 0 ? r.topRight() : r.bottomLeft(),
                                              o.pen.width, o.pen.color, o.pen.style});
            break;
        case Kind::Shape:
            items.emplace_back(ReportBoxItem{r, o.fill, o.pen.color, o.pen.width, o.shape, o.pen.style, o.radius});
            break;
        case Kind::Gradient:
            items.emplace_back(ReportBoxItem{r, o.fill, QColor(), 0, ReportShape::Rectangle, ReportLineStyle::Solid, 0,
                                             o.gradient, o.fillEnd});
            break;
        case Kind::Barcode:
        case Kind::Barcode2D: {
            const QColor ink = m_report.styles[size_t(o.style)].color;
            // Bars were built in band coordinates, so they move by the origin like the box.
            for (const QRectF &bar : p.bars)
                items.emplace_back(ReportBoxItem{bar.translated(origin), ink, QColor(), 0});
            if (!p.text.isEmpty())
                items.emplace_back(ReportTextItem{QRectF(r.left(), r.bottom() - o.lineHeight, r.width(), o.lineHeight),
                                                  p.text, o.style});
            break;
        }
        case Kind::Picture:
            if (!p.image.isNull())
                items.emplace_back(ReportImageItem{fitImage(p.image, r, o), p.image,
                                                   o.stretchImage ? QRectF() : r});
            break;
        default:
            break;
        }
    }
}

void ReportLayout::addOutlineEntry(const ReportCompiledBand &header, const std::vector<Placed> &placed)
{
    const auto memo = std::find_if(placed.begin(), placed.end(), [](const Placed &p) { return isText(p.object->kind); });
    // The entry text is the outline expression, else the first memo's text, else the group
    // condition's value.
    QString text = header.outlineText.isValid() ? ReportValue::toText(header.outlineText.evaluate(*this))
                   : memo != placed.end()       ? memo->text
                                                : ReportValue::toText(header.condition.evaluate(*this));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    int level = 0;
    if (header.owner) {
        const auto &groups = header.owner->groups;
        // The level is the header's index among its owner's groups; without an owner it is 0.
        level = int(std::find(groups.begin(), groups.end(), &header) - groups.begin());
    }
    // The current page is not pushed yet, so pages.size() is its zero-based index.
    m_out.outline.push_back(ReportOutlineEntry{text, level, int(m_out.pages.size()), m_y});
}

void ReportLayout::startPage(bool withTitle, const Mark *moving)
{
    const ReportCompiledPage &page = *m_page;
    m_current = PreparedPage{page.paperMm, {}};
    ++m_pageNo;
    m_y = page.area.top();
    // The room for content ends above a visible page footer.
    m_bottom = page.area.bottom() - (page.pageFooter && page.pageFooter->visible ? page.pageFooter->height : 0);
    m_fresh = true;
    m_columns = {};

    std::vector<Placed> placed;
    // Page objects are placed against the printable area's top left, before any band.
    for (const ReportCompiledObject &o : page.pageObjects)
        placeObject(o, o.rect, placed);
    emitPlaced(placed, page.area.topLeft());

    if (withTitle)
        printBand(page.title, Flow::PageFrame);
    if (page.pageHeader && (m_pageNo > 1 || page.pageHeader->printOnFirstPage))
        printBand(page.pageHeader, Flow::PageFrame);
    printBand(page.columnHeader, Flow::PageFrame);
    // Headers that are themselves moving to this page print there once, as they are.
    for (const Reprinted &r : m_reprinted)
        if (!moving || r.page != moving->page || r.items < moving->items)
            printBand(r.band, Flow::PageFrame);
}

void ReportLayout::endPage()
{
    const ReportCompiledBand *footer = m_page->pageFooter;
    if (footer && footer->visible) {
        std::vector<Placed> placed;
        const double height = measure(*footer, placed);
        // The footer sits against the bottom of the area at its measured height, not at m_y.
        emitPlaced(placed, QPointF(m_page->area.left() + footer->left, m_page->area.bottom() - height));
        restart(*footer);
    }
    // Counting pages stores no page.
    if (m_keepPages) {
        m_current.items.shrink_to_fit();
        m_out.pages.push_back(std::move(m_current));
    }
    m_current = {};
}

void ReportLayout::newPage()
{
    // At kMaxPages the layout stops with a warning instead of starting a page.
    if (m_pageNo >= kMaxPages) {
        warn(QStringLiteral("Rapor çok uzun: %1 sayfadan sonrası hazırlanmadı.").arg(number(kMaxPages)));
        m_stopped = true;
        return;
    }
    endPage();
    startPage(false);
}

// A page break inside a stretch that is to stay on one page (KeepTogether,
// KeepChild, KeepFooter) takes what of it is already on this page along to
// the next, unless it began at the top of this page and would not fit anyway.
void ReportLayout::breakPage()
{
    // Takes the oldest keep on this page that did not start on a fresh page. A keep that began at
    // the top is left alone, since it would not fit anyway.
    const auto from = std::find_if(m_keeps.begin(), m_keeps.end(),
                                   [this](const Mark &k) { return k.page == m_pageNo && !k.fresh; });
    if (from == m_keeps.end() || m_pageNo >= kMaxPages) {
        newPage();
        return;
    }
    const Mark start = *from;
    auto &items = m_current.items;
    std::vector<ReportPrimitive> moved(std::make_move_iterator(items.begin() + qsizetype(start.items)),
                                       std::make_move_iterator(items.end()));
    items.erase(items.begin() + qsizetype(start.items), items.end());
    // E.g. with start.y 700, m_y 760, and the new page's headers ending at 80, dy is -620: the
    // moved items shift up and m_y becomes 140.
    const double height = m_y - start.y;
    const int oldPage = m_pageNo;
    m_y = start.y;
    endPage();
    startPage(false, &start);
    const double dy = m_y - start.y;
    const size_t base = m_current.items.size();
    for (ReportPrimitive &p : moved) {
        translatePrimitive(p, dy);
        m_current.items.push_back(std::move(p));
    }
    // The old page has been pushed, so pages.size() is now the index of the new page.
    for (size_t i = start.outline; i < m_out.outline.size(); ++i) {
        m_out.outline[i].page = int(m_out.pages.size());
        m_out.outline[i].top += dy;
    }
    const auto follows = [&](int page, size_t at) { return page == oldPage && at >= start.items; };
    for (Mark &k : m_keeps)
        if (follows(k.page, k.items)) {
            // The keep that begins exactly at the moved start is marked fresh, so a second break
            // inside it starts a new page instead of moving it again.
            k.fresh = k.items == start.items;
            k.page = m_pageNo;
            k.items = base + (k.items - start.items);
            k.y += dy;
        }
    for (Reprinted &r : m_reprinted)
        if (follows(r.page, r.items)) {
            r.page = m_pageNo;
            r.items = base + (r.items - start.items);
        }
    m_y += height;
    m_fresh = false;
}

void ReportLayout::feed(const ReportCompiledBand &band)
{
    for (const int id : band.feeds) {
        const ReportCompiledAggregate &a = m_report.aggregates[size_t(id)];
        // Count adds a row without an argument; other functions add the argument evaluated on this
        // row.
        if (a.call.function == ReportAggregateCall::Function::Count)
            m_aggregates[size_t(id)].addRow();
        else if (a.call.argument)
            m_aggregates[size_t(id)].add(ReportExpression::evaluate(*a.call.argument, *this));
    }
}

void ReportLayout::restart(const ReportCompiledBand &band)
{
    for (const int id : band.resets)
        m_aggregates[size_t(id)].reset();
}

QVariant ReportLayout::field(const QString &dataset, const QString &name)
{
    // While footers print, the saved last row wins over the live cursor; a cursor at its end
    // yields an invalid QVariant.
    if (!m_lastRows.isEmpty()) {
        const auto rowIt = m_lastRows.constFind(dataset);
        if (rowIt != m_lastRows.constEnd()) {
            const auto it = rowIt->constFind(name);
            if (it != rowIt->constEnd())
                return *it;
        }
    }
    ReportCursor *cursor = m_datasets.value(dataset);
    if (!cursor || cursor->eof())
        return {};
    return cursor->value(name);
}

std::optional<QVariant> ReportLayout::variable(const QString &name)
{
    const auto own = m_report.variables.constFind(name);
    // A variable asked for again while it is being evaluated, directly or through others, skips
    // its own expression and goes to the resolver, which keeps recursion finite.
    if (own != m_report.variables.constEnd() && own->isValid() && !m_evaluating.contains(name)) {
        m_evaluating.insert(name);
        const QVariant v = own->evaluate(*this);
        m_evaluating.remove(name);
        return v;
    }
    // Asked at every use: values such as the current note's follow the rows being printed.
    return m_resolver ? m_resolver(name) : std::nullopt;
}

QVariant ReportLayout::builtin(Builtin which)
{
    switch (which) {
    case Builtin::Date: return m_now.date();
    case Builtin::Time: return m_now.time();
    // The count of pages started so far, 1 on the first.
    case Builtin::Page: return m_pageNo;
    case Builtin::TotalPages: return m_totalPages;
    case Builtin::Line: return m_line;
    }
    return {};
}

QVariant ReportLayout::aggregate(int id)
{
    // id indexes the accumulators made in the constructor.
    return m_aggregates[size_t(id)].value();
}
