/*
 * Writes a prepared report to a compressed file of its own and reads it back. save() has body()
 * serialize the title, warnings, styles, a table of distinct pictures, the pages and the outline,
 * compresses that and frames it with the magic bytes, the format version and a SHA-256 hash of the
 * compressed bytes. load() checks the magic, version, framing and hash before decompressing, then
 * has BodyReader fill a fresh report that replaces the caller's only on full success. BodyReader
 * must read the items in exactly the order body() writes them, and both sides use kStreamVersion.
 */
#include "platform/report/ReportPreviewFile.h"

#include "platform/report/ReportPageCodec.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

// Written raw, with no length prefix, as the first bytes of the file; load() refuses a file that
// does not start with them before reading anything else.
const QByteArray kMagic("KRSRAPOR");
// Fonts, colours and images are written in this stream version's form, whatever Qt reads them.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The one message for every failure after the magic and version checks: framing, hash,
// decompression or body.
QString damaged() { return QStringLiteral("Rapor dosyası bozuk."); }

// A null error pointer drops the message; the caller still gets false.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Pictures repeat on every page (a logo): each distinct one is written once,
// and pages refer to it by its place in the table.
class ImageTable {
public:
    // Keyed by QImage::cacheKey, so copies of one image share an entry. Example: a logo on three
    // pages gets 0 on the first call and 0 again on the next two; a second picture then gets 1.
    qint64 indexOf(const QImage &image)
    {
        const auto it = m_index.constFind(image.cacheKey());
        if (it != m_index.constEnd())
            return *it;
        m_images.append(image);
        // insert returns an iterator to the stored value, which is the new last index after the
        // append.
        return *m_index.insert(image.cacheKey(), m_images.size() - 1);
    }
    const QList<QImage> &images() const { return m_images; }

private:
    QHash<qint64, qint64> m_index;
    QList<QImage> m_images;
};

