#include "ReportLayout.h"

#include "ReportTextMeasurer.h"
#include "ReportValue.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = ReportItem::Kind;
using Stretch = ReportCompiledObject::Stretch;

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

} // namespace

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

PreparedReport ReportLayout::run(int totalPages, bool keepPages)
{
    m_totalPages = totalPages;
    m_keepPages = keepPages;
    for (const ReportCompiledPage &page : m_report.pages)
        runPage(page);
    return std::move(m_out);
}

void ReportLayout::runPage(const ReportCompiledPage &page)
{
    m_page = &page;
    startPage(page.titleBeforeHeader);
    if (!page.titleBeforeHeader)
        printBand(page.title, Flow::Content);
    for (const ReportCompiledBand *master : page.masters)
        printDataBand(*master);
    printBand(page.summary, Flow::Content);
    endPage();
}

void ReportLayout::printDataBand(const ReportCompiledBand &band)
{
    ReportCursor *cursor = band.dataset.isEmpty() ? nullptr : m_datasets.value(band.dataset);
    if (!cursor && (!band.dataset.isEmpty() || band.rowCount <= 0))
        return;
    int row = 0;
    const auto atEnd = [&] { return cursor ? cursor->eof() : row >= band.rowCount; };
    if (cursor)
        cursor->first();
    if (atEnd())
        return;
    printBand(band.header, Flow::Content);
    if (band.header && band.header->reprintOnNewPage)
        m_reprinted.push_back(band.header);

    std::vector<QVariant> groupValues(band.groups.size());
    LastRow lastRow;
    for (bool first = true; !atEnd(); first = false) {
        // One row a page, as for promissory notes printed on their own forms.
        if (band.startNewPage && !m_fresh)
            newPage();
        printGroups(band, groupValues, first, lastRow);
        const int savedLine = m_line = ++row;
        printBand(&band, Flow::Content, true);
        for (const ReportCompiledBand *detail : band.details)
            printDataBand(*detail);
        m_line = savedLine;
        for (const auto &[dataset, field] : band.footerFields)
            lastRow[dataset].insert(field, this->field(dataset, field));
        if (cursor)
            cursor->next();
        if (m_progress && !m_progress(++m_rowsDone))
            throw Stopped{};
    }
    printClosing(band, 0, true, lastRow);
    forgetReprinted(band.groups.begin(), band.groups.end());
    const ReportCompiledBand *header = band.header;
    forgetReprinted(&header, &header + 1);
}

template<typename It>
void ReportLayout::forgetReprinted(It from, It to)
{
    m_reprinted.erase(std::remove_if(m_reprinted.begin(), m_reprinted.end(),
                                     [&](const ReportCompiledBand *b) { return std::find(from, to, b) != to; }),
                      m_reprinted.end());
}

void ReportLayout::printGroups(const ReportCompiledBand &band, std::vector<QVariant> &last, bool first,
                               const LastRow &snapshot)
{
    if (band.groups.empty())
        return;
    std::vector<QVariant> now;
    now.reserve(band.groups.size());
    for (const ReportCompiledBand *g : band.groups)
        now.push_back(g->condition.evaluate(*this));
    size_t changed = first ? 0 : band.groups.size();
    for (size_t i = 0; !first && i < now.size(); ++i)
        if (!sameGroup(now[i], last[i])) {
            changed = i;
            break;
        }
    if (changed < band.groups.size()) {
        if (!first)
            printClosing(band, changed, false, snapshot);
        forgetReprinted(band.groups.begin() + qsizetype(changed), band.groups.end());
        for (size_t i = changed; i < band.groups.size(); ++i) {
            if (band.groups[i]->startNewPage && !m_fresh)
                newPage();
            printBand(band.groups[i], Flow::Content);
            if (band.groups[i]->reprintOnNewPage)
                m_reprinted.push_back(band.groups[i]);
        }
    }
    last = std::move(now);
}

void ReportLayout::printClosing(const ReportCompiledBand &band, size_t fromGroup, bool withFooter,
                                const LastRow &snapshot)
{
    // Footers print after the cursor has moved on: they see the last row of what they close.
    const LastRow saved = m_lastRows;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        m_lastRows.insert(it.key(), it.value());
    for (size_t i = band.groupFooters.size(); i > fromGroup; --i)
        printBand(band.groupFooters[i - 1], Flow::Content);
    if (withFooter)
        printBand(band.footer, Flow::Content);
    m_lastRows = saved;
}

void ReportLayout::printBand(const ReportCompiledBand *band, Flow flow, bool dataRow)
{
    if (!band || !band->visible)
        return;
    std::vector<Placed> placed;
    double height = measure(*band, placed);
    if (flow == Flow::Content && !m_fresh && m_y + height > m_bottom + 0.01) {
        newPage();
        placed.clear();
        height = measure(*band, placed);
    }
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
    emitPlaced(placed, QPointF(m_page->area.left() + band->left, m_y));
    m_y += height;
    if (flow == Flow::Content)
        m_fresh = false;
    restart(*band);
    printBand(band->child, flow);
}

double ReportLayout::measure(const ReportCompiledBand &band, std::vector<Placed> &placed)
{
    // Counting pages needs only heights, and a band that does not stretch has its own.
    if (!m_keepPages && !band.stretched)
        return band.height;
    placed.reserve(band.objects.size());
    for (const ReportCompiledObject &o : band.objects)
        placeObject(o, o.rect, placed);
    double height = band.height;
    if (band.stretched) {
        shiftBelowGrown(placed);
        for (const Placed &p : placed)
            if (p.object->stretch == Stretch::ActualHeight || p.rect.top() != p.object->rect.top())
                height = std::max(height, p.rect.bottom());
    }
    for (Placed &p : placed) {
        if (p.object->stretch == Stretch::MaxHeight)
            p.rect.setBottom(height);
        if (p.object->align == ReportCompiledObject::Align::Bottom)
            p.rect.moveBottom(height);
        else if (p.object->align == ReportCompiledObject::Align::Client)
            p.rect.setHeight(height);
    }
    return height;
}

