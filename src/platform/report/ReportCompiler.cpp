#include "ReportCompiler.h"

#include "ReportTemplate.h"
#include "ReportTextMeasurer.h"

#include <QFile>
#include <algorithm>

namespace {

using Kind = ReportItem::Kind;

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

ReportCompiledObject::Align alignOf(const QString &a)
{
    using A = ReportCompiledObject::Align;
    if (a == QLatin1String("baWidth")) return A::Width;
    if (a == QLatin1String("baLeft")) return A::Left;
    if (a == QLatin1String("baRight")) return A::Right;
    if (a == QLatin1String("baCenter")) return A::Center;
    if (a == QLatin1String("baBottom")) return A::Bottom;
    if (a == QLatin1String("baClient")) return A::Client;
    return A::None;
}

// Embedded pictures are a hex dump of a stream that starts with the class
// name of the picture; the image data follows somewhere after it.
QImage decodePicture(const QString &hex)
{
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    if (data.isEmpty())
        return {};
    static const QList<QByteArray> magics{QByteArray("\x89PNG", 4), QByteArray("\xFF\xD8\xFF", 3),
                                          QByteArray("BM"), QByteArray("GIF8")};
    for (const QByteArray &magic : magics) {
        const qsizetype at = data.indexOf(magic);
        if (at >= 0) {
            QImage image = QImage::fromData(data.mid(at));
            if (!image.isNull())
                return image;
        }
    }
    return {};
}

// The [ ] parts of a memo text; brackets inside quotes or nested brackets do not end a part.
std::vector<std::pair<QString, bool>> splitText(const QString &text)
{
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
        if (j >= text.size()) {
            literal += text.mid(i);
            break;
        }
        if (!literal.isEmpty())
            parts.emplace_back(literal, false);
        literal.clear();
        parts.emplace_back(text.mid(i + 1, j - i - 1), true);
        i = j;
    }
    if (!literal.isEmpty())
        parts.emplace_back(literal, false);
    return parts;
}

} // namespace

ReportCompiledReport ReportCompiler::compile(const ReportTemplate &report)
{
    m_report = {};
    m_aggregateHomes.clear();
    m_styles.clear();
    if (const ReportNode *styles = report.root().node()->firstChild(QStringLiteral("Styles")))
        for (const auto &style : styles->children)
            m_styles.insert(style->value(QStringLiteral("Name")), style.get());
    for (const ReportVariable &v : report.variables()) {
        QString error;
        ReportExpression e = ReportExpression::parse(v.expression, {}, &error);
        if (!e.isValid() && !v.expression.trimmed().isEmpty())
            m_report.warnings.append(QStringLiteral("%1: %2").arg(v.name, error));
        m_report.usesTotalPages = m_report.usesTotalPages || e.usesTotalPages();
        m_report.variables.insert(v.name, e);
    }
    m_report.warnings += report.warnings();
    for (const ReportItem &page : report.pages()) {
        m_report.pages.emplace_back();
        const size_t firstAggregate = m_report.aggregates.size();
        compilePage(page, m_report.pages.back());
        resolveAggregates(m_report.pages.back(), firstAggregate);
    }
    return std::move(m_report);
}

void ReportCompiler::compilePage(const ReportItem &page, ReportCompiledPage &out)
{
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

    for (const ReportItem &item : page.children()) {
        if (item.isObject()) {
            out.pageObjects.push_back(compileObject(item, nullptr, out.area.width()));
            continue;
        }
        if (!item.isBand())
            continue;
        auto band = std::make_unique<ReportCompiledBand>();
        band->kind = item.kind();
        band->name = item.name();
        const QRectF rect = item.rect();
        band->left = rect.left();
        band->top = rect.top();
        band->width = rect.width() > 0 ? rect.width() : out.area.width();
        band->height = rect.height();
        band->stretched = item.flag(QStringLiteral("Stretched"), false);
        band->visible = item.flag(QStringLiteral("Visible"), true);
        band->dataset = item.attribute(QStringLiteral("DataSetName")).toUpper();
        band->rowCount = int(item.number(QStringLiteral("RowCount"), 0));
        band->startNewPage = item.flag(QStringLiteral("StartNewPage"), false);
        band->reprintOnNewPage = item.flag(QStringLiteral("ReprintOnNewPage"), false);
        band->printOnFirstPage = item.flag(QStringLiteral("PrintOnFirstPage"), true);
        if (band->kind == Kind::GroupHeader) {
            QString error;
            band->condition = ReportExpression::parse(item.attribute(QStringLiteral("Condition")), {}, &error);
            if (!band->condition.isValid())
                m_report.warnings.append(QStringLiteral("%1: %2").arg(band->name, error));
            const QString outline = item.attribute(QStringLiteral("OutlineText")).trimmed();
            if (!outline.isEmpty())
                band->outlineText = parseExpression(outline, band.get());
        }
        for (const ReportItem &object : item.objects())
            band->objects.push_back(compileObject(object, band.get(), band->width));
        out.bands.push_back(std::move(band));
    }
    // Children are looked up by name before the bands are put in order.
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
        for (const ReportCompiledBand *next = child; next && !loops; next = next->child)
            loops = next == parent;
        if (loops)
            m_report.warnings.append(QStringLiteral("%1: alt bant döngüsü").arg(parent->name));
        else
            parent->child = child;
    }
    linkBands(out);
}

