/*
 * Converts dataset rows to and from a packed byte form, and keeps packed rows in an arena.
 * RowCodec::setFields maps each field's SQL type to a kind and a fixed width. packMessage (from a
 * fetched message) or packValues (from QVariants) then writes a null bitmap followed by each
 * non-null value, and value() walks that layout again through skipTo to decode one cell.
 * valueBytes and isUnread use the same walk, so these methods must agree on the layout, including
 * the tag byte of deferred columns. RowArena::add copies a packed row into a heap block and
 * returns a pointer to it that stays fixed.
 */
#include "platform/db/RowStore.h"

#include "platform/db/Decimal.h"

#include <cstring>

namespace {

// Reads a T by copying bytes, because packed values sit at arbitrary, possibly unaligned offsets.
template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Appends the raw bytes of v in host byte order; load reads them back the same way.
template <typename T>
void append(std::vector<unsigned char> &out, T v)
{
    const size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// Writes n as a varint: seven bits per byte, low bits first, with the top bit set on every byte
// but the last. For example, 300 (0x12C) becomes 0xAC then 0x02, while any value below 128 takes
// one byte.
void appendLength(std::vector<unsigned char> &out, size_t n)
{
    while (n >= 0x80) {
        out.push_back((unsigned char)(n | 0x80));
        n >>= 7;
    }
    out.push_back((unsigned char)n);
}

// Decodes appendLength's varint and leaves p just after its last byte, so the caller reads the
// payload from p.
size_t readLength(const unsigned char *&p)
{
    size_t n = 0;
    int shift = 0;
    for (;;) {
        const unsigned char b = *p++;
        n |= size_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            return n;
        shift += 7;
    }
}

// Writes a length prefix, then the payload; texts, byte strings and blobs are all stored this way.
void appendBytes(std::vector<unsigned char> &out, const void *data, size_t n)
{
    appendLength(out, n);
    const size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, data, n);
}

// Converts a value to the integer units a scaled column stores. Decimals are rescaled, strings and
// floating values are parsed at the scale, and anything else is taken as a whole number at scale 0
// and then rescaled.
qint64 unitsAt(const QVariant &v, int scale)
{
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().rescaled(scale).units();
    if (v.typeId() == QMetaType::QString)
        return Decimal::fromString(v.toString(), scale).units();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Decimal::fromDouble(v.toDouble(), scale).units();
    return Decimal(v.toLongLong(), 0).rescaled(scale).units();
}

// Tag byte values of a deferred column: unreadTag marks a value packMessage left unread, and
// heldTag comes before a value that follows it in the row.
constexpr unsigned char unreadTag = 0;
constexpr unsigned char heldTag = 1;

}  // namespace

// FieldInfo gives scale as a negative exponent, so -2 becomes a column scale of 2 and any
// non-negative scale gives 0. Fixed-size types get their byte width. CHAR/VARCHAR with character
// set 1 and blobs of sub-type other than 1 become Bytes; the rest become Text. Both have width 0,
// meaning length-prefixed. Unlisted types stay Unsupported and are always packed as null.
void RowCodec::setFields(const std::vector<FieldInfo> &fields)
{
    m_columns.clear();
    for (const FieldInfo &f : fields) {
        Column c{f, Kind::Unsupported, 0, f.scale < 0 ? -f.scale : 0};
        switch (f.type) {
        case SQL_SHORT: c.kind = Kind::I16; c.width = 2; break;
        case SQL_LONG: c.kind = Kind::I32; c.width = 4; break;
        case SQL_INT64: c.kind = Kind::I64; c.width = 8; break;
        case SQL_FLOAT: c.kind = Kind::F32; c.width = 4; break;
        case SQL_DOUBLE: c.kind = Kind::F64; c.width = 8; break;
        case SQL_TYPE_DATE: c.kind = Kind::Date; c.width = 4; break;
        case SQL_TYPE_TIME: c.kind = Kind::Time; c.width = 4; break;
        case SQL_TIMESTAMP: c.kind = Kind::Stamp; c.width = 8; break;
        case SQL_BOOLEAN: c.kind = Kind::Bool; c.width = 1; break;
        case SQL_TEXT:
        case SQL_VARYING: c.kind = f.charSet == 1 ? Kind::Bytes : Kind::Text; break;
        case SQL_BLOB: c.kind = f.subType == 1 ? Kind::Text : Kind::Bytes; break;
        default: break;
        }
        m_columns.push_back(c);
    }
    // One null bit per column, rounded up, so 9 columns need 2 bytes.
    m_bitmapBytes = unsigned((m_columns.size() + 7) / 8);
}

