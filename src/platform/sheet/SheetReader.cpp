/*
 * Loads the first worksheet of an .xls or zipped .xlsx workbook into a grid of text cells, with a
 * QDate beside the text for date cells. open looks at the first bytes to choose readXls, which
 * goes through FreeXL, or readXlsx, which parses the zip's XML parts with QXmlStreamReader. Both
 * readers store cells through put, which grows m_rows and m_columns as needed, and every failure
 * goes through fail, which empties the grid and sets the message for the user. Each open starts
 * from an empty grid, so the counts, text and date describe only the last file opened.
 */
#include "platform/sheet/SheetReader.h"

#include "platform/sheet/ZipEntry.h"

#include <freexl.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>

namespace {

const QString kUnreadable = QStringLiteral("Dosya açılamadı: dosya bozuk ya da bir Excel dosyası değil.");
const QString kPassword = QStringLiteral("Dosya parola ile korunuyor. Parolayı Excel'de kaldırıp yeniden deneyin.");

// Whole finite values below 1e15 go through qint64, so 42.0 gives "42"; fractions, infinities and
// NaN use 15 significant digits, which turns 0.1 + 0.2 into "0.3".
QString numberText(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// "BC12" -> column 54 (0-based), row 11.
bool parseReference(const QString &ref, int &row, int &column)
{
    // Letters are read as a base-26 number with A as 1, so "BC" gives 2*26+3 = 55 before both
    // parts shift to 0-based. A reference without letters, without a row number, or with row 0 is
    // refused.
    column = 0;
    int i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i)
        column = column * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
    bool ok = false;
    row = QStringView(ref).mid(i).toInt(&ok) - 1;
    --column;
    return ok && i > 0 && row >= 0 && column >= 0;
}

// Whether a number format shows a date: the built-in date formats, or a format
// of its own with day or year letters outside quoted texts and [..] parts.
bool isDateFormat(int id, const QString &code)
{
    // Ids in these ranges count as dates whatever code they carry; any other id is judged by its
    // format code.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    QString bare = code;
    // Quoted literals, bracketed parts and backslash-escaped characters are removed first, so
    // "[Red]0" or 0"days" are not taken for dates by their d or y.
    bare.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]|\\\\.")));
    return bare.contains(QLatin1Char('d'), Qt::CaseInsensitive) || bare.contains(QLatin1Char('y'), Qt::CaseInsensitive);
}

// The text of a string item (<si>, <is>) the reader stands on, the runs of a
// rich text included and their phonetic hints left out; reads to its end.
QString elementText(QXmlStreamReader &xml)
{
    // depth starts at 1 for the item itself; readElementText consumes each <t> and
    // skipCurrentElement each <rPh> with their end tags, so only other elements move depth and the
    // loop stops on the item's own end tag.
    QString text;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    return text;
}

} // namespace

bool SheetReader::fail(const QString &text)
{
    // The grid is emptied so that a failed read never leaves the cells of a partial read behind;
    // returning false lets callers write return fail(...).
    m_rows.clear();
    m_columns = 0;
    m_error = text;
    return false;
}

bool SheetReader::open(const QString &path)
{
    m_rows.clear();
    m_columns = 0;
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Dosya açılamadı: %1").arg(path));
    // Only eight bytes are read, to choose the reader; each reader opens the file again by its
    // path.
    const QByteArray magic = file.read(8);
    file.close();
    // Anything starting with "PK" is taken for .xlsx, whatever its extension.
    if (magic.startsWith("PK"))
        return readXlsx(path);
    if (magic == QByteArray::fromHex("D0CF11E0A1B11AE1")) {
        // A protected .xlsx is no zip but an encrypted package in this container.
        if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
            return fail(kPassword);
        return readXls(path);
    }
    return fail(kUnreadable);
}

const SheetReader::Cell *SheetReader::cell(int row, int column) const
{
    // Rows may be shorter than columnCount, since put grows each row only to its last stored cell,
    // so the column bound is checked per row.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size())
        return nullptr;
    return &m_rows.at(row).at(column);
}

