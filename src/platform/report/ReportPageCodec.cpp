/*
 * Serializes prepared pages and text styles to a QDataStream and reads them back with checks. A
 * page is written as its size, an item count, then one tagged record per item; an image is written
 * as a number that a caller's callback assigns, and reading turns that number back into an image
 * through another callback. Reading returns false at the first unknown tag, out-of-range enum,
 * style index or span, or stream error, and keeps the items already appended to the page. Each
 * reader must take fields in the same order as its writer.
 */
#include "ReportPageCodec.h"

#include <QIODevice>

namespace {

enum Tag : quint8 { TextTag, LineTag, BoxTag, ImageTag };

bool ok(const QDataStream &in)
{
    return in.status() == QDataStream::Ok;
}

// Every element takes at least a byte, so a count above the bytes left is a lie.
bool readCount(QDataStream &in, quint32 &count)
{
    in >> count;
    // With no device to ask, only the stream status is checked.
    return ok(in) && (!in.device() || count <= quint64(in.device()->bytesAvailable()));
}

template<typename Enum>
bool readEnum(QDataStream &in, Enum &value, Enum last)
{
    // The raw value is stored even when it is out of range, so callers must treat false as failure
    // and not use the value.
    qint32 v = 0;
    in >> v;
    value = Enum(v);
    // Accepts 0 through last inclusive, for example any line style up to Double.
    return v >= 0 && v <= qint32(last);
}

void writePen(QDataStream &out, const ReportPen &pen)
{
    out << pen.width << pen.color << qint32(pen.style);
}

bool readPen(QDataStream &in, ReportPen &pen)
{
    in >> pen.width >> pen.color;
    return readEnum(in, pen.style, ReportLineStyle::Double);
}

bool readText(QDataStream &in, ReportTextItem &t, int styleCount)
{
    qint32 style = 0;
    quint32 spans = 0;
    in >> t.rect >> t.text >> style >> t.softBreaks >> t.clip;
    t.style = style;
    // The span count is checked before the loop so that a corrupt count cannot drive a long loop.
    // A negative style is always rejected; a negative styleCount turns off the upper bound.
    if (!readCount(in, spans) || style < 0 || (styleCount >= 0 && style >= styleCount))
        return false;
    for (quint32 s = 0; s < spans; ++s) {
        qint32 start = 0, length = 0, fontStyle = 0;
        QColor color;
        in >> start >> length >> fontStyle >> color;
        // A span must lie inside the text: start 3 with length 4 needs at least 7 characters.
        // qint64 keeps start + length from overflowing.
        if (!ok(in) || start < 0 || length < 0 || qint64(start) + length > t.text.size())
            return false;
        t.spans.push_back({start, length, fontStyle, color});
    }
    return true;
}

bool readBox(QDataStream &in, ReportBoxItem &b)
{
    in >> b.rect >> b.fill >> b.border >> b.width;
    // Each result is kept and the reading goes on, so every field is consumed in order; the
    // results are combined only at the end.
    const bool kinds = readEnum(in, b.shape, ReportShape::Diagonal2) && readEnum(in, b.borderStyle, ReportLineStyle::Double);
    in >> b.radius;
    const bool gradient = readEnum(in, b.gradient, ReportGradient::HorizCenter);
    in >> b.fillEnd;
    return kinds && gradient;
}

} // namespace

namespace ReportPageCodec {

bool writePage(QDataStream &out, const PreparedPage &page, const PictureNumber &number)
{
    out << page.sizeMm << quint32(page.items.size());
    for (const ReportPrimitive &item : page.items) {
        if (const auto *t = std::get_if<ReportTextItem>(&item)) {
            out << quint8(TextTag) << t->rect << t->text << qint32(t->style) << t->softBreaks << t->clip
                << quint32(t->spans.size());
            for (const ReportTextSpan &span : t->spans)
                out << qint32(span.start) << qint32(span.length) << qint32(span.fontStyle) << span.color;
        } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
            out << quint8(LineTag) << l->from << l->to << l->width << l->color << qint32(l->style);
        } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
            out << quint8(BoxTag) << b->rect << b->fill << b->border << b->width << qint32(b->shape)
                << qint32(b->borderStyle) << b->radius << qint32(b->gradient) << b->fillEnd;
        } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
            // If the callback cannot number an image, the whole page fails, and the stream already
            // holds the items written before it.
            const std::optional<qint64> picture = number(i->image);
            if (!picture)
                return false;
            out << quint8(ImageTag) << i->rect << *picture << i->clip;
        }
    }
    return true;
}

bool readPage(QDataStream &in, PreparedPage &page, const PictureOf &picture, int styleCount)
{
    quint32 count = 0;
    in >> page.sizeMm;
    if (!readCount(in, count))
        return false;
    for (quint32 n = 0; n < count; ++n) {
        quint8 tag = 0;
        in >> tag;
        switch (tag) {
        case TextTag: {
            ReportTextItem t;
            if (!readText(in, t, styleCount))
                return false;
            page.items.emplace_back(std::move(t));
            break;
        }
        case LineTag: {
            ReportLineItem l;
            in >> l.from >> l.to >> l.width >> l.color;
            if (!readEnum(in, l.style, ReportLineStyle::Double))
                return false;
            page.items.emplace_back(l);
            break;
        }
        case BoxTag: {
            ReportBoxItem b;
            if (!readBox(in, b))
                return false;
            page.items.emplace_back(b);
            break;
        }
        case ImageTag: {
            ReportImageItem i;
            qint64 number = 0;
            in >> i.rect >> number >> i.clip;
            // The callback is asked only after the preceding reads succeeded, so a number from a
            // broken stream is never looked up.
            const std::optional<QImage> image = ok(in) ? picture(number) : std::nullopt;
            if (!image)
                return false;
            i.image = *image;
            page.items.emplace_back(std::move(i));
            break;
        }
        default:
            return false;
        }
        // This check after each item catches short reads in fields the per-kind readers do not
        // test, such as a box's radius.
        if (!ok(in))
            return false;
    }
    return true;
}

void writeStyle(QDataStream &out, const ReportTextStyle &s)
{
    // The pens are written in the frame array's order; readStyle reads them back in that same
    // order.
    out << s.font << s.color << qint32(s.alignment.toInt()) << s.fill << qint32(s.frameSides);
    for (const ReportPen &pen : s.frame)
        writePen(out, pen);
    out << s.gapX << s.gapY << s.lineHeight << s.ascent << qint32(s.rotation);
}

bool readStyle(QDataStream &in, ReportTextStyle &s)
{
    qint32 alignment = 0, sides = 0, rotation = 0;
    in >> s.font >> s.color >> alignment >> s.fill >> sides;
    for (ReportPen &pen : s.frame)
        if (!readPen(in, pen))
            return false;
    in >> s.gapX >> s.gapY >> s.lineHeight >> s.ascent >> rotation;
    s.alignment = Qt::Alignment(alignment);
    s.frameSides = sides;
    s.rotation = rotation;
    // Alignment, sides and rotation are taken as read; success depends only on the pens and the
    // stream status.
    return ok(in);
}

} // namespace ReportPageCodec
