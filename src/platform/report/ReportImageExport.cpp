/*
 * Renders report pages into images at a chosen resolution and writes one file per page.
 * writeImages names the files and asks pageImage for each page; TIFF goes to saveTiff, other
 * formats to QImage::save. pageImage stamps the resolution into the image, and saveTiff writes it
 * back as the TIFF resolution.
 */
#include "ReportExporter.h"

#include "PageRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

namespace {

// Baseline uncompressed RGB TIFF, so that no image plug-in is needed for it.
bool saveTiff(const QImage &source, const QString &path)
{
    // Scan lines may be padded, so only width * 3 bytes of each are copied below.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const quint32 width = quint32(image.width()), height = quint32(image.height());
    const quint32 stripBytes = width * 3 * height;
    constexpr quint16 entries = 12;
    const quint32 ifdOffset = 8;
    // With 12 entries the extra values start at 8 + 2 + 144 + 4 = 158: three 16-bit sample sizes,
    // then two rationals. Pixels therefore start at 180, and a 100 × 50 page makes a 15 180-byte
    // file.
    const quint32 extraOffset = ifdOffset + 2 + entries * 12 + 4;   // bits per sample, resolutions
    const quint32 dataOffset = extraOffset + 6 + 16;

    QByteArray out;
    out.reserve(int(dataOffset + stripBytes));
    const auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    const auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    const auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(tag); u16(type); u32(count);
        // A lone 16-bit value fills the first half of the 4-byte field, padded with zero.
        if (type == 3 && count == 1) { u16(quint16(value)); u16(0); } else { u32(value); }
    };
    out.append("II", 2);
    u16(42);
    u32(ifdOffset);
    u16(entries);
    entry(256, 4, 1, width);               // width
    entry(257, 4, 1, height);              // height
    entry(258, 3, 3, extraOffset);         // bits per sample 8,8,8
    entry(259, 3, 1, 1);                   // no compression
    entry(262, 3, 1, 2);                   // RGB
    entry(273, 4, 1, dataOffset);          // strip offset
    entry(277, 3, 1, 3);                   // samples per pixel
    entry(278, 4, 1, height);              // rows per strip
    entry(279, 4, 1, stripBytes);          // strip bytes
    entry(282, 5, 1, extraOffset + 6);     // x resolution
    entry(283, 5, 1, extraOffset + 14);    // y resolution
    entry(296, 3, 1, 2);                   // per inch
    u32(0);                                // no further directory
    u16(8); u16(8); u16(8);
    // 96 dpi was stored as 3780 dots per metre, which reads back as 96.012 and rounds to 96.
    const quint32 dpi = quint32(qRound(image.dotsPerMeterX() * 0.0254));
    u32(dpi); u32(1); u32(dpi); u32(1);
    for (int y = 0; y < image.height(); ++y)
        out.append(reinterpret_cast<const char *>(image.constScanLine(y)), int(width * 3));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

} // namespace

QImage ReportExporter::pageImage(const PreparedReport &report, int page, double dpi)
{
    const QSizeF size = report.pages.sizeMm(size_t(page)) * kReportPxPerMm * (dpi / 96.0);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PageRenderer::draw(painter, report, page, dpi / 96.0);
    return image;
}

bool ReportExporter::writeImages(const PreparedReport &report, const QString &path, const char *format,
                                 QString *error, QStringList *files)
{
    const QFileInfo info(path);
    // Case-sensitive: only "TIFF" takes saveTiff.
    const bool tiff = qstrcmp(format, "TIFF") == 0;
    for (int i = 0; i < report.pageCount(); ++i) {
        // With several pages "out/a.b.png" gives out/a.b-1.png, out/a.b-2.png and so on.
        const QString name = report.pageCount() == 1
                                 ? path
                                 : info.path() + QLatin1Char('/') + info.completeBaseName()
                                       + QStringLiteral("-%1.").arg(i + 1) + info.suffix();
        const QImage image = pageImage(report, i);
        const bool ok = tiff ? saveTiff(image, name) : image.save(name, format, 90);
        // The first failure stops the run; files then lists only the pages written before it.
        if (!ok) {
            if (error)
                *error = QStringLiteral("%1 yazılamadı").arg(name);
            return false;
        }
        if (files)
            files->append(name);
    }
    return true;
}