// Objects under a text that grew move down by as much as it grew, and so on downwards.
void ReportLayout::shiftBelowGrown(std::vector<Placed> &placed)
{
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
    if (o.kind == Kind::Other)
        return;
    Placed p{&o, rect, {}, {}, 0};
    if (isText(o.kind)) {
        QStringList lines;
        if (o.constant) {
            lines = o.constantLines;
            p.softBreaks = o.constantSoftBreaks;
        } else {
            lines = m_measurer.breakLines(o.font, memoText(o), rect.width() - 2 * o.gapX, o.wrap,
                                          o.justify ? &p.softBreaks : nullptr);
        }
        const double needed = double(lines.size()) * o.lineHeight + 2 * o.gapY;
        if (o.stretch == Stretch::ActualHeight) {
            p.rect.setHeight(std::max(rect.height(), needed));
        } else if (lines.size() > 1) {
            // What does not fit the box is cut off, as the box would clip it.
            const auto fit = qsizetype(std::floor((rect.height() - 2 * o.gapY) / o.lineHeight + 0.3));
            if (lines.size() > std::max<qsizetype>(1, fit))
                lines = lines.mid(0, std::max<qsizetype>(1, fit));
        }
        p.text = lines.join(QLatin1Char('\n'));
    } else if (o.kind == Kind::Picture) {
        p.image = o.image;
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

QString ReportLayout::memoText(const ReportCompiledObject &o)
{
    QString text;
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

void ReportLayout::emitPlaced(const std::vector<Placed> &placed, QPointF origin)
{
    if (!m_keepPages)
        return;
    auto &items = m_current.items;
    for (const Placed &p : placed) {
        const ReportCompiledObject &o = *p.object;
        const QRectF r = p.rect.translated(origin);
        switch (o.kind) {
        case Kind::Memo:
        case Kind::SysMemo: {
            const ReportTextStyle &style = m_report.styles[size_t(o.style)];
            if (!p.text.isEmpty() || style.frameSides || style.fill.isValid())
                items.emplace_back(ReportTextItem{r, p.text, o.style, o.justify ? p.softBreaks : 0});
            break;
        }
        case Kind::Line:
            items.emplace_back(ReportLineItem{r.topLeft(),
                                              o.diagonal || (r.width() != 0 && r.height() != 0) ? r.bottomRight()
                                              : r.height() == 0 ? r.topRight() : r.bottomLeft(),
                                              o.lineWidth, o.lineColor});
            break;
        case Kind::Shape:
            items.emplace_back(ReportBoxItem{r, o.fill, o.lineColor, o.lineWidth, o.ellipse});
            break;
        case Kind::Picture:
            if (!p.image.isNull())
                items.emplace_back(ReportImageItem{fitImage(p.image, r, o), p.image});
            break;
        default:
            break;
        }
    }
}

void ReportLayout::addOutlineEntry(const ReportCompiledBand &header, const std::vector<Placed> &placed)
{
    const auto memo = std::find_if(placed.begin(), placed.end(), [](const Placed &p) { return isText(p.object->kind); });
    QString text = memo != placed.end() ? memo->text : ReportValue::toText(header.condition.evaluate(*this));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    int level = 0;
    if (header.owner) {
        const auto &groups = header.owner->groups;
        level = int(std::find(groups.begin(), groups.end(), &header) - groups.begin());
    }
    m_out.outline.push_back(ReportOutlineEntry{text, level, int(m_out.pages.size()), m_y});
}

void ReportLayout::startPage(bool withTitle)
{
    const ReportCompiledPage &page = *m_page;
    m_current = PreparedPage{page.paperMm, {}};
    ++m_pageNo;
    m_y = page.area.top();
    m_bottom = page.area.bottom() - (page.pageFooter && page.pageFooter->visible ? page.pageFooter->height : 0);
    m_fresh = true;

    std::vector<Placed> placed;
    for (const ReportCompiledObject &o : page.pageObjects)
        placeObject(o, o.rect, placed);
    emitPlaced(placed, page.area.topLeft());

    if (withTitle)
        printBand(page.title, Flow::PageFrame);
    if (page.pageHeader && (m_pageNo > 1 || page.pageHeader->printOnFirstPage))
        printBand(page.pageHeader, Flow::PageFrame);
    printBand(page.columnHeader, Flow::PageFrame);
    for (const ReportCompiledBand *header : m_reprinted)
        printBand(header, Flow::PageFrame);
}

void ReportLayout::endPage()
{
    const ReportCompiledBand *footer = m_page->pageFooter;
    if (footer && footer->visible) {
        std::vector<Placed> placed;
        const double height = measure(*footer, placed);
        emitPlaced(placed, QPointF(m_page->area.left() + footer->left, m_page->area.bottom() - height));
        restart(*footer);
    }
    if (m_keepPages) {
        m_current.items.shrink_to_fit();
        m_out.pages.push_back(std::move(m_current));
    }
    m_current = {};
}

void ReportLayout::newPage()
{
    endPage();
    startPage(false);
}

void ReportLayout::feed(const ReportCompiledBand &band)
{
    for (const int id : band.feeds) {
        const ReportCompiledAggregate &a = m_report.aggregates[size_t(id)];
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
    case Builtin::Page: return m_pageNo;
    case Builtin::TotalPages: return m_totalPages;
    case Builtin::Line: return m_line;
    }
    return {};
}

QVariant ReportLayout::aggregate(int id)
{
    return m_aggregates[size_t(id)].value();
}
