/*
 * Writes a prepared report as one standalone HTML file: each text style becomes a CSS class .sN
 * indexed like report.styles, each page a positioned container, and each primitive an absolutely
 * placed div or img in page pixels. Small helpers turn pens, rectangles, styles, rich-text spans,
 * box shapes and images into CSS or markup fragments, which writeHtml joins in page and item order
 * before saving the UTF-8 result in one step.
 */
#include "ReportExporter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

QString css(const QColor &c) { return c.name(QColor::HexRgb); }

// One decimal keeps the output short, e.g. 12.345 becomes "12.3px".
QString px(double v) { return QString::number(v, 'f', 1) + QLatin1String("px"); }

QString border(const ReportPen &pen)
{
    const char *style = "solid";
    // CSS has no dash-dot patterns, so those map to the nearest dashed or dotted style.
    switch (pen.style) {
    case ReportLineStyle::Dash: style = "dashed"; break;
    case ReportLineStyle::Dot: style = "dotted"; break;
    case ReportLineStyle::DashDot: style = "dashed"; break;
    case ReportLineStyle::DashDotDot: style = "dotted"; break;
    case ReportLineStyle::Double: style = "double"; break;
    case ReportLineStyle::Solid: break;
    }
    // A CSS double border fits two lines and a gap into its width, so tripling keeps each line
    // about as thick as the pen.
    const double width = pen.style == ReportLineStyle::Double ? pen.width * 3 : pen.width;
    return QStringLiteral("%1 %2 %3").arg(px(width), QLatin1String(style), css(pen.color));
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

// A family name comes from the template: nothing in it may close the quote or the style sheet.
QString familyCss(QString family)
{
    static const QRegularExpression unsafe(QStringLiteral("['\"<>\\\\;{}]"));
    return family.remove(unsafe);
}

QString styleCss(const ReportTextStyle &s)
{
    QString out = QStringLiteral("font-family:'%1';font-size:%2;color:%3;line-height:%4;padding:%5 %6;")
                      .arg(familyCss(s.font.family()), px(s.font.pixelSize()), css(s.color), px(s.lineHeight),
                           px(s.gapY), px(s.gapX));
    if (s.font.bold()) out += QLatin1String("font-weight:bold;");
    if (s.font.italic()) out += QLatin1String("font-style:italic;");
    if (s.font.underline()) out += QLatin1String("text-decoration:underline;");
    // Right is tested before centre, so it wins if both bits are set; left and justified alignment
    // emit nothing.
    out += s.alignment & Qt::AlignRight ? QLatin1String("text-align:right;")
           : s.alignment & Qt::AlignHCenter ? QLatin1String("text-align:center;") : QLatin1String("");
    if (s.fill.isValid()) out += QStringLiteral("background:%1;").arg(css(s.fill));
    // frameSides bit 0 is left, 1 right, 2 top, 3 bottom, in the same order as the frame entries.
    static const char *const sides[] = {"left", "right", "top", "bottom"};
    for (int side = 0; side < 4; ++side)
        if (s.frameSides & (1 << side))
            out += QStringLiteral("border-%1:%2;").arg(QLatin1String(sides[side]), border(s.frame[size_t(side)]));
    if (s.rotation)
        out += QStringLiteral("transform:rotate(-%1deg);").arg(s.rotation);
    return out;
}

QString spansHtml(const ReportTextItem &t)
{
    QString out;
    int at = 0;
    // The text before each span and after the last goes out unstyled, each span in its own span
    // element, all HTML-escaped; spans are expected sorted by start and not overlapping.
    for (const ReportTextSpan &span : t.spans) {
        out += t.text.mid(at, span.start - at).toHtmlEscaped();
        QString css;
        // fontStyle bits are 1 bold, 2 italic, 4 underline, 8 strike-through, the same bits
        // ReportHtmlText assigns.
        if (span.fontStyle & 1) css += QLatin1String("font-weight:bold;");
        if (span.fontStyle & 2) css += QLatin1String("font-style:italic;");
        if (span.fontStyle & 4) css += QLatin1String("text-decoration:underline;");
        if (span.fontStyle & 8) css += QLatin1String("text-decoration:line-through;");
        if (span.color.isValid()) css += QStringLiteral("color:%1;").arg(span.color.name());
        out += QStringLiteral("<span style=\"%1\">%2</span>").arg(css, t.text.mid(span.start, span.length).toHtmlEscaped());
        at = span.start + span.length;
    }
    return out + t.text.mid(at).toHtmlEscaped();
}

QString boxCss(const ReportBoxItem &b)
{
    QString out;
    if (b.border.isValid() && b.width > 0 && b.shape != ReportShape::Diagonal1 && b.shape != ReportShape::Diagonal2)
        out += QStringLiteral("border:%1;").arg(border(ReportPen{b.width, b.border, b.borderStyle}));
    if (b.gradient != ReportGradient::None) {
        const QString colors = css(b.fill) + QLatin1Char(',') + css(b.fillEnd);
        switch (b.gradient) {
        case ReportGradient::Vertical: out += QStringLiteral("background:linear-gradient(%1);").arg(colors); break;
        // Centre variants repeat the start colour at the end, so the run goes fill, fillEnd, fill,
        // out to the middle and back.
        case ReportGradient::VertCenter:
            out += QStringLiteral("background:linear-gradient(%1,%2);").arg(colors, css(b.fill)); break;
        case ReportGradient::HorizCenter:
            out += QStringLiteral("background:linear-gradient(to right,%1,%2);").arg(colors, css(b.fill)); break;
        case ReportGradient::Elliptic:
        case ReportGradient::Rectangle:
            // Radial forms start from fillEnd at the centre and reach fill at the edge; Elliptic
            // and Rectangle produce the same CSS.
            out += QStringLiteral("background:radial-gradient(%1,%2);").arg(css(b.fillEnd), css(b.fill)); break;
        // Any other gradient kind runs left to right from fill to fillEnd.
        default: out += QStringLiteral("background:linear-gradient(to right,%1);").arg(colors); break;
        }
    } else if (b.fill.isValid()) {
        out += QStringLiteral("background:%1;").arg(css(b.fill));
    }
    if (b.shape == ReportShape::Ellipse)
        out += QStringLiteral("border-radius:50%;");
    else if (b.shape == ReportShape::RoundRectangle)
        out += QStringLiteral("border-radius:%1;").arg(px(b.radius));
    else if (b.shape == ReportShape::Triangle)
        out += QStringLiteral("clip-path:polygon(0 100%,50% 0,100% 100%);");
    else if (b.shape == ReportShape::Diamond)
        out += QStringLiteral("clip-path:polygon(50% 0,100% 50%,50% 100%,0 50%);");
    return out;
}

QString imageUri(const QImage &image)
{
    // A base64 PNG data URI keeps the page a single file with no separate image files.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

bool ReportExporter::writeHtml(const PreparedReport &report, const QString &path, QString *error)
{
    // The shared rules place every div and img absolutely inside its page, with border-box sizing
    // so borders stay within the item's rectangle, and white-space:pre so laid-out spaces and line
    // breaks survive.
    QString out = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n"
        ".page{position:relative;margin:8px auto;background:#fff;box-shadow:0 0 4px #888;overflow:hidden}\n"
        ".page div,.page img{position:absolute;box-sizing:border-box;white-space:pre;margin:0}\n");
    for (size_t i = 0; i < report.styles.size(); ++i)
        out += QStringLiteral(".s%1{%2}\n").arg(i).arg(styleCss(report.styles[i]));
    out += QStringLiteral("</style></head><body style=\"background:#ddd\">\n");
    for (const PreparedPage &page : report.pages) {
        const QSizeF size = page.sizePx();
        out += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n").arg(px(size.width()), px(size.height()));
        for (const ReportPrimitive &item : page.items) {
            if (const auto *t = std::get_if<ReportTextItem>(&item)) {
                // A text item with a non-null clip rectangle only gets overflow:hidden on its own
                // box.
                out += QStringLiteral("<div class=\"s%1\" style=\"%2%3\">%4</div>\n")
                           .arg(t->style)
                           .arg(box(t->rect), t->clip.isNull() ? QString() : QStringLiteral("overflow:hidden;"),
                                spansHtml(*t));
            } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
                // A line becomes an empty div over its bounding box, drawn as a top border when at
                // least as wide as tall and as a left border otherwise; e.g. (0,10) to (100,12) is
                // 100 wide, 2 tall, so border-top.
                const QRectF r = QRectF(l->from, l->to).normalized();
                const QString side = r.width() >= r.height() ? QStringLiteral("border-top") : QStringLiteral("border-left");
                out += QStringLiteral("<div style=\"%1%2:%3\"></div>\n")
                           .arg(box(r), side, border(ReportPen{l->width, l->color, l->style}));
            } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
                out += QStringLiteral("<div style=\"%1%2\"></div>\n").arg(box(b->rect), boxCss(*b));
            } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
                out += QStringLiteral("<img style=\"%1\" src=\"%2\">\n").arg(box(i->rect), imageUri(i->image));
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any earlier file in place.
    QSaveFile file(path);
    const QByteArray data = out.toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    // The message carries the path and the file's error string.
    if (error)
        *error = QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString());
    return false;
}
