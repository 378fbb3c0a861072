/*
 * Builds an .xls file in memory: a stream of global records that ends with one sheet entry and a
 * table of distinct texts, then the sheet's own records, one per non-null cell. Records prefixes
 * each record with its type and length; Body writes the fields of a record body little-endian and
 * can be chained. The joined stream is padded and wrapped in a compound file of 512-byte sectors
 * with a fixed layout: header, one FAT sector, one directory sector, then the workbook from sector
 * 2 on. The sheet's start offset is known only once the globals are complete, so it is patched
 * into the sheet entry afterwards.
 */
#include "MinimalXls.h"

#include <QDataStream>
#include <QDate>
#include <QFile>

namespace {

// Appends records to m_bytes: a 16-bit type, a 16-bit body length, then the body bytes unchanged.
class Records {
public:
    Records() : m_stream(&m_bytes, QIODevice::WriteOnly) { m_stream.setByteOrder(QDataStream::LittleEndian); }

    void add(quint16 type, const QByteArray &body)
    {
        m_stream << type << quint16(body.size());
        m_stream.writeRawData(body.constData(), int(body.size()));
    }
    // The byte offset at which the next record will start; boundSheetAt and sheetAt are taken this
    // way.
    int size() const { return int(m_bytes.size()); }
    // Returned by reference so the sheet offset can be patched into the bytes in place.
    QByteArray &bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

// Little-endian fields of one record's body.
class Body {
public:
    Body() : m_stream(&m_bytes, QIODevice::WriteOnly) { m_stream.setByteOrder(QDataStream::LittleEndian); }
    Body &u8(quint8 v) { m_stream << v; return *this; }
    Body &u16(quint16 v) { m_stream << v; return *this; }
    Body &u32(quint32 v) { m_stream << v; return *this; }
    Body &f64(double v)
    {
        // Set here so the double is written as 8 bytes rather than narrowed to a 4-byte float.
        m_stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
        m_stream << v;
        return *this;
    }
    // Writes code units only, with no length or terminator; callers write any length field
    // themselves.
    Body &utf16(const QString &text)
    {
        for (QChar c : text)
            m_stream << quint16(c.unicode());
        return *this;
    }
    Body &zeros(int n)
    {
        for (int i = 0; i < n; ++i)
            m_stream << quint8(0);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

QByteArray bof(quint16 kind)
{
    return Body().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(0x06).bytes();
}

QByteArray xf(quint16 format, bool style)
{
    return Body().u16(0).u16(format).u16(style ? 0xFFF5 : 0x0001).u16(0x20).u16(0).u32(0).u32(0).u16(0x20C0).bytes();
}

constexpr quint32 kEnd = 0xFFFFFFFE;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr int kSector = 512;

// Each entry is 128 bytes, four to a sector. For "Workbook" the 8 UTF-16 characters take 16 bytes
// and 48 zeros pad them to 64. Its length field reads 18, counting a terminator; an empty name
// gets 0.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    Body e;
    e.utf16(name).zeros(64 - 2 * int(name.size()));
    e.u16(name.isEmpty() ? 0 : quint16(2 * (name.size() + 1))).u8(type).u8(1);
    e.u32(kFree).u32(kFree).u32(child).zeros(16).u32(0).zeros(16).u32(start).u32(size).u32(0);
    return e.bytes();
}

} // namespace

bool writeMinimalXls(const QString &path, const QList<QVariantList> &rows, bool password)
{
    // Distinct texts in first-seen order; a text cell stores its index in this list, so the same
    // text in two cells is written once.
    QStringList strings;
    for (const QVariantList &row : rows)
        for (const QVariant &value : row)
            if (value.typeId() == QMetaType::QString && !strings.contains(value.toString()))
                strings << value.toString();

    Records globals;
    globals.add(0x0809, bof(0x0005));
    if (password)
        globals.add(0x002F, Body().u16(0).u16(0x1234).u16(0x5678).bytes());
    globals.add(0x0042, Body().u16(1200).bytes());  // UTF-16
    globals.add(0x0022, Body().u16(0).bytes());     // dates from 1900
    for (int i = 0; i < 4; ++i)
        globals.add(0x0031, Body().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(0).u8(0).u8(5).u8(1)
                                .utf16(QStringLiteral("Arial")).bytes());
    // Entries 0 to 14 come first, so the two cell formats land at 15 and 16, the numbers the cell
    // records below refer to.
    for (int i = 0; i < 15; ++i)
        globals.add(0x00E0, xf(0, true));
    globals.add(0x00E0, xf(0, false));   // 15: general
    globals.add(0x00E0, xf(14, false));  // 16: a date
    const int boundSheetAt = globals.size();
    const QByteArray sheetName = QByteArrayLiteral("Sayfa1");
    // The first four body bytes hold 0 until the sheet's offset is known; the name follows as
    // 8-bit characters with its length in one byte.
    globals.add(0x0085, Body().u32(0).u16(0).u8(quint8(sheetName.size())).u8(0).bytes() + sheetName);
    Body sst;
    // Both counts are written as the number of distinct texts; each text then carries its
    // character count, a flag byte of 1 and its UTF-16 code units.
    sst.u32(quint32(strings.size())).u32(quint32(strings.size()));
    for (const QString &s : strings)
        sst.u16(quint16(s.size())).u8(1).utf16(s);
    globals.add(0x00FC, sst.bytes());
    globals.add(0x000A, {});

    // The sheet's offset goes into its BOUNDSHEET record.
    const quint32 sheetAt = quint32(globals.size());
    QByteArray &g = globals.bytes();
    // The +4 skips the record's type and length, and the offset is stored little-endian one byte
    // at a time. The sheet starts right after the globals, so sheetAt is its offset from the start
    // of the stream.
    for (int i = 0; i < 4; ++i)
        g[boundSheetAt + 4 + i] = char((sheetAt >> (8 * i)) & 0xFF);

    Records sheet;
    sheet.add(0x0809, bof(0x0010));
    // The widest row gives the column count written next, together with the row count.
    int columns = 0;
    for (const QVariantList &row : rows)
        columns = std::max(columns, int(row.size()));
    sheet.add(0x0200, Body().u32(0).u32(quint32(rows.size())).u16(0).u16(quint16(columns)).u16(0).bytes());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant &value = rows.at(r).at(c);
            if (value.isNull())
                continue;
            if (value.typeId() == QMetaType::QString)
                sheet.add(0x00FD, Body().u16(quint16(r)).u16(quint16(c)).u16(15).u32(quint32(strings.indexOf(value.toString()))).bytes());
            else if (value.typeId() == QMetaType::QDate)
                sheet.add(0x0203, Body().u16(quint16(r)).u16(quint16(c)).u16(16)
                                      .f64(double(QDate(1899, 12, 30).daysTo(value.toDate()))).bytes());
            else
                sheet.add(0x0203, Body().u16(quint16(r)).u16(quint16(c)).u16(15).f64(value.toDouble()).bytes());
        }
    }
    sheet.add(0x000A, {});