// The order of the writes here is the file format; BodyReader::read reads the same items in the
// same order.
QByteArray body(const PreparedReport &report)
{
    // Pages first into their own buffer, so the picture table is complete before it is written.
    ImageTable images;
    QByteArray pages;
    {
        QDataStream out(&pages, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        // The page count sits at the head of the page buffer, so in the body it follows the
        // picture table.
        out << quint32(report.pageCount());
        for (const PreparedPage &page : report.pages)
            ReportPageCodec::writePage(out, page, [&images](const QImage &image) { return images.indexOf(image); });
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << report.title << quint32(report.warnings.size());
    for (const QString &warning : report.warnings)
        out << warning;
    out << quint32(report.styles.size());
    for (const ReportTextStyle &style : report.styles)
        ReportPageCodec::writeStyle(out, style);
    out << quint32(images.images().size());
    for (const QImage &image : images.images())
        out << image;
    // Raw, so no length prefix: the reader takes the page count and the pages straight from the
    // stream.
    out.writeRawData(pages.constData(), int(pages.size()));
    out << quint32(report.outline.size());
    for (const ReportOutlineEntry &e : report.outline)
        out << e.text << qint32(e.level) << qint32(e.page) << e.top;
    return bytes;
}

// Reads the body back; every count is checked against what is left and every
// reference against what it points into, so no file can make it read past its end.
class BodyReader {
public:
    explicit BodyReader(const QByteArray &bytes)
    {
        m_buffer.setData(bytes);
        m_buffer.open(QIODevice::ReadOnly);
        m_in.setDevice(&m_buffer);
        m_in.setVersion(kStreamVersion);
    }

    // Each step runs only if the one before it succeeded. True only when everything was read and
    // no byte is left over, so trailing bytes also count as damage. On failure the report may be
    // partly filled; load() then throws it away.
    bool read(PreparedReport &report)
    {
        m_in >> report.title;
        // Read into a std::vector so readList can be used, then turned into the QStringList.
        std::vector<QString> warnings;
        quint32 pages = 0;
        const bool complete =
            readList(warnings, [this](QString &warning) {
                m_in >> warning;
                return true;
            })
            && readList(report.styles, [this](ReportTextStyle &style) { return ReportPageCodec::readStyle(m_in, style); })
            && readList(m_images, [this](QImage &image) {
                   m_in >> image;
                   return true;
               })
            && count(pages) && readPages(report, pages)
            && readList(report.outline, [this, &report](ReportOutlineEntry &e) {
                   qint32 level = 0, page = 0;
                   m_in >> e.text >> level >> page >> e.top;
                   e.level = level;
                   e.page = page;
                   // Pages are read before the outline, so each entry can be checked against the
                   // pages actually read.
                   return page >= 0 && page < report.pageCount();
               });
        report.warnings = QStringList(warnings.begin(), warnings.end());
        return complete && m_buffer.atEnd();
    }

private:
    bool ok() const { return m_in.status() == QDataStream::Ok; }

    // Every element takes at least a byte, so a count above the bytes left is a lie.
    bool count(quint32 &n)
    {
        m_in >> n;
        // Example: with 100 bytes left, a count of 1000 is refused here, before readList resizes a
        // list to that size.
        return ok() && n <= quint64(m_buffer.bytesAvailable());
    }

    template <typename T, typename ReadOne>
    bool readList(std::vector<T> &list, ReadOne readOne)
    {
        quint32 n = 0;
        if (!count(n))
            return false;
        list.resize(n);
        for (T &element : list)
            if (!readOne(element) || !ok())
                return false;
        return true;
    }

    // Pages go one by one into the report, which keeps long ones in a temporary file.
    bool readPages(PreparedReport &report, quint32 pages)
    {
        // An index outside the picture table gives nullopt instead of reading out of range.
        const auto picture = [this](qint64 index) {
            return index >= 0 && size_t(index) < m_images.size() ? std::optional(m_images[size_t(index)]) : std::nullopt;
        };
        for (quint32 i = 0; i < pages; ++i) {
            PreparedPage page;
            // Styles are read before the pages, so their count is known here. Written as !(x > 0)
            // so NaN is refused along with zero and negative sizes.
            if (!ReportPageCodec::readPage(m_in, page, picture, int(report.styles.size())) || !(page.sizeMm.width() > 0)
                || !(page.sizeMm.height() > 0))
                return false;
            report.pages.push_back(std::move(page));
        }
        return true;
    }

    QBuffer m_buffer;
    QDataStream m_in;
    std::vector<QImage> m_images;
};

} // namespace

namespace ReportPreviewFile {

QString extension() { return QStringLiteral("krp"); }
QString fileFilter() { return QStringLiteral("Kayıtlı Rapor (*.krp)"); }

// The hash covers the compressed bytes, not the body. QSaveFile replaces the target only on
// commit, so a failed write leaves an existing file as it was.
bool save(const PreparedReport &report, const QString &path, QString *error)
{
    const QByteArray packed = qCompress(body(report));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out.writeRawData(kMagic.constData(), int(kMagic.size()));
        out << kVersion << packed << QCryptographicHash::hash(packed, QCryptographicHash::Sha256);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    setError(error, QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString()));
    return false;
}

bool load(const QString &path, PreparedReport *report, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("%1 açılamadı: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kMagic)) {
        setError(error, QStringLiteral("Bu dosya kaydedilmiş bir rapor değil."));
        return false;
    }
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    in.skipRawData(int(kMagic.size()));
    quint32 version = 0;
    in >> version;
    // Checked only when the version was read; a newer file gets its own message instead of the
    // damaged one.
    if (in.status() == QDataStream::Ok && version > kVersion) {
        setError(error, QStringLiteral("Bu rapor, programın daha yeni bir sürümüyle kaydedilmiş."));
        return false;
    }
    QByteArray packed, checksum;
    in >> packed >> checksum;
    // Version 0 is never written and counts as damage; !atEnd() refuses bytes after the hash.
    if (in.status() != QDataStream::Ok || version == 0 || !in.atEnd()
        || checksum != QCryptographicHash::hash(packed, QCryptographicHash::Sha256)) {
        setError(error, damaged());
        return false;
    }
    // qUncompress gives an empty array for data it cannot unpack, and an empty body is refused as
    // well.
    const QByteArray unpacked = qUncompress(packed);
    PreparedReport read;
    if (unpacked.isEmpty() || !BodyReader(unpacked).read(read)) {
        setError(error, damaged());
        return false;
    }
    *report = std::move(read);
    return true;
}

} // namespace ReportPreviewFile