// Must be called after setFields, which rebuilds m_columns and with them every deferred flag.
void RowCodec::setDeferred(int column)
{
    m_columns[size_t(column)].deferred = true;
}

// A set null bit or a non-deferred column means nothing is unread; otherwise the tag byte at the
// column's position decides.
bool RowCodec::isUnread(const unsigned char *row, int column) const
{
    if (!m_columns[size_t(column)].deferred || (row[column >> 3] & (1u << (column & 7))))
        return false;
    return *skipTo(row, column) == unreadTag;
}

// Null and Unsupported columns only set their bit. Fixed kinds copy their bytes straight from the
// message, and VARCHAR uses its two-byte length prefix. CHAR drops trailing spaces for Text
// columns only. Any other column is a blob, read in full through att and tr. A deferred column
// writes just the unread tag, so its blob is not read here.
void RowCodec::packMessage(const unsigned char *msg, Firebird::IAttachment *att, Firebird::ITransaction *tr,
                           std::vector<unsigned char> &out) const
{
    // The bitmap comes first, all zero; values are appended after it.
    out.assign(m_bitmapBytes, 0);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        const FieldInfo &f = c.info;
        if (f.isNull(msg) || c.kind == Kind::Unsupported) {
            out[i >> 3] |= (unsigned char)(1u << (i & 7));
            continue;
        }
        const unsigned char *p = msg + f.offset;
        if (c.deferred) {
            out.push_back(unreadTag);
        } else if (c.width) {
            out.insert(out.end(), p, p + c.width);
        } else if (f.type == SQL_VARYING) {
            appendBytes(out, p + 2, load<ISC_USHORT>(p));
        } else if (f.type == SQL_TEXT) {
            // CHAR arrives padded to its declared length; binary CHAR keeps every byte, padding
            // included.
            size_t n = f.length;
            while (c.kind == Kind::Text && n > 0 && p[n - 1] == ' ')
                --n;
            appendBytes(out, p, n);
        } else {
            const QByteArray blob = fb::readBlob(att, tr, load<ISC_QUAD>(p));
            appendBytes(out, blob.constData(), size_t(blob.size()));
        }
    }
}

// values must hold one entry per column, in column order. Deferred columns get heldTag so that
// value() reads them back. Numbers go through unitsAt at the column's scale and are cast to the
// column width, dates and times take their ISC encodings, and text is stored as UTF-8.
void RowCodec::packValues(const std::vector<QVariant> &values, std::vector<unsigned char> &out) const
{
    out.assign(m_bitmapBytes, 0);
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Column &c = m_columns[i];
        const QVariant &v = values[i];
        if (isSqlNull(v) || c.kind == Kind::Unsupported) {
            out[i >> 3] |= (unsigned char)(1u << (i & 7));
            continue;
        }
        if (c.deferred)
            out.push_back(heldTag);
        switch (c.kind) {
        case Kind::I16: append(out, qint16(unitsAt(v, c.scale))); break;
        case Kind::I32: append(out, qint32(unitsAt(v, c.scale))); break;
        case Kind::I64: append(out, qint64(unitsAt(v, c.scale))); break;
        case Kind::F32: append(out, float(v.toDouble())); break;
        case Kind::F64: append(out, v.toDouble()); break;
        case Kind::Date: append(out, fb::toIscDate(v.toDate())); break;
        case Kind::Time: append(out, fb::toIscTime(v.toTime())); break;
        case Kind::Stamp: {
            const QDateTime dt = v.toDateTime();
            append(out, ISC_TIMESTAMP{fb::toIscDate(dt.date()), fb::toIscTime(dt.time())});
            break;
        }
        case Kind::Bool: out.push_back(v.toBool() ? 1 : 0); break;
        case Kind::Text: {
            const QByteArray text = v.toString().toUtf8();
            appendBytes(out, text.constData(), size_t(text.size()));
            break;
        }
        case Kind::Bytes: {
            const QByteArray bytes = v.toByteArray();
            appendBytes(out, bytes.constData(), size_t(bytes.size()));
            break;
        }
        case Kind::Unsupported: break;
        }
    }
}

// Walks from the end of the bitmap past each earlier column. A null column takes no bytes, an
// unread deferred column takes only its tag, fixed kinds take their width, and the rest take their
// varint plus payload. The walk's cost grows with the column index.
const unsigned char *RowCodec::skipTo(const unsigned char *row, int column) const
{
    const unsigned char *p = row + m_bitmapBytes;
    for (int i = 0; i < column; ++i) {
        if (row[i >> 3] & (1u << (i & 7)))
            continue;
        const Column &c = m_columns[size_t(i)];
        if (c.deferred && *p++ == unreadTag)
            continue;
        if (c.width) {
            p += c.width;
        } else {
            const size_t n = readLength(p);
            p += n;
        }
    }
    return p;
}

