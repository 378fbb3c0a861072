/*
 * Paints one page of a prepared report with a QPainter, multiplying every report coordinate by
 * scale. PageRenderer::draw walks the page's primitives in list order, so later ones cover earlier
 * ones, and sends each kind to its own painter: text items to a TextPainter, lines to
 * drawStyledLine, boxes to drawBox and images to drawImage. TextPainter cuts each text line at its
 * spans, shapes every piece through ReportGlyphCache and places the pieces by the style's gaps,
 * alignment and line height, falling back to Qt's own text drawing when a font lacks characters.
 * Clips and rotations are set inside save and restore pairs so they do not carry over to the next
 * item.
 */
#include "PageRenderer.h"

#include "ReportGlyphCache.h"
#include "ReportTextMeasurer.h"

#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>

namespace {

QRectF scaled(const QRectF &r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

// Double maps to a solid line here because its callers draw it as two lines.
Qt::PenStyle qtStyle(ReportLineStyle style)
{
    switch (style) {
    case ReportLineStyle::Dash: return Qt::DashLine;
    case ReportLineStyle::Dot: return Qt::DotLine;
    case ReportLineStyle::DashDot: return Qt::DashDotLine;
    case ReportLineStyle::DashDotDot: return Qt::DashDotDotLine;
    case ReportLineStyle::Solid:
    case ReportLineStyle::Double: break;
    }
    return Qt::SolidLine;
}

// A line in a frame style; a double line is two lines of the width, one width apart on either side.
void drawStyledLine(QPainter &p, QPointF from, QPointF to, double width, const QColor &color, ReportLineStyle style)
{
    if (style != ReportLineStyle::Double) {
        QPen pen(color, width, qtStyle(style));
        // A square cap extends a solid line by half its width, so frame sides meet at the corners;
        // other styles end exactly at their points.
        pen.setCapStyle(style == ReportLineStyle::Solid ? Qt::SquareCap : Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(from, to);
        return;
    }
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // A zero-length line has no direction for the normal and would divide by zero, so it is
    // skipped.
    if (length <= 0)
        return;
    // The unit normal times the width: a line from (0,0) to (10,0) of width 1 gives (0,1), so the
    // lines lie at y = 1 and y = -1.
    const QPointF normal(-d.y() / length * width, d.x() / length * width);
    p.setPen(QPen(color, width));
    p.drawLine(from + normal, to + normal);
    p.drawLine(from - normal, to - normal);
}

QPolygonF outline(ReportShape shape, const QRectF &r)
{
    const QPointF c = r.center();
    // The triangle points up, with its base along the bottom; any other shape gets a diamond
    // through the four edge midpoints, starting at the top and going clockwise.
    if (shape == ReportShape::Triangle)
        return QPolygonF({r.bottomLeft(), QPointF(c.x(), r.top()), r.bottomRight()});
    return QPolygonF({QPointF(c.x(), r.top()), QPointF(r.right(), c.y()), QPointF(c.x(), r.bottom()),
                      QPointF(r.left(), c.y())});
}

// BeginColor (fill) at the start or the edges, EndColor (fillEnd) at the end or the centre.
void fillGradient(QPainter &p, const ReportBoxItem &b, const QRectF &r)
{
    using G = ReportGradient;
    if (b.gradient == G::Rectangle) {
        // Four triangles from the edges to the centre, each shading across.
        const QPointF c = r.center();
        const std::pair<QPointF, QPointF> edges[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                                     {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
        p.save();
        p.setPen(Qt::NoPen);
        p.setRenderHint(QPainter::Antialiasing, false);   // no light seams where the triangles meet
        for (const auto &[a, z] : edges) {
            // Each gradient runs from an edge's midpoint to the centre, so fill sits on the edge
            // and fillEnd at the centre.
            QLinearGradient g((a + z) / 2, c);
            g.setColorAt(0, b.fill);
            g.setColorAt(1, b.fillEnd);
            p.setBrush(g);
            p.drawPolygon(QPolygonF({a, z, c}));
        }
        p.restore();
        return;
    }
    QBrush brush;
    if (b.gradient == G::Elliptic) {
        // In ObjectBoundingMode centre and radius are fractions of the rectangle, so radius 0.5
        // stretches to the ellipse inscribed in r.
        QRadialGradient g(QPointF(0.5, 0.5), 0.5);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0, b.fillEnd);
        g.setColorAt(1, b.fill);
        brush = QBrush(g);
    } else {
        // Horizontal and HorizCenter run left to right; every other linear kind runs top to
        // bottom.
        const bool across = b.gradient == G::Horizontal || b.gradient == G::HorizCenter;
        QLinearGradient g(r.topLeft(), across ? r.topRight() : r.bottomLeft());
        g.setColorAt(0, b.fill);
        // The centre kinds go fill, fillEnd, fill, putting the end colour in the middle.
        if (b.gradient == G::HorizCenter || b.gradient == G::VertCenter) {
            g.setColorAt(0.5, b.fillEnd);
            g.setColorAt(1, b.fill);
        } else {
            g.setColorAt(1, b.fillEnd);
        }
        brush = QBrush(g);
    }
    p.fillRect(r, brush);
}

void drawShape(QPainter &p, ReportShape shape, const QRectF &r, double radius)
{
    switch (shape) {
    case ReportShape::Rectangle: p.drawRect(r); break;
    case ReportShape::RoundRectangle: p.drawRoundedRect(r, radius, radius); break;
    case ReportShape::Ellipse: p.drawEllipse(r); break;
    case ReportShape::Triangle:
    case ReportShape::Diamond: p.drawPolygon(outline(shape, r)); break;
    case ReportShape::Diagonal1: p.drawLine(r.bottomLeft(), r.topRight()); break;
    case ReportShape::Diagonal2: p.drawLine(r.topLeft(), r.bottomRight()); break;
    }
}

void drawBox(QPainter &p, const ReportBoxItem &b, double scale)
{
    const QRectF r = scaled(b.rect, scale);
    const double radius = b.radius * scale;
    if (b.gradient != ReportGradient::None) {
        fillGradient(p, b, r);
    } else if (b.fill.isValid() && b.shape != ReportShape::Diagonal1 && b.shape != ReportShape::Diagonal2) {
        p.setPen(Qt::NoPen);
        p.setBrush(b.fill);
        drawShape(p, b.shape, r, radius);
    }
    if (!b.border.isValid() || b.width <= 0)
        return;
    const double w = b.width * scale;
    p.setBrush(Qt::NoBrush);
    if (b.borderStyle == ReportLineStyle::Double) {
        p.setPen(QPen(b.border, w));
        // Draws two outlines, one a width outside the box and one a width inside, with the radius
        // grown and shrunk to stay concentric and never below 0. At scale 1 and width 1, a 100 x
        // 50 box gets outlines of 102 x 52 and 98 x 48.
        drawShape(p, b.shape, r.adjusted(-w, -w, w, w), radius + w);
        drawShape(p, b.shape, r.adjusted(w, w, -w, -w), std::max(0.0, radius - w));
        return;
    }
    p.setPen(QPen(b.border, w, qtStyle(b.borderStyle)));
    drawShape(p, b.shape, r, radius);
}

class TextPainter {
public:
    TextPainter(QPainter &painter, const PreparedReport &report, double scale)
        : p(painter), report(report), scale(scale)
    {
    }

    void draw(const ReportTextItem &item)
    {
        const ReportTextStyle &style = report.style(item.style);
        const QRectF r = scaled(item.rect, scale);
        if (style.fill.isValid())
            p.fillRect(r, style.fill);
        if (style.frameSides)
            drawFrame(style, r);
        if (item.text.isEmpty())
            return;
        const bool clipped = !item.clip.isNull();
        const bool turned = style.rotation != 0;
        // State is saved only when a clip or a rotation changes it.
        if (clipped || turned)
            p.save();
        if (clipped)
            p.setClipRect(scaled(item.clip, scale), Qt::IntersectClip);
        QRectF box = r;
        if (turned) {
            // The lines run along the turned box: turn the painter about the box's centre.
            p.translate(r.center());
            // Qt turns clockwise for a positive angle, so the negative turns the text
            // counter-clockwise by the style's degrees.
            p.rotate(-style.rotation);
            const bool quarter = style.rotation == 90 || style.rotation == 270;
            // At 90 or 270 degrees the sides swap so lines run along the turned box: a 20 x 100
            // box becomes 100 x 20, centred on the origin. Other angles keep the size.
            const QSizeF size = quarter ? r.size().transposed() : r.size();
            box = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
        }
        drawLines(item, style, box);
        if (clipped || turned)
            p.restore();
    }

private:
    void drawLines(const ReportTextItem &item, const ReportTextStyle &style, const QRectF &r)
    {
        const double lineHeight = style.lineHeight * scale;
        const qsizetype lineCount = item.text.count(QLatin1Char('\n')) + 1;
        const double textHeight = lineHeight * double(lineCount);
        double y = r.top() + style.gapY * scale;
        // Top alignment keeps gapY above the text, bottom keeps it below, and centring ignores it.
        // A 100-high box with two 20-high lines starts at top + (100 - 40) / 2 = top + 30.
        if (style.alignment & Qt::AlignVCenter)
            y = r.top() + (r.height() - textHeight) / 2;
        else if (style.alignment & Qt::AlignBottom)
            y = r.bottom() - style.gapY * scale - textHeight;
        const double left = r.left() + style.gapX * scale;
        const double right = r.right() - style.gapX * scale;
        const double ascent = style.ascent * scale;
        int index = 0;
        qsizetype start = 0;
        for (QStringView line : QStringView(item.text).split(QLatin1Char('\n'))) {
            // Bit n of softBreaks spreads line n to the full width between the gaps; only the
            // first 64 lines have a bit, and a text with spans is never spread.
            const bool spread = item.spans.empty() && index < 64 && (item.softBreaks >> index) & 1;
            ++index;
            if (!line.isEmpty()) {
                std::vector<Segment> segments = segmentsOf(item, style, line, start, spread ? right - left : 0);
                double width = 0;
                for (const Segment &s : segments)
                    width += s.run.width;
                double x = left;
                if (style.alignment & (Qt::AlignRight | Qt::AlignHCenter))
                    x = style.alignment & Qt::AlignRight ? right - width : left + (right - left - width) / 2;
                for (Segment &s : segments) {
                    // y is the line's top; adding the ascent gives the baseline.
                    drawRun(s, QPointF(x, y + ascent));
                    x += s.run.width;
                }
            }
            // start is the offset of the next line in item.text, past its newline, so span offsets
            // counted over the whole text can be mapped into the line.
            start += line.size() + 1;
            y += lineHeight;
        }
    }

    struct Segment {
        // A view into the item's text, valid only while the item lives.
        QStringView text;
        QFont font;
        QColor color;
        ReportGlyphCache::Run run;
    };

    // The line cut where its spans begin and end, each piece shaped in its own font.
    std::vector<Segment> segmentsOf(const ReportTextItem &item, const ReportTextStyle &style, QStringView line,
                                    qsizetype start, double spreadTo)
    {
        std::vector<Segment> out;
        const auto add = [&](qsizetype from, qsizetype to, int fontStyle, const QColor &color) {
            if (to <= from)
                return;
            // A fontStyle of 0 keeps the style's own font; an invalid span colour falls back to
            // the style colour.
            const QFont font = fontStyle ? ReportTextMeasurer::styled(style.font, fontStyle) : style.font;
            Segment s{line.mid(from, to - from), font, color.isValid() ? color : style.color, {}};
            // The glyph cache is asked for the font at its scaled pixel size; spreadTo is 0 unless
            // the line is spread.
            s.run = ReportGlyphCache::font(font, font.pixelSize() * scale).shape(s.text, spreadTo);
            out.push_back(std::move(s));
        };
        qsizetype at = 0;
        for (const ReportTextSpan &span : item.spans) {
            // Span offsets become line offsets, clipped to the part of the line not yet taken and
            // to its end, and a span outside this line is skipped. A line "abcdef" at start 10
            // with a span at 12 of length 2 gives "ab" plain, "cd" in the span's style, then "ef"
            // plain.
            const qsizetype from = std::max<qsizetype>(span.start - start, at);
            const qsizetype to = std::min<qsizetype>(span.start + span.length - start, line.size());
            if (to <= from)
                continue;
            add(at, from, 0, QColor());
            add(from, to, span.fontStyle, span.color);
            at = to;
        }
        add(at, line.size(), 0, QColor());
        return out;
    }

    void drawRun(const Segment &s, QPointF origin)
    {
        p.setPen(s.color);
        // A complete run has a glyph for every character and is drawn as shaped.
        if (s.run.complete) {
            p.drawGlyphRun(origin, s.run.glyphs);
            return;
        }
        // Characters the font lacks: let Qt pick fallback fonts.
        QFont fallback = s.font;
        // The scaled pixel size matches the one the glyph cache was asked for, and is kept at
        // least 1.
        fallback.setPixelSize(qMax(1, qRound(s.font.pixelSize() * scale)));
        p.setFont(fallback);
        p.drawText(origin, s.text.toString());
    }

    void drawFrame(const ReportTextStyle &style, const QRectF &r)
    {
        // Bits of frameSides and entries of frame[] share one order: 0 left, 1 right, 2 top, 3
        // bottom, so a value of 5 draws left and top.
        const std::pair<QPointF, QPointF> sides[] = {{r.topLeft(), r.bottomLeft()}, {r.topRight(), r.bottomRight()},
                                                     {r.topLeft(), r.topRight()}, {r.bottomLeft(), r.bottomRight()}};
        for (int side = 0; side < 4; ++side) {
            if (!(style.frameSides & (1 << side)))
                continue;
            const ReportPen &pen = style.frame[size_t(side)];
            drawStyledLine(p, sides[side].first, sides[side].second, pen.width * scale, pen.color, pen.style);
        }
    }

    QPainter &p;
    const PreparedReport &report;
    double scale;
};

} // namespace

void PageRenderer::draw(QPainter &painter, const PreparedReport &report, int page, double scale)
{
    if (page < 0 || page >= report.pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    TextPainter text(painter, report, scale);
    const PreparedPage &shown = report.pages[size_t(page)];
    for (const ReportPrimitive &item : shown.items) {
        if (const auto *t = std::get_if<ReportTextItem>(&item)) {
            text.draw(*t);
        } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
            drawStyledLine(painter, l->from * scale, l->to * scale, l->width * scale, l->color, l->style);
        } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
            drawBox(painter, *b, scale);
            // drawBox can return with its fill brush still set; clearing it keeps the next item
            // from inheriting that brush.
            painter.setBrush(Qt::NoBrush);
        } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
            // An image is cut to its clip rectangle when it has one, and the painter is restored
            // right after it is drawn.
            if (!i->clip.isNull()) {
                painter.save();
                painter.setClipRect(scaled(i->clip, scale), Qt::IntersectClip);
            }
            painter.drawImage(scaled(i->rect, scale), i->image);
            if (!i->clip.isNull())
                painter.restore();
        }
    }
    painter.restore();
}
