#include "PageRenderer.h"

#include "ReportGlyphCache.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

class TextPainter {
public:
    TextPainter(QPainter &painter, const PreparedReport &report, double scale)
        : p(painter), report(report), scale(scale)
    {
    }

    void draw(const ReportTextItem &item)
    {
        const ReportTextStyle &style = report.style(item.style);
        const QRectF r(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale,
                       item.rect.height() * scale);
        if (style.fill.isValid())
            p.fillRect(r, style.fill);
        if (style.frameSides)
            drawFrame(style, r);
        if (item.text.isEmpty())
            return;
        ReportGlyphCache::Font &font = ReportGlyphCache::font(style.font, style.font.pixelSize() * scale);
        p.setPen(style.color);
        const double lineHeight = style.lineHeight * scale;
        const qsizetype lineCount = item.text.count(QLatin1Char('\n')) + 1;
        const double textHeight = lineHeight * double(lineCount);
        double y = r.top() + style.gapY * scale;
        if (style.alignment & Qt::AlignVCenter)
            y = r.top() + (r.height() - textHeight) / 2;
        else if (style.alignment & Qt::AlignBottom)
            y = r.bottom() - style.gapY * scale - textHeight;
        const double left = r.left() + style.gapX * scale;
        const double right = r.right() - style.gapX * scale;
        const double ascent = style.ascent * scale;
        int index = 0;
        for (QStringView line : QStringView(item.text).split(QLatin1Char('\n'))) {
            const bool spread = index < 64 && (item.softBreaks >> index) & 1;
            ++index;
            if (!line.isEmpty()) {
                ReportGlyphCache::Run run = font.shape(line, spread ? right - left : 0);
                double x = left;
                if (style.alignment & (Qt::AlignRight | Qt::AlignHCenter))
                    x = style.alignment & Qt::AlignRight ? right - run.width : left + (right - left - run.width) / 2;
                const QPointF origin(x, y + ascent);
                if (run.complete) {
                    p.drawGlyphRun(origin, run.glyphs);
                } else {
                    // Characters the font lacks: let Qt pick fallback fonts.
                    QFont fallback = style.font;
                    fallback.setPixelSize(qMax(1, qRound(style.font.pixelSize() * scale)));
                    p.setFont(fallback);
                    p.drawText(origin, line.toString());
                }
            }
            y += lineHeight;
        }
    }

private:
    void drawFrame(const ReportTextStyle &style, const QRectF &r)
    {
        p.setPen(QPen(style.frameColor, style.frameWidth * scale));
        if (style.frameSides & 1) p.drawLine(r.topLeft(), r.bottomLeft());
        if (style.frameSides & 2) p.drawLine(r.topRight(), r.bottomRight());
        if (style.frameSides & 4) p.drawLine(r.topLeft(), r.topRight());
        if (style.frameSides & 8) p.drawLine(r.bottomLeft(), r.bottomRight());
    }

    QPainter &p;
    const PreparedReport &report;
    double scale;
};

QRectF scaled(const QRectF &r, double s) { return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s); }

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
    for (const ReportPrimitive &item : report.pages[size_t(page)].items) {
        if (const auto *t = std::get_if<ReportTextItem>(&item)) {
            text.draw(*t);
        } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
            painter.setPen(QPen(l->color, l->width * scale));
            painter.drawLine(l->from * scale, l->to * scale);
        } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
            painter.setPen(b->border.isValid() ? QPen(b->border, b->width * scale) : QPen(Qt::NoPen));
            painter.setBrush(b->fill.isValid() ? QBrush(b->fill) : QBrush(Qt::NoBrush));
            if (b->ellipse)
                painter.drawEllipse(scaled(b->rect, scale));
            else
                painter.drawRect(scaled(b->rect, scale));
            painter.setBrush(Qt::NoBrush);
        } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
            painter.drawImage(scaled(i->rect, scale), i->image);
        }
    }
    painter.restore();
}