// A null and an unread deferred value both decode as a null QVariant; isUnread tells them apart.
// Scaled integers come back as Decimal, unscaled I16/I32 as int, I64 as qint64, and FLOAT widened
// to double.
QVariant RowCodec::value(const unsigned char *row, int column) const
{
    if (row[column >> 3] & (1u << (column & 7)))
        return QVariant();
    const Column &c = m_columns[size_t(column)];
    const unsigned char *p = skipTo(row, column);
    if (c.deferred && *p++ == unreadTag)
        return QVariant();
    // Scaled units become Decimal(units, scale); unscaled ones become a qint64.
    auto number = [&c](qint64 units) {
        return c.scale ? QVariant::fromValue(Decimal(units, c.scale)) : QVariant(units);
    };
    switch (c.kind) {
    case Kind::I16: return c.scale ? number(load<qint16>(p)) : QVariant(int(load<qint16>(p)));
    case Kind::I32: return c.scale ? number(load<qint32>(p)) : QVariant(int(load<qint32>(p)));
    case Kind::I64: return number(load<qint64>(p));
    case Kind::F32: return double(load<float>(p));
    case Kind::F64: return load<double>(p);
    case Kind::Date: return fb::fromIscDate(load<ISC_DATE>(p));
    case Kind::Time: return fb::fromIscTime(load<ISC_TIME>(p));
    case Kind::Stamp: {
        const auto ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(fb::fromIscDate(ts.timestamp_date), fb::fromIscTime(ts.timestamp_time));
    }
    // A boolean is one byte, and any non-zero byte reads as true.
    case Kind::Bool: return *p != 0;
    case Kind::Text: {
        const size_t n = readLength(p);
        return QString::fromUtf8(reinterpret_cast<const char *>(p), qsizetype(n));
    }
    case Kind::Bytes: {
        const size_t n = readLength(p);
        return QByteArray(reinterpret_cast<const char *>(p), qsizetype(n));
    }
    case Kind::Unsupported: break;
    }
    return QVariant();
}

// Counts only value payloads, leaving out the bitmap, tag bytes and varint prefixes. So a row
// holding an INTEGER and the text "abc" reports 4 + 3 = 7.
qint64 RowCodec::valueBytes(const unsigned char *row) const
{
    qint64 total = 0;
    const unsigned char *p = row + m_bitmapBytes;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (row[i >> 3] & (1u << (i & 7)))
            continue;
        const Column &c = m_columns[i];
        if (c.deferred && *p++ == unreadTag)
            continue;
        if (c.width) {
            total += c.width;
            p += c.width;
        } else {
            const size_t n = readLength(p);
            total += qint64(n);
            p += n;
        }
    }
    return total;
}

// A row larger than a quarter block (256 KiB with 1 MiB blocks) gets its own block of exactly its
// size. That block is inserted before the last one, so the last block stays back() and keeps
// taking small rows. Smaller rows go at m_used in the last block, and a new block starts when one
// does not fit, leaving the old block's tail unused. Returned pointers stay valid until clear().
const unsigned char *RowArena::add(const std::vector<unsigned char> &row)
{
    const size_t n = row.size();
    unsigned char *at;
    if (n > blockSize / 4) {
        // A large row (a picture) gets a block of its own, before the current one.
        auto own = std::unique_ptr<unsigned char[]>(new unsigned char[n]);
        m_allocated += qint64(n);
        at = own.get();
        m_blocks.insert(m_blocks.empty() ? m_blocks.end() : m_blocks.end() - 1, std::move(own));
    } else {
        // m_used starts at blockSize, so the first small row opens the first block.
        if (m_used + n > blockSize) {
            m_blocks.push_back(std::unique_ptr<unsigned char[]>(new unsigned char[blockSize]));
            m_allocated += qint64(blockSize);
            m_used = 0;
        }
        at = m_blocks.back().get() + m_used;
        m_used += n;
    }
    if (n)
        std::memcpy(at, row.data(), n);
    // m_bytes counts row bytes, while m_allocated counts whole blocks; the difference is unused
    // block space.
    m_bytes += qint64(n);
    return at;
}

// Frees every block and sets m_used back to blockSize, so the next small row opens a fresh block.
// All pointers returned by add() are invalid afterwards.
void RowArena::clear()
{
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_used = blockSize;
    m_bytes = 0;
    m_allocated = 0;
}
