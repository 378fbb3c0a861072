/*
 * Gives typed read and write access to the attributes of one node of a report template tree, and
 * walks that tree. Every call goes through the node pointer held by the handle and tolerates a
 * null one: reads return their fallback, writes do nothing, and navigation yields null handles.
 * Numbers, flags, colours, rectangles and fonts are all kept as attribute strings, parsed on read
 * and formatted on write. Each handle made by navigation carries the decimal separator of the
 * handle it came from.
 */
#include "ReportItem.h"

#include <QHash>
#include <optional>
#include <cmath>

namespace {

// Maps template tags to kinds; any tag not listed reads as Other.
const QHash<QString, ReportItem::Kind> &kindsByTag()
{
    using K = ReportItem::Kind;
    static const QHash<QString, K> kinds{
        {QStringLiteral("TfrxReport"), K::Report},
        {QStringLiteral("TfrxReportPage"), K::Page},
        {QStringLiteral("TfrxDataPage"), K::DataPage},
        {QStringLiteral("TfrxReportTitle"), K::ReportTitle},
        {QStringLiteral("TfrxPageHeader"), K::PageHeader},
        {QStringLiteral("TfrxPageFooter"), K::PageFooter},
        {QStringLiteral("TfrxColumnHeader"), K::ColumnHeader},
        {QStringLiteral("TfrxHeader"), K::Header},
        {QStringLiteral("TfrxFooter"), K::Footer},
        {QStringLiteral("TfrxMasterData"), K::MasterData},
        {QStringLiteral("TfrxDetailData"), K::DetailData},
        {QStringLiteral("TfrxSubdetailData"), K::SubdetailData},
        {QStringLiteral("TfrxGroupHeader"), K::GroupHeader},
        {QStringLiteral("TfrxGroupFooter"), K::GroupFooter},
        {QStringLiteral("TfrxReportSummary"), K::ReportSummary},
        {QStringLiteral("TfrxChild"), K::Child},
        {QStringLiteral("TfrxMemoView"), K::Memo},
        {QStringLiteral("TfrxSysMemoView"), K::SysMemo},
        {QStringLiteral("TfrxLineView"), K::Line},
        {QStringLiteral("TfrxShapeView"), K::Shape},
        {QStringLiteral("TfrxPictureView"), K::Picture},
        {QStringLiteral("TfrxGradientView"), K::Gradient},
        {QStringLiteral("TfrxBarCodeView"), K::Barcode},
        {QStringLiteral("TfrxBarcode2DView"), K::Barcode2D},
        {QStringLiteral("TfrxSubreport"), K::Subreport},
        {QStringLiteral("TfrxTableObject"), K::Table},
    };
    return kinds;
}

// Colour names a file may carry instead of numbers.
std::optional<int> namedColor(const QString &name)
{
    // Values are in the same blue-green-red order as numeric colours, so red is 0x0000FF.
    static const QHash<QString, int> names{
        {QStringLiteral("clBlack"), 0x000000}, {QStringLiteral("clWhite"), 0xFFFFFF},
        {QStringLiteral("clRed"), 0x0000FF},   {QStringLiteral("clGreen"), 0x008000},
        {QStringLiteral("clBlue"), 0xFF0000},  {QStringLiteral("clGray"), 0x808080},
        {QStringLiteral("clSilver"), 0xC0C0C0}, {QStringLiteral("clNavy"), 0x800000},
        {QStringLiteral("clMaroon"), 0x000080}, {QStringLiteral("clYellow"), 0x00FFFF},
    };
    const auto it = names.find(name);
    if (it == names.end())
        return std::nullopt;
    return *it;
}

} // namespace

ReportItem::ReportItem(ReportNode *node, QChar decimalSeparator)
    : m_node(node), m_separator(decimalSeparator)
{
}

ReportItem::Kind ReportItem::kindOf(const QString &tag)
{
    return kindsByTag().value(tag, Kind::Other);
}

QString ReportItem::tagOf(Kind kind)
{
    // Reverse lookup through the hash; Other has no tag and gives an empty string.
    return kindsByTag().key(kind);
}

ReportItem::Kind ReportItem::kind() const
{
    return m_node ? kindOf(m_node->tag) : Kind::Other;
}

bool ReportItem::isBand() const
{
    const Kind k = kind();
    // Relies on the order of Kind: the bands sit between ReportTitle and Child, the objects
    // between Memo and Table.
    return k >= Kind::ReportTitle && k <= Kind::Child;
}

bool ReportItem::isObject() const
{
    const Kind k = kind();
    return k >= Kind::Memo && k <= Kind::Table;
}

bool ReportItem::isDataBand() const
{
    const Kind k = kind();
    return k == Kind::MasterData || k == Kind::DetailData || k == Kind::SubdetailData;
}

QString ReportItem::tag() const { return m_node ? m_node->tag : QString(); }
QString ReportItem::name() const { return attribute(QStringLiteral("Name")); }
void ReportItem::setName(const QString &name) { setAttribute(QStringLiteral("Name"), name); }

QString ReportItem::attribute(const QString &name, const QString &fallback) const
{
    return m_node ? m_node->value(name, fallback) : fallback;
}

bool ReportItem::hasAttribute(const QString &name) const
{
    return m_node && m_node->find(name);
}

void ReportItem::setAttribute(const QString &name, const QString &value)
{
    if (m_node)
        m_node->set(name, value);
}

void ReportItem::removeAttribute(const QString &name)
{
    if (m_node)
        m_node->remove(name);
}

// A comma is read as a decimal point, so "1,5" gives 1.5. A text with both, such as "1,234.5",
// becomes "1.234.5", fails, and yields the fallback with *ok false.
double ReportItem::parseNumber(const QString &text, double fallback, bool *ok)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool good = false;
    const double v = t.toDouble(&good);
    good = good && std::isfinite(v);   // "nan" and "inf" are no sizes
    if (ok)
        *ok = good;
    return good ? v : fallback;
}

