/*
 * Keeps prepared pages and their pictures as length-framed records in one temporary file, each
 * record addressed by the byte offset where it starts. write() encodes a page with ReportPageCodec
 * and passes imageOffset(), so each picture becomes its own record and is numbered by that
 * record's offset. read() decodes a page record again and resolves those numbers through image().
 * The file is created on the first append, and once creating it has failed every later append
 * fails too. Two small caches sit in front of the file: decoded pictures by offset, and the pages
 * read most recently.
 */
#include "ReportPageSpool.h"

#include "ReportPageCodec.h"

#include <QDataStream>
#include <QDir>

namespace {

// Most pictures held decoded at once. When the cache reaches this count it is emptied completely
// rather than dropping one entry.
constexpr int kImageCacheLimit = 64;

} // namespace

bool ReportPageSpool::open()
{
    // Creation is tried only once. After a failure m_failed stays set and the file is never tried
    // again for the life of the spool.
    if (m_file.isOpen())
        return true;
    if (m_failed)
        return false;
    // QTemporaryFile replaces the XXXXXX with unique characters, so several spools can live in the
    // same temp folder.
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/rapor-XXXXXX.sayfa"));
    m_failed = !m_file.open();
    return !m_failed;
}

std::optional<qint64> ReportPageSpool::append(const QByteArray &record)
{
    if (!open())
        return std::nullopt;
    // Records only ever go at the current end of the file, so the size before writing is the new
    // record's offset.
    const qint64 offset = m_file.size();
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    // Streaming the QByteArray puts its length in front of the bytes, which lets record() read
    // back exactly one record.
    out << record;
    // The seek is needed because record() moves the file position when it reads.
    if (!m_file.seek(offset) || m_file.write(framed) != framed.size())
        return std::nullopt;
    return offset;
}

QByteArray ReportPageSpool::record(qint64 offset)
{
    QByteArray record;
    // Gives an empty array when the file was never opened or the offset cannot be reached.
    if (m_file.isOpen() && m_file.seek(offset)) {
        QDataStream in(&m_file);
        in >> record;
    }
    return record;
}

std::optional<qint64> ReportPageSpool::imageOffset(const QImage &source)
{
    // Pictures are matched by QImage::cacheKey, so pages that share one QImage, or copies of it,
    // store its bytes once. Only a successful append is remembered, so a picture that failed is
    // tried again when the next page names it.
    const auto known = m_imageOffsets.constFind(source.cacheKey());
    if (known != m_imageOffsets.constEnd())
        return *known;
    // Only the format, size, resolution and scanlines are written, not a colour table, so palette
    // images are widened to ARGB32 first.
    const QImage image = source.colorCount() > 0 ? source.convertToFormat(QImage::Format_ARGB32) : source;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint32(image.format()) << qint32(image.width()) << qint32(image.height())
        << qint32(image.dotsPerMeterX()) << qint32(image.dotsPerMeterY());
    // Whole scanlines are written, bytesPerLine bytes each and padding included, which is the same
    // count image() reads back for the same format and width.
    for (int y = 0; y < image.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(image.constScanLine(y)), int(image.bytesPerLine()));
    const auto offset = append(data);
    if (offset)
        m_imageOffsets.insert(source.cacheKey(), *offset);
    return offset;
}

QImage ReportPageSpool::image(qint64 offset)
{
    // Each offset is decoded at most once while it stays cached. A record that cannot be decoded
    // gives a null QImage, and that is cached too.
    const auto cached = m_images.constFind(offset);
    if (cached != m_images.constEnd())
        return *cached;
    const QByteArray data = record(offset);
    QDataStream in(data);
    qint32 format = 0, width = 0, height = 0, dpmX = 0, dpmY = 0;
    in >> format >> width >> height >> dpmX >> dpmY;
    QImage image;
    // Only a non-zero format inside the enum and a positive width and height are rebuilt; anything
    // else stays a null image.
    if (in.status() == QDataStream::Ok && width > 0 && height > 0 && format > 0 && format < QImage::NImageFormats) {
        image = QImage(width, height, QImage::Format(format));
        // The loop stops at once if QImage could not allocate the picture.
        for (int y = 0; y < height && !image.isNull(); ++y)
            in.readRawData(reinterpret_cast<char *>(image.scanLine(y)), int(image.bytesPerLine()));
        image.setDotsPerMeterX(dpmX);
        image.setDotsPerMeterY(dpmY);
    }
    if (m_images.size() >= kImageCacheLimit)
        m_images.clear();
    m_images.insert(offset, image);
    return image;
}

std::optional<qint64> ReportPageSpool::write(const PreparedPage &page)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Pictures are appended during writePage, before the page record itself, so a page's offset
    // always lies beyond those of the pictures it names. If one picture cannot be stored, nothing
    // is appended for the page.
    if (!ReportPageCodec::writePage(out, page, [this](const QImage &image) { return imageOffset(image); }))
        return std::nullopt;
    return append(data);
}

const PreparedPage &ReportPageSpool::read(qint64 offset, int kept)
{
    // A page found here is returned as it is and not moved to the front, so pages drop out in the
    // order they were decoded, not the order they were last used.
    for (const auto &[at, page] : m_read)
        if (at == offset)
            return *page;
    const QByteArray data = record(offset);
    QDataStream in(data);
    auto read = std::make_unique<PreparedPage>();
    PreparedPage &page = *read;
    // A page the file gives back damaged keeps what could be read of it.
    ReportPageCodec::readPage(in, page, [this](qint64 at) { return std::optional<QImage>(image(at)); });
    m_read.emplace_front(offset, std::move(read));
    // At least one page is always kept, so the reference just returned survives until `kept` other
    // pages have been decoded after it.
    if (m_read.size() > size_t(std::max(1, kept)))
        m_read.pop_back();
    return page;
}