QString SheetReader::text(int row, int column) const
{
    const Cell *c = cell(row, column);
    return c ? c->text : QString();
}

QDate SheetReader::date(int row, int column) const
{
    const Cell *c = cell(row, column);
    return c ? c->date : QDate();
}

void SheetReader::put(int row, int column, Cell cell)
{
    // Resizing fills the gaps with empty cells, which read as empty text and an invalid date.
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QVector<Cell> &cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = std::move(cell);
    m_columns = std::max(m_columns, column + 1);
}

bool SheetReader::readXls(const QString &path)
{
    const void *handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    // FreeXL may leave a handle even when opening fails, so it is closed before the header-only
    // freexl_open_info attempt.
    if (freexl_open(name.constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        // The short reading that only looks at the workbook's header says
        // whether a password is why it failed.
        handle = nullptr;
        unsigned int info = 0;
        const bool protectedFile = freexl_open_info(name.constData(), &handle) == FREEXL_OK
                                   && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
                                   && info == FREEXL_BIFF_OBFUSCATED;
        if (handle)
            freexl_close(handle);
        return fail(protectedFile ? kPassword : kUnreadable);
    }
    // Closes the handle on every return below, the fail paths included.
    struct Closer {
        const void *h;
        ~Closer() { freexl_close(h); }
    } closer{handle};
    unsigned int info = 0;
    // A file that opened fully may still carry the password mark, and is then refused.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return fail(kPassword);
    unsigned int rows = 0;
    unsigned short columns = 0;
    // Only worksheet 0 is read, and its dimensions bound both loops.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return fail(kUnreadable);
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            // One unreadable cell fails the whole file, so no partial grid is kept.
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                return fail(kUnreadable);
            Cell cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                cell.text = QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell.text = numberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                cell.text = QString::fromUtf8(value.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
                // The first ten characters are parsed as a yyyy-MM-dd date; when that fails the
                // raw text is kept beside an invalid date.
                cell.date = QDate::fromString(QString::fromLatin1(value.value.text_value).left(10), Qt::ISODate);
                cell.text = cell.date.isValid() ? dateText(cell.date) : QString::fromLatin1(value.value.text_value);
                break;
            default:
                // Empty cells and other types are not stored; continue moves to the next column
                // and skips put.
                continue;
            }
            put(int(r), int(c), std::move(cell));
        }
    }
    return true;
}