QString ReportItem::formatNumber(double value, QChar decimalSeparator)
{
    // Values within 1e-9 of a whole number and below 1e15 are written without a fraction:
    // 12.0000000001 gives "12". Others use 12 significant digits, upper-cased so an exponent reads
    // "E": 0.5 with ',' gives "0,5", and 1e20 gives "1E+20".
    if (std::abs(value - std::round(value)) < 1e-9 && std::abs(value) < 1e15)
        return QString::number(qint64(std::llround(value)));
    QString s = QString::number(value, 'g', 12).toUpper();
    s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

double ReportItem::number(const QString &name, double fallback) const
{
    const QString *v = m_node ? m_node->find(name) : nullptr;
    return v ? parseNumber(*v, fallback) : fallback;
}

void ReportItem::setNumber(const QString &name, double value)
{
    setAttribute(name, formatNumber(value, m_separator));
}

bool ReportItem::flag(const QString &name, bool fallback) const
{
    const QString *v = m_node ? m_node->find(name) : nullptr;
    if (!v)
        return fallback;
    // A present attribute counts as true only when it says True in any case; any other text is
    // false. The fallback applies only when the attribute is absent.
    return v->compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void ReportItem::setFlag(const QString &name, bool value)
{
    setAttribute(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

QColor ReportItem::color(const QString &name, const QColor &fallback) const
{
    const QString *v = m_node ? m_node->find(name) : nullptr;
    if (!v)
        return fallback;
    bool ok = false;
    // A decimal integer is tried first; only text that is not one is looked up as a colour name.
    qint64 bgr = v->toLongLong(&ok);
    if (!ok) {
        const auto named = namedColor(*v);
        if (!named)
            return fallback;
        bgr = *named;
    }
    if (bgr < 0 || bgr > 0xFFFFFF)
        return fallback;
    // The low byte is red: 255 gives QColor(255, 0, 0), and 0x800000 gives navy.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void ReportItem::setColor(const QString &name, const QColor &color)
{
    // Inverse of color(); alpha is dropped.
    const int bgr = color.red() | (color.green() << 8) | (color.blue() << 16);
    setAttribute(name, QString::number(bgr));
}

QRectF ReportItem::rect() const
{
    return QRectF(number(QStringLiteral("Left")), number(QStringLiteral("Top")),
                  number(QStringLiteral("Width")), number(QStringLiteral("Height")));
}

void ReportItem::setRect(const QRectF &rect)
{
    setNumber(QStringLiteral("Left"), rect.left());
    setNumber(QStringLiteral("Top"), rect.top());
    setNumber(QStringLiteral("Width"), rect.width());
    setNumber(QStringLiteral("Height"), rect.height());
}

QString ReportItem::text() const { return attribute(QStringLiteral("Text")); }
void ReportItem::setText(const QString &text) { setAttribute(QStringLiteral("Text"), text); }

QFont ReportItem::font() const
{
    // The pixel size is the absolute Font.Height, so the default -13 gives 13 px; 0 is raised to 1
    // px.
    QFont f(attribute(QStringLiteral("Font.Name"), QStringLiteral("Arial")));
    const double height = number(QStringLiteral("Font.Height"), -13);
    f.setPixelSize(std::max(1, int(std::lround(std::abs(height)))));
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out; 5 is bold and underlined.
    const int style = int(number(QStringLiteral("Font.Style"), 0));
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
}

void ReportItem::setFont(const QFont &font)
{
    setAttribute(QStringLiteral("Font.Name"), font.family());
    // A point-sized font is converted at 96/72: 10 pt becomes 13.33 and is stored as -13, which
    // font() reads back as 13 px.
    const int px = font.pixelSize() > 0 ? font.pixelSize()
                                        : int(std::lround(font.pointSizeF() * 96.0 / 72.0));
    setNumber(QStringLiteral("Font.Height"), -px);
    const int style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0)
                      | (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0);
    setNumber(QStringLiteral("Font.Style"), style);
}

ReportItem ReportItem::parent() const
{
    return ReportItem(m_node ? m_node->parent : nullptr, m_separator);
}

QList<ReportItem> ReportItem::children() const
{
    QList<ReportItem> list;
    // Each child gets a new handle on the same node, with this item's separator.
    if (m_node)
        for (const auto &c : m_node->children)
            list.append(ReportItem(c.get(), m_separator));
    return list;
}

QList<ReportItem> ReportItem::bands() const
{
    QList<ReportItem> list;
    for (const ReportItem &c : children())
        if (c.isBand())
            list.append(c);
    return list;
}

QList<ReportItem> ReportItem::objects() const
{
    QList<ReportItem> list;
    for (const ReportItem &c : children())
        if (c.isObject())
            list.append(c);
    return list;
}

// Depth first: each child's own name is checked before its subtree, so the first match in document
// order wins; the result is null when none matches.
ReportItem ReportItem::child(const QString &name) const
{
    for (const ReportItem &c : children()) {
        if (c.name() == name)
            return c;
        const ReportItem deeper = c.child(name);
        if (!deeper.isNull())
            return deeper;
    }
    return {};
}

ReportItem ReportItem::addChild(Kind kind, int index)
{
    return addChild(tagOf(kind), index);
}

ReportItem ReportItem::addChild(const QString &tag, int index)
{
    return ReportItem(m_node ? m_node->addChild(tag, index) : nullptr, m_separator);
}

// Only this handle is cleared; other handles to the same node are not touched by this code.
void ReportItem::remove()
{
    if (m_node && m_node->parent)
        m_node->parent->removeChild(m_node);
    m_node = nullptr;
}
