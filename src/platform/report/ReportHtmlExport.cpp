#include "ReportExporter.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

QString css(const QColor &c) { return c.name(QColor::HexRgb); }

QString px(double v) { return QString::number(v, 'f', 1) + QLatin1String("px"); }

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
    out += s.alignment & Qt::AlignRight ? QLatin1String("text-align:right;")
           : s.alignment & Qt::AlignHCenter ? QLatin1String("text-align:center;") : QLatin1String("");
    if (s.fill.isValid()) out += QStringLiteral("background:%1;").arg(css(s.fill));
    const QString border = QStringLiteral("%1 solid %2;").arg(px(s.frameWidth), css(s.frameColor));
    if (s.frameSides & 1) out += QLatin1String("border-left:") + border;
    if (s.frameSides & 2) out += QLatin1String("border-right:") + border;
    if (s.frameSides & 4) out += QLatin1String("border-top:") + border;
    if (s.frameSides & 8) out += QLatin1String("border-bottom:") + border;
    return out;
}

QString imageUri(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

} // namespace

bool ReportExporter::writeHtml(const PreparedReport &report, const QString &path, QString *error)
{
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
                out += QStringLiteral("<div class=\"s%1\" style=\"%2\">%3</div>\n")
                           .arg(t->style).arg(box(t->rect), t->text.toHtmlEscaped());
            } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
                const QRectF r = QRectF(l->from, l->to).normalized();
                const QString side = r.width() >= r.height() ? QStringLiteral("border-top") : QStringLiteral("border-left");
                out += QStringLiteral("<div style=\"%1%2:%3 solid %4\"></div>\n")
                           .arg(box(r), side, px(l->width), css(l->color));
            } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
                out += QStringLiteral("<div style=\"%1%2%3%4\"></div>\n")
                           .arg(box(b->rect),
                                b->border.isValid() ? QStringLiteral("border:%1 solid %2;").arg(px(b->width), css(b->border)) : QString(),
                                b->fill.isValid() ? QStringLiteral("background:%1;").arg(css(b->fill)) : QString(),
                                b->ellipse ? QStringLiteral("border-radius:50%;") : QString());
            } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
                out += QStringLiteral("<img style=\"%1\" src=\"%2\">\n").arg(box(i->rect), imageUri(i->image));
            }
        }
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    const QByteArray data = out.toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString());
    return false;
}