bool SheetReader::readXlsx(const QString &path)
{
    // Each part is read whole from the zip; an empty workbook part means the file is not taken for
    // a workbook.
    const QByteArray workbook = readZipEntry(path, QStringLiteral("xl/workbook.xml"));
    if (workbook.isEmpty())
        return fail(kUnreadable);

    // The first sheet of the workbook and where its part lies.
    QString firstSheetRel;
    bool date1904 = false;
    {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // The date1904 flag decides the serial-date epoch used for date cells below.
            if (xml.name() == u"workbookPr")
                date1904 = xml.attributes().value(QStringLiteral("date1904")) == u"1" || xml.attributes().value(QStringLiteral("date1904")) == u"true";
            // Only the first <sheet> counts; its relationship id is matched by the attribute's
            // local name "id", whatever namespace prefix it carries.
            if (xml.name() == u"sheet" && firstSheetRel.isEmpty()) {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id")
                        firstSheetRel = a.value().toString();
            }
        }
        if (xml.hasError())
            return fail(kUnreadable);
    }
    // Kept when the relationships part cannot be read or holds no Relationship whose Id matches.
    QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    {
        QXmlStreamReader xml(readZipEntry(path, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship"
                && xml.attributes().value(QStringLiteral("Id")) == firstSheetRel) {
                const QString target = xml.attributes().value(QStringLiteral("Target")).toString();
                // Targets are relative to xl/ unless they start with '/', which makes them
                // relative to the package root: "worksheets/sheet2.xml" gives
                // "xl/worksheets/sheet2.xml".
                sheetPart = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
    }

    QStringList shared;
    {
        // Shared strings stay in document order, since cells of type "s" refer to them by
        // position; without this part the list stays empty and such cells read as empty.
        QXmlStreamReader xml(readZipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared << elementText(xml);
    }

    // Which cell formats show dates, and which write whole numbers with leading
    // zeros ("00000000000" keeps an identity number's first zero).
    QSet<int> dateStyles;
    QHash<int, int> zeroPadded;
    {
        QXmlStreamReader xml(readZipEntry(path, QStringLiteral("xl/styles.xml")));
        // Custom format codes are collected by id as they appear, so they must already be known
        // when each xf is read; the xf index counts only <xf> inside <cellXfs>, which is the
        // numbering a cell's s attribute uses.
        QHash<int, QString> formats;
        bool inCellXfs = false;
        int xfIndex = 0;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            // Leaving cellXfs stops the count, so xf elements in other sections do not shift the
            // style numbers.
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                inCellXfs = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"numFmt")
                formats.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(), xml.attributes().value(QStringLiteral("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellXfs = true;
            else if (xml.name() == u"xf" && inCellXfs) {
                const int id = xml.attributes().value(QStringLiteral("numFmtId")).toInt();
                static const QRegularExpression zeros(QStringLiteral("^0+$"));
                if (isDateFormat(id, formats.value(id)))
                    dateStyles.insert(xfIndex);
                else if (zeros.match(formats.value(id)).hasMatch())
                    zeroPadded.insert(xfIndex, int(formats.value(id).size()));
                ++xfIndex;
            }
        }
    }

    const QByteArray sheet = readZipEntry(path, sheetPart);
    if (sheet.isEmpty())
        return fail(kUnreadable);
    // Serial 0 falls on the epoch and each whole unit adds a day.
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    QXmlStreamReader xml(sheet);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"c")
            continue;
        int row = 0;
        int column = 0;
        // One cell with an unparsable r attribute fails the whole file.
        if (!parseReference(xml.attributes().value(QStringLiteral("r")).toString(), row, column))
            return fail(kUnreadable);
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        const int style = xml.attributes().value(QStringLiteral("s")).toInt();
        QString raw;
        // Reads the children of <c>: <v> holds the value or a shared-string index and <is> an
        // inline string, while <f> and anything else are skipped, so a formula cell shows its
        // stored result.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v")
                raw = xml.readElementText();
            else if (xml.name() == u"is")
                raw = elementText(xml);
            else
                xml.skipCurrentElement();
        }
        Cell cell;
        if (type == u"s") {
            const int index = raw.toInt();
            // An index outside the table gives empty text, and the cell is then not stored.
            cell.text = index >= 0 && index < shared.size() ? shared.at(index) : QString();
        } else if (type == u"inlineStr" || type == u"str" || type == u"e") {
            cell.text = raw;
        } else if (type == u"b") {
            // Any value other than "1" reads as "0".
            cell.text = raw == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        } else if (!raw.isEmpty()) {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            if (!ok)
                cell.text = raw;
            else if (dateStyles.contains(style)) {
                // floor drops the time of day: 45000.75 lands on the same day as 45000.
                cell.date = epoch.addDays(qint64(std::floor(number)));
                cell.text = dateText(cell.date);
            } else {
                cell.text = numberText(number);
                // Padding applies only to non-negative whole numbers: 1234567890 under an 11-zero
                // format gives "01234567890", while 12.5 stays "12.5".
                if (zeroPadded.contains(style) && number >= 0 && number == std::floor(number))
                    cell.text = cell.text.rightJustified(zeroPadded.value(style), QLatin1Char('0'));
            }
        }
        // Cells that end with empty text, blank but styled ones included, are not stored, so
        // rowCount ends at the last row holding text.
        if (!cell.text.isEmpty())
            put(row, column, std::move(cell));
    }
    // A parse error after cells were stored still discards the whole grid.
    if (xml.hasError())
        return fail(kUnreadable);
    return true;
}