    QByteArray workbook = globals.bytes() + sheet.bytes();
    // Streams under 4096 bytes would live in the mini stream; keep it a plain one.
    if (workbook.size() < 4096)
        workbook.append(QByteArray(4096 - workbook.size(), '\0'));
    // Rounds up: a 4096-byte workbook takes 8 sectors, while 4097 bytes take 9.
    const int workbookSectors = int((workbook.size() + kSector - 1) / kSector);
    // The single FAT sector has 128 entries; two go to the FAT and directory sectors, leaving at
    // most 126 for the workbook, 64512 bytes.
    if (workbookSectors > 126)
        return false;
    workbook.append(QByteArray(workbookSectors * kSector - workbook.size(), '\0'));

    Body header;
    // The header is 512 bytes: fixed fields, then 109 slots naming FAT sectors, of which only the
    // first is used.
    header.u32(0xE011CFD0).u32(0xE11AB1A1).zeros(16).u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).zeros(6);
    header.u32(0).u32(1).u32(1).u32(0).u32(0x1000).u32(kEnd).u32(0).u32(kEnd).u32(0);
    header.u32(0);  // the FAT's one sector
    for (int i = 1; i < 109; ++i)
        header.u32(kFree);

    Body fat;
    // Entries 0 and 1 describe the FAT sector itself and the one-sector directory.
    fat.u32(0xFFFFFFFD).u32(kEnd);
    // Workbook sector i is file sector 2+i and points to 3+i, and the last one ends the chain.
    // With 8 sectors the chain runs 2→3 up to 9, and 9 ends it.
    for (int i = 0; i < workbookSectors; ++i)
        fat.u32(i + 1 < workbookSectors ? quint32(3 + i) : kEnd);
    for (int i = 2 + workbookSectors; i < 128; ++i)
        fat.u32(kFree);

    // The root's child is entry 1, the Workbook stream starting at sector 2.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0)
                           + directoryEntry(QStringLiteral("Workbook"), 2, kFree, 2, quint32(workbook.size()));
    // Two empty entries fill the directory to one 512-byte sector.
    directory += directoryEntry({}, 0, kFree, 0, 0) + directoryEntry({}, 0, kFree, 0, 0);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Written in sector order: the header fills the first 512 bytes, so sector n starts at byte
    // 512·(n+1).
    file.write(header.bytes());
    file.write(fat.bytes());
    file.write(directory);
    file.write(workbook);
    // Returns false also when a write failed.
    return file.error() == QFile::NoError;
}
