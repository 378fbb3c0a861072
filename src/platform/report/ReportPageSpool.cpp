#include "ReportPageSpool.h"

#include <QDataStream>
#include <QDir>

namespace {

constexpr int kImageCacheLimit = 64;

enum Tag : quint8 { TextTag, LineTag, BoxTag, ImageTag };

QDataStream &operator<<(QDataStream &out, const ReportTextSpan &s)
{
    return out << qint32(s.start) << qint32(s.length) << qint32(s.fontStyle) << s.color;
}

QDataStream &operator>>(QDataStream &in, ReportTextSpan &s)
{
    qint32 start = 0, length = 0, fontStyle = 0;
    in >> start >> length >> fontStyle >> s.color;
    s.start = start;
    s.length = length;
    s.fontStyle = fontStyle;
    return in;
}

template<typename Enum>
void readEnum(QDataStream &in, Enum &value)
{
    qint32 v = 0;
    in >> v;
    value = Enum(v);
}

} // namespace

bool ReportPageSpool::open()
{
    if (m_file.isOpen())
        return true;
    if (m_failed)
        return false;
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/rapor-XXXXXX.sayfa"));
    m_failed = !m_file.open();
    return !m_failed;
}

std::optional<qint64> ReportPageSpool::append(const QByteArray &record)
{
    if (!open())
        return std::nullopt;
    const qint64 offset = m_file.size();
    QByteArray framed;
    QDataStream out(&framed, QIODevice::WriteOnly);
    out << record;
    if (!m_file.seek(offset) || m_file.write(framed) != framed.size())
        return std::nullopt;
    return offset;
}

QByteArray ReportPageSpool::record(qint64 offset)
{
    QByteArray record;
    if (m_file.isOpen() && m_file.seek(offset)) {
        QDataStream in(&m_file);
        in >> record;
    }
    return record;
}

std::optional<qint64> ReportPageSpool::imageOffset(const QImage &source)
{
    const auto known = m_imageOffsets.constFind(source.cacheKey());
    if (known != m_imageOffsets.constEnd())
        return *known;
    const QImage image = source.colorCount() > 0 ? source.convertToFormat(QImage::Format_ARGB32) : source;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << qint32(image.format()) << qint32(image.width()) << qint32(image.height())
        << qint32(image.dotsPerMeterX()) << qint32(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y)
        out.writeRawData(reinterpret_cast<const char *>(image.constScanLine(y)), int(image.bytesPerLine()));
    const auto offset = append(data);
    if (offset)
        m_imageOffsets.insert(source.cacheKey(), *offset);
    return offset;
}

QImage ReportPageSpool::image(qint64 offset)
{
    const auto cached = m_images.constFind(offset);
    if (cached != m_images.constEnd())
        return *cached;
    const QByteArray data = record(offset);
    QDataStream in(data);
    qint32 format = 0, width = 0, height = 0, dpmX = 0, dpmY = 0;
    in >> format >> width >> height >> dpmX >> dpmY;
    QImage image;
    if (in.status() == QDataStream::Ok && width > 0 && height > 0 && format > 0 && format < QImage::NImageFormats) {
        image = QImage(width, height, QImage::Format(format));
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
    out << page.sizeMm << quint32(page.items.size());
    for (const ReportPrimitive &item : page.items) {
        if (const auto *t = std::get_if<ReportTextItem>(&item)) {
            out << quint8(TextTag) << t->rect << t->text << qint32(t->style) << t->softBreaks << t->clip
                << quint32(t->spans.size());
            for (const ReportTextSpan &span : t->spans)
                out << span;
        } else if (const auto *l = std::get_if<ReportLineItem>(&item)) {
            out << quint8(LineTag) << l->from << l->to << l->width << l->color << qint32(l->style);
        } else if (const auto *b = std::get_if<ReportBoxItem>(&item)) {
            out << quint8(BoxTag) << b->rect << b->fill << b->border << b->width << qint32(b->shape)
                << qint32(b->borderStyle) << b->radius << qint32(b->gradient) << b->fillEnd;
        } else if (const auto *i = std::get_if<ReportImageItem>(&item)) {
            const auto offset = imageOffset(i->image);
            if (!offset)
                return std::nullopt;
            out << quint8(ImageTag) << i->rect << *offset << i->clip;
        }
    }
    return append(data);
}

const PreparedPage &ReportPageSpool::read(qint64 offset, int kept)
{
    for (const auto &[at, page] : m_read)
        if (at == offset)
            return *page;
    const QByteArray data = record(offset);
    QDataStream in(data);
    auto read = std::make_unique<PreparedPage>();
    PreparedPage &page = *read;
    quint32 count = 0;
    in >> page.sizeMm >> count;
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        quint8 tag = 0;
        in >> tag;
        switch (tag) {
        case TextTag: {
            ReportTextItem t;
            qint32 style = 0;
            quint32 spans = 0;
            in >> t.rect >> t.text >> style >> t.softBreaks >> t.clip >> spans;
            t.style = style;
            for (quint32 s = 0; s < spans && in.status() == QDataStream::Ok; ++s) {
                ReportTextSpan span;
                in >> span;
                t.spans.push_back(span);
            }
            page.items.emplace_back(std::move(t));
            break;
        }
        case LineTag: {
            ReportLineItem l;
            in >> l.from >> l.to >> l.width >> l.color;
            readEnum(in, l.style);
            page.items.emplace_back(l);
            break;
        }
        case BoxTag: {
            ReportBoxItem b;
            in >> b.rect >> b.fill >> b.border >> b.width;
            readEnum(in, b.shape);
            readEnum(in, b.borderStyle);
            in >> b.radius;
            readEnum(in, b.gradient);
            in >> b.fillEnd;
            page.items.emplace_back(b);
            break;
        }
        case ImageTag: {
            ReportImageItem i;
            qint64 imageAt = 0;
            in >> i.rect >> imageAt >> i.clip;
            i.image = image(imageAt);
            page.items.emplace_back(std::move(i));
            break;
        }
        default:
            in.setStatus(QDataStream::ReadCorruptData);
        }
    }
    m_read.emplace_front(offset, std::move(read));
    if (m_read.size() > size_t(std::max(1, kept)))
        m_read.pop_back();
    return page;
}