void ReportCompiler::linkBands(ReportCompiledPage &page)
{
    std::vector<ReportCompiledBand *> sorted;
    for (const auto &b : page.bands)
        sorted.push_back(b.get());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto *a, const auto *b) { return a->top < b->top; });

    ReportCompiledBand *pendingHeader = nullptr;
    std::vector<ReportCompiledBand *> pendingGroups;
    std::vector<ReportCompiledBand *> open;   // data bands whose footers may still come
    const auto takePending = [&](ReportCompiledBand *data) {
        data->header = pendingHeader;
        if (pendingHeader)
            pendingHeader->owner = data;
        data->groups = pendingGroups;
        data->groupFooters.assign(pendingGroups.size(), nullptr);
        for (auto *g : pendingGroups)
            g->owner = data;
        pendingHeader = nullptr;
        pendingGroups.clear();
    };
    for (ReportCompiledBand *band : sorted) {
        switch (band->kind) {
        case Kind::ReportTitle: page.title = band; break;
        case Kind::PageHeader: page.pageHeader = band; break;
        case Kind::PageFooter: page.pageFooter = band; break;
        case Kind::ColumnHeader: page.columnHeader = band; break;
        case Kind::ReportSummary: page.summary = band; break;
        case Kind::Header: pendingHeader = band; break;
        case Kind::GroupHeader: pendingGroups.push_back(band); break;
        case Kind::MasterData:
            open.clear();
            takePending(band);
            page.masters.push_back(band);
            open.push_back(band);
            break;
        case Kind::DetailData:
            if (open.empty()) {
                takePending(band);
                page.masters.push_back(band);
            } else {
                takePending(band);
                open.back()->details.push_back(band);
                band->owner = open.back();
            }
            open.push_back(band);
            break;
        case Kind::GroupFooter:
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

void ReportCompiler::resolveAggregates(ReportCompiledPage &page, size_t firstAggregate)
{
    for (const auto &[id, home] : m_aggregateHomes) {
        if (size_t(id) < firstAggregate)
            continue;
        ReportCompiledAggregate &agg = m_report.aggregates[size_t(id)];
        const QString &bandName = agg.call.band;
        if (!bandName.isEmpty()) {
            for (const auto &b : page.bands)
                if (b->name.compare(bandName, Qt::CaseInsensitive) == 0)
                    agg.dataBand = b.get();
        } else if (home && home->owner) {
            agg.dataBand = home->owner;
        } else if (!page.masters.empty()) {
            agg.dataBand = page.masters.front();
        }
        if (!agg.dataBand) {
            m_report.warnings.append(QStringLiteral("Toplam için bant bulunamadı: %1").arg(bandName));
            continue;
        }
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
    const auto sink = [this, band](const ReportAggregateCall &call) {
        const int id = int(m_report.aggregates.size());
        m_report.aggregates.push_back({call, nullptr});
        m_aggregateHomes.emplace_back(id, band);
        return id;
    };
    QString error;
    ReportExpression e = ReportExpression::parse(text, sink, &error);
    if (!e.isValid())
        m_report.warnings.append(QStringLiteral("[%1]: %2").arg(text, error));
    m_report.usesTotalPages = m_report.usesTotalPages || e.usesTotalPages();
    return e;
}

int ReportCompiler::styleIndex(const ReportTextStyle &style)
{
    const auto it = std::find(m_report.styles.begin(), m_report.styles.end(), style);
    if (it != m_report.styles.end())
        return int(it - m_report.styles.begin());
    m_report.styles.push_back(style);
    return int(m_report.styles.size() - 1);
}

// Attributes an object leaves out come from its named style and, for the
// font, from the band or page it stands on.
std::unique_ptr<ReportNode> ReportCompiler::withInherited(const ReportItem &source) const
{
    auto node = std::make_unique<ReportNode>(source.tag());
    node->attributes = source.node()->attributes;
    const auto inherit = [&node](const ReportNode *from, bool fontOnly) {
        for (const auto &[name, value] : from->attributes)
            if ((fontOnly ? name.startsWith(QLatin1String("Font.")) : name != QLatin1String("Name"))
                && !node->find(name))
                node->attributes.append({name, value});
    };
    if (const ReportNode *style = m_styles.value(source.attribute(QStringLiteral("Style"))))
        inherit(style, false);
    if (source.flag(QStringLiteral("ParentFont"), true) && source.node()->parent)
        inherit(source.node()->parent, true);
    return node;
}

ReportCompiledObject ReportCompiler::compileObject(const ReportItem &source, ReportCompiledBand *band,
                                                   double bandWidth)
{
    const std::unique_ptr<ReportNode> effective = withInherited(source);
    const ReportItem item(effective.get(), source.decimalSeparator());
    ReportCompiledObject obj;
    obj.kind = item.kind();
    obj.rect = item.rect();
    obj.align = alignOf(item.attribute(QStringLiteral("Align")));
    if (obj.align == ReportCompiledObject::Align::Width || obj.align == ReportCompiledObject::Align::Client) {
        obj.rect.setLeft(0);
        obj.rect.setWidth(bandWidth);
    } else if (obj.align == ReportCompiledObject::Align::Right) {
        obj.rect.moveLeft(bandWidth - obj.rect.width());
    } else if (obj.align == ReportCompiledObject::Align::Center) {
        obj.rect.moveLeft((bandWidth - obj.rect.width()) / 2);
    } else if (obj.align == ReportCompiledObject::Align::Left) {
        obj.rect.moveLeft(0);
    }
    obj.shifts = item.attribute(QStringLiteral("ShiftMode")) != QLatin1String("smDontShift");
    if (!item.flag(QStringLiteral("Visible"), true))
        obj.kind = Kind::Other;
    obj.lineWidth = item.number(QStringLiteral("Frame.Width"), 1);
    obj.lineColor = item.color(QStringLiteral("Frame.Color"), Qt::black);
    obj.fill = item.color(QStringLiteral("Fill.BackColor"), item.color(QStringLiteral("Color"), QColor()));
    switch (obj.kind) {
    case Kind::Memo:
    case Kind::SysMemo:
        compileMemo(item, obj, band);
        break;
    case Kind::Line:
        obj.diagonal = item.flag(QStringLiteral("Diagonal"), false);
        break;
    case Kind::Shape:
        obj.ellipse = item.attribute(QStringLiteral("Shape")) == QLatin1String("skEllipse");
        break;
    case Kind::Picture: {
        obj.stretchImage = item.flag(QStringLiteral("Stretched"), true);
        obj.keepAspect = item.flag(QStringLiteral("KeepAspectRatio"), true);
        obj.centerImage = item.flag(QStringLiteral("Center"), false);
        obj.imageDataset = item.attribute(QStringLiteral("DataSetName")).toUpper();
        obj.imageField = item.attribute(QStringLiteral("DataField")).toUpper();
        const QString data = item.attribute(QStringLiteral("Picture.PropData"));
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

void ReportCompiler::compileMemo(const ReportItem &item, ReportCompiledObject &obj, ReportCompiledBand *band)
{
    ReportTextStyle style;
    obj.font = m_measurer.fontIndex(item.font());
    style.font = ReportTextMeasurer::layoutFont(item.font());
    style.color = item.color(QStringLiteral("Font.Color"), Qt::black);
    const QString h = item.attribute(QStringLiteral("HAlign"));
    const QString v = item.attribute(QStringLiteral("VAlign"));
    Qt::Alignment align = h == QLatin1String("haRight") ? Qt::AlignRight
                          : h == QLatin1String("haCenter") ? Qt::AlignHCenter
                          : h == QLatin1String("haBlock") ? Qt::AlignJustify : Qt::AlignLeft;
    align |= v == QLatin1String("vaCenter") ? Qt::AlignVCenter
             : v == QLatin1String("vaBottom") ? Qt::AlignBottom : Qt::AlignTop;
    style.alignment = align;
    style.fill = obj.fill;
    style.frameSides = frameSides(item.attribute(QStringLiteral("Frame.Typ"), QStringLiteral("0")));
    style.frameWidth = obj.lineWidth;
    style.frameColor = obj.lineColor;
    obj.gapX = style.gapX = item.number(QStringLiteral("GapX"), 2);
    obj.gapY = style.gapY = item.number(QStringLiteral("GapY"), 1);
    obj.lineHeight = style.lineHeight = m_measurer.lineHeight(obj.font) + item.number(QStringLiteral("LineSpacing"), 2);
    style.ascent = m_measurer.ascent(obj.font);
    obj.style = styleIndex(style);

    obj.wrap = item.flag(QStringLiteral("WordWrap"), true);
    obj.justify = align & Qt::AlignJustify;
    obj.hideZeros = item.flag(QStringLiteral("HideZeros"), false);
    const QString stretch = item.attribute(QStringLiteral("StretchMode"));
    obj.stretch = stretch == QLatin1String("smActualHeight") ? ReportCompiledObject::Stretch::ActualHeight
                  : stretch == QLatin1String("smMaxHeight") ? ReportCompiledObject::Stretch::MaxHeight
                                                            : ReportCompiledObject::Stretch::None;
    obj.format = ReportDisplayFormat::fromItem(item);

    const QString text = item.text();
    for (const auto &[part, isExpression] : splitText(text)) {
        ReportMemoPart p;
        if (isExpression) {
            p.expression = parseExpression(part, band);
            if (!p.expression.isValid())
                p.literal = QLatin1Char('[') + part + QLatin1Char(']');
        } else {
            p.literal = part;
        }
        obj.constant = obj.constant && !p.expression.isValid();
        obj.parts.push_back(std::move(p));
    }
    if (obj.constant) {
        QString all;
        for (const auto &p : obj.parts)
            all += p.literal;
        obj.constantLines = m_measurer.breakLines(obj.font, all, obj.rect.width() - 2 * obj.gapX, obj.wrap,
                                                  &obj.constantSoftBreaks);
    }
}
