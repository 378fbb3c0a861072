#include "platform/report/ReportPreviewFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

const QByteArray kMagic("KRSRAPOR");
// Fonts, colours and images are written in this stream version's form, whatever Qt reads them.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

enum class Tag : quint8 { Text = 1, Line = 2, Box = 3, Image = 4 };

QString damaged() { return QStringLiteral("Rapor dosyası bozuk."); }

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Pictures repeat on every page (a logo): each distinct one is written once.
class ImageTable {
public:
    int indexOf(const QImage &image)
    {
        const auto it = m_index.constFind(image.cacheKey());
        if (it != m_index.constEnd())
            return *it;
        m_images.append(image);
        return *m_index.insert(image.cacheKey(), int(m_images.size()) - 1);
    }
    const QList<QImage> &images() const { return m_images; }

private:
    QHash<qint64, int> m_index;
    QList<QImage> m_images;
};

void writeStyle(QDataStream &out, const ReportTextStyle &s)
{
    out << s.font << s.color << qint32(s.alignment.toInt()) << s.fill << qint32(s.frameSides) << s.frameWidth
        << s.frameColor << s.gapX << s.gapY << s.lineHeight << s.ascent;
}

void writeItem(QDataStream &out, const ReportPrimitive &primitive, ImageTable &images)
{
    if (const auto *t = std::get_if<ReportTextItem>(&primitive)) {
        out << quint8(Tag::Text) << t->rect << t->text << qint32(t->style) << t->softBreaks;
    } else if (const auto *l = std::get_if<ReportLineItem>(&primitive)) {
        out << quint8(Tag::Line) << l->from << l->to << l->width << l->color;
    } else if (const auto *b = std::get_if<ReportBoxItem>(&primitive)) {
        out << quint8(Tag::Box) << b->rect << b->fill << b->border << b->width << b->ellipse;
    } else if (const auto *i = std::get_if<ReportImageItem>(&primitive)) {
        out << quint8(Tag::Image) << i->rect << qint32(images.indexOf(i->image));
    }
}

QByteArray body(const PreparedReport &report)
{
    // Pages first into their own buffer, so the image table is complete before it is written.
    ImageTable images;
    QByteArray pages;
    {
        QDataStream out(&pages, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << quint32(report.pageCount());
        for (const PreparedPage &page : report.pages) {
            out << page.sizeMm << quint32(page.items.size());
            for (const ReportPrimitive &item : page.items)
                writeItem(out, item, images);
        }
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << report.title << quint32(report.styles.size());
    for (const ReportTextStyle &style : report.styles)
        writeStyle(out, style);
    out << quint32(images.images().size());
    for (const QImage &image : images.images())
        out << image;
    out.writeRawData(pages.constData(), int(pages.size()));
    out << quint32(report.outline.size());
    for (const ReportOutlineEntry &e : report.outline)
        out << e.text << qint32(e.level) << qint32(e.page) << e.top;
    return bytes;
}

// Reads the body back; every count is checked against what is left, every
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

    bool read(PreparedReport &report)
    {
        m_in >> report.title;
        const bool complete =
            readList(report.styles, [this](ReportTextStyle &s) {
                qint32 alignment = 0, sides = 0;
                m_in >> s.font >> s.color >> alignment >> s.fill >> sides >> s.frameWidth >> s.frameColor >> s.gapX
                    >> s.gapY >> s.lineHeight >> s.ascent;
                s.alignment = Qt::Alignment(alignment);
                s.frameSides = sides;
                return true;
            })
            && readList(m_images, [this](QImage &image) {
                   m_in >> image;
                   return true;
               })
            && readList(report.pages, [this, &report](PreparedPage &page) { return readPage(page, report); })
            && readList(report.outline, [this, &report](ReportOutlineEntry &e) {
                   qint32 level = 0, page = 0;
                   m_in >> e.text >> level >> page >> e.top;
                   e.level = level;
                   e.page = page;
                   return page >= 0 && page < report.pageCount();
               });
        return complete && m_buffer.atEnd();
    }

private:
    bool ok() const { return m_in.status() == QDataStream::Ok; }

    // A count, then as many elements. Every element takes at least a byte, so a
    // count above the bytes left is a lie.
    template <typename T, typename ReadOne>
    bool readList(std::vector<T> &list, ReadOne readOne)
    {
        quint32 n = 0;
        m_in >> n;
        if (!ok() || n > quint64(m_buffer.bytesAvailable()))
            return false;
        list.resize(n);
        for (T &element : list)
            if (!readOne(element) || !ok())
                return false;
        return true;
    }

    bool readPage(PreparedPage &page, const PreparedReport &report)
    {
        m_in >> page.sizeMm;
        return page.sizeMm.width() > 0 && page.sizeMm.height() > 0
               && readList(page.items, [this, &report](ReportPrimitive &item) { return readItem(item, report); });
    }

    bool readItem(ReportPrimitive &item, const PreparedReport &report)
    {
        quint8 tag = 0;
        m_in >> tag;
        switch (Tag(tag)) {
        case Tag::Text: {
            ReportTextItem t;
            qint32 style = 0;
            m_in >> t.rect >> t.text >> style >> t.softBreaks;
            t.style = style;
            item = std::move(t);
            return style >= 0 && size_t(style) < report.styles.size();
        }
        case Tag::Line: {
            ReportLineItem l;
            m_in >> l.from >> l.to >> l.width >> l.color;
            item = l;
            return true;
        }
        case Tag::Box: {
            ReportBoxItem b;
            m_in >> b.rect >> b.fill >> b.border >> b.width >> b.ellipse;
            item = b;
            return true;
        }
        case Tag::Image: {
            ReportImageItem image;
            qint32 index = 0;
            m_in >> image.rect >> index;
            if (index < 0 || size_t(index) >= m_images.size())
                return false;
            image.image = m_images[size_t(index)];
            item = std::move(image);
            return true;
        }
        }
        return false;
    }

    QBuffer m_buffer;
    QDataStream m_in;
    std::vector<QImage> m_images;
};

} // namespace

namespace ReportPreviewFile {

QString extension() { return QStringLiteral("krp"); }
QString fileFilter() { return QStringLiteral("Kayıtlı Rapor (*.krp)"); }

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
    if (in.status() == QDataStream::Ok && version > kVersion) {
        setError(error, QStringLiteral("Bu rapor, programın daha yeni bir sürümüyle kaydedilmiş."));
        return false;
    }
    QByteArray packed, checksum;
    in >> packed >> checksum;
    if (in.status() != QDataStream::Ok || version == 0 || !in.atEnd()
        || checksum != QCryptographicHash::hash(packed, QCryptographicHash::Sha256)) {
        setError(error, damaged());
        return false;
    }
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
