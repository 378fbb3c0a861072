#include "PageRenderer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <optional>

namespace {

class TextPainter {
public:
    TextPainter(QPainter &painter, const PreparedReport &report, double scale)
        : p(painter), report(report), scale(scale)
    {
        const QPaintDevice *device = painter.device();
        dpi = device ? device->logicalDpiY() : 96;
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
        useStyle(item.style, style);
        p.setPen(style.color);
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        const double lineHeight = style.lineHeight * scale;
        const double textHeight = lineHeight * double(lines.size());
        double y = r.top() + style.gapY * scale;
        if (style.alignment & Qt::AlignVCenter)
            y = r.top() + (r.height() - textHeight) / 2;
        else if (style.alignment & Qt::AlignBottom)
            y = r.bottom() - style.gapY * scale - textHeight;
        const double left = r.left() + style.gapX * scale;
        const double right = r.right() - style.gapX * scale;
        const double ascent = style.ascent * scale;
        for (const QString &line : lines) {
            double x = left;
            if (style.alignment & (Qt::AlignRight | Qt::AlignHCenter)) {
                const double w = metrics->horizontalAdvance(line);
                x = style.alignment & Qt::AlignRight ? right - w : left + (right - left - w) / 2;
            }
            p.drawText(QPointF(x, y + ascent), line);
            y += lineHeight;
        }
    }

private:
    void useStyle(int index, const ReportTextStyle &style)
    {
        if (index == current)
            return;
        current = index;
        QFont font = style.font;
        // Point size keeps fractional sizes at any resolution; pixel sizes are whole numbers.
        font.setPointSizeF(double(style.font.pixelSize()) * scale * 72.0 / dpi);
        p.setFont(font);
        metrics.emplace(p.font(), p.device());
    }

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
    double dpi = 96;
    int current = -1;
    std::optional<QFontMetricsF> metrics;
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
