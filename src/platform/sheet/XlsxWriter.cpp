/*
 * Builds an .xlsx workbook in memory and writes it as a zip when closed. The write methods only
 * queue cells on the last sheet, created on demand, each with a style number from styleIndex.
 * close then produces the content types, the relationships, the workbook, the styles and one
 * worksheet part per sheet, and stores them with QuaZip. Style numbers refer to positions in
 * m_styleKeys, which stylesXml turns into cellXfs in the same order after a default entry, so a
 * number handed out stays valid until close. Writes after close are ignored, and the destructor
 * closes a writer that is still open.
 */
#include "XlsxWriter.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPackageRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const int kFirstCustomFormat = 164;

QString sheetName(const QString &name)
{
    // Characters not allowed in sheet names become '_' and the name is cut to 31 characters:
    // "Q1/Q2: [draft]" gives "Q1_Q2_ _draft_". An empty or all-blank name gets the default name.
    QString clean = name;
    for (QChar bad : QStringLiteral("[]:*?/\\"))
        clean.replace(bad, QLatin1Char('_'));
    clean = clean.trimmed().left(31);
    return clean.isEmpty() ? QStringLiteral("Sayfa1") : clean;
}

QString cellName(int row, int column)
{
    QString letters;
    // Bijective base 26: column 27 starts with c = 28, giving 'B' and then 'A', so cellName(0, 27)
    // is "AB1".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// Days since 30.12.1899, the spreadsheet epoch (1900 date system).
double serialDate(const QDate &date)
{
    // Dates before the epoch give negative serials.
    return double(QDate(1899, 12, 30).daysTo(date));
}

double dayFraction(const QTime &time)
{
    // An invalid time adds nothing; 12:00 gives 0.5.
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QByteArray document(const std::function<void(QXmlStreamWriter &)> &body)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    // The declaration is written as standalone.
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    body(xml);
    xml.writeEndDocument();
    return out;
}

bool addEntry(QuaZip &zip, const QString &name, const QByteArray &content)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        return false;
    // A short write and an error the zip reports after closing the entry both count as failure.
    const bool written = file.write(content) == content.size();
    file.close();
    return written && file.getZipError() == 0;
}

} // namespace

XlsxWriter::XlsxWriter(const QString &path) : m_path(path)
{
}

XlsxWriter::~XlsxWriter()
{
    // A failure here is only kept in m_error; nothing reports it to the caller.
    close();
}

void XlsxWriter::addSheet(const QString &name)
{
    // Sheets are only appended; every later write goes to the sheet added last.
    m_sheets.push_back({sheetName(name), {}, {}});
}

XlsxWriter::Sheet &XlsxWriter::sheet()
{
    // Writing before any addSheet creates one sheet with the default name.
    if (m_sheets.empty())
        addSheet(QString());
    return m_sheets.back();
}

// Style 0 is the default entry, plain font and general number format; every other combination is
// numbered from 1 in first-use order, and the same bold flag with the same format always reuses
// its number. Bold text first gives key "b|" and style 1, then a plain date gives "|dd.mm.yyyy"
// and style 2.
int XlsxWriter::styleIndex(const XlsxCellStyle &style, const QString &defaultNumberFormat)
{
    // A format on the style overrides the default that the date writers pass.
    const QString numberFormat = style.numberFormat.isEmpty() ? defaultNumberFormat : style.numberFormat;
    if (!style.bold && numberFormat.isEmpty())
        return 0;
    const QString key = (style.bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
    qsizetype index = m_styleKeys.indexOf(key);
    if (index < 0) {
        m_styleKeys.append(key);
        index = m_styleKeys.size() - 1;
    }
    return int(index) + 1;
}

void XlsxWriter::put(Cell cell)
{
    // Negative positions and writes after close are dropped without notice.
    if (!m_closed && cell.row >= 0 && cell.column >= 0)
        sheet().cells.push_back(std::move(cell));
}

void XlsxWriter::writeText(int row, int column, const QString &text, const XlsxCellStyle &style)
{
    put({row, column, CellType::Text, styleIndex(style), 0.0, text});
}

void XlsxWriter::writeNumber(int row, int column, double value, const XlsxCellStyle &style)
{
    put({row, column, CellType::Number, styleIndex(style), value, {}});
}

void XlsxWriter::writeBool(int row, int column, bool value, const XlsxCellStyle &style)
{
    put({row, column, CellType::Bool, styleIndex(style), value ? 1.0 : 0.0, {}});
}

void XlsxWriter::writeDate(int row, int column, const QDate &date, const XlsxCellStyle &style)
{
    // Dates are stored as numbers under a date format; an invalid date writes nothing and leaves
    // the cell empty.
    if (date.isValid())
        put({row, column, CellType::Number, styleIndex(style, QStringLiteral("dd.mm.yyyy")), serialDate(date), {}});
}

void XlsxWriter::writeDateTime(int row, int column, const QDateTime &dateTime, const XlsxCellStyle &style)
{
    if (dateTime.isValid())
        put({row, column, CellType::Number, styleIndex(style, QStringLiteral("dd.mm.yyyy hh:mm")),
             serialDate(dateTime.date()) + dayFraction(dateTime.time()), {}});
}

void XlsxWriter::writeTime(int row, int column, const QTime &time, const XlsxCellStyle &style)
{
    if (time.isValid())
        put({row, column, CellType::Number, styleIndex(style, QStringLiteral("hh:mm")), dayFraction(time), {}});
}

void XlsxWriter::setColumnWidth(int column, double characters)
{
    // A later width for the same column replaces the earlier one; widths are counted in
    // characters.
    if (column >= 0)
        sheet().widths.insert(column, characters);
}

QByteArray XlsxWriter::sheetXml(Sheet &sheet) const
{
    // Sorted by row, then column, because rows and cells are written in that order; the stable
    // sort keeps repeated writes of a cell in write order, so the check below keeps the last one.
    std::stable_sort(sheet.cells.begin(), sheet.cells.end(), [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("worksheet"));
        xml.writeDefaultNamespace(kMainNs);
        // Each width gets its own <col> with equal min and max, written before <sheetData>.
        if (!sheet.widths.isEmpty()) {
            QList<int> columns = sheet.widths.keys();
            std::sort(columns.begin(), columns.end());
            xml.writeStartElement(QStringLiteral("cols"));
            for (int column : columns) {
                xml.writeEmptyElement(QStringLiteral("col"));
                xml.writeAttribute(QStringLiteral("min"), QString::number(column + 1));
                xml.writeAttribute(QStringLiteral("max"), QString::number(column + 1));
                xml.writeAttribute(QStringLiteral("width"), QString::number(sheet.widths.value(column), 'f', 2));
                xml.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            }
            xml.writeEndElement();
        }
        xml.writeStartElement(QStringLiteral("sheetData"));
        int openRow = -1;
        for (size_t i = 0; i < sheet.cells.size(); ++i) {
            const Cell &cell = sheet.cells[i];
            if (i + 1 < sheet.cells.size() && sheet.cells[i + 1].row == cell.row
                && sheet.cells[i + 1].column == cell.column)
                continue;  // the later write of a cell wins
            // A <row> opens at each new row number and the previous one closes; rows without cells
            // are not written at all.
            if (cell.row != openRow) {
                if (openRow >= 0)
                    xml.writeEndElement();
                xml.writeStartElement(QStringLiteral("row"));
                xml.writeAttribute(QStringLiteral("r"), QString::number(cell.row + 1));
                openRow = cell.row;
            }
            xml.writeStartElement(QStringLiteral("c"));
            xml.writeAttribute(QStringLiteral("r"), cellName(cell.row, cell.column));
            if (cell.style > 0)
                xml.writeAttribute(QStringLiteral("s"), QString::number(cell.style));
            switch (cell.type) {
            case CellType::Text:
                // Text goes inline instead of into a shared-string table, and xml:space keeps
                // leading and trailing blanks.
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                xml.writeStartElement(QStringLiteral("is"));
                xml.writeStartElement(QStringLiteral("t"));
                xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                xml.writeCharacters(cell.text);
                xml.writeEndElement();
                xml.writeEndElement();
                break;
            case CellType::Bool:
                xml.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
                xml.writeTextElement(QStringLiteral("v"), cell.number != 0.0 ? QStringLiteral("1") : QStringLiteral("0"));
                break;
            case CellType::Number:
                // Fifteen significant digits, so 45000.5 is written as "45000.5".
                xml.writeTextElement(QStringLiteral("v"), QString::number(cell.number, 'g', 15));
                break;
            }
            xml.writeEndElement();
        }
        if (openRow >= 0)
            xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray XlsxWriter::stylesXml() const
{
    // Each distinct code appears once in first-use order, so "|0.00" and "b|0.00" share the numFmt
    // id kFirstCustomFormat when 0.00 is the first custom format used.
    QStringList formats;  // custom number formats, ids from kFirstCustomFormat
    for (const QString &key : m_styleKeys) {
        const QString format = key.section(QLatin1Char('|'), 1);
        if (!format.isEmpty() && !formats.contains(format))
            formats.append(format);
    }
    return document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("styleSheet"));
        xml.writeDefaultNamespace(kMainNs);
        if (!formats.isEmpty()) {
            xml.writeStartElement(QStringLiteral("numFmts"));
            xml.writeAttribute(QStringLiteral("count"), QString::number(formats.size()));
            for (int i = 0; i < formats.size(); ++i) {
                xml.writeEmptyElement(QStringLiteral("numFmt"));
                xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(kFirstCustomFormat + i));
                xml.writeAttribute(QStringLiteral("formatCode"), formats[i]);
            }
            xml.writeEndElement();
        }
        // Font 0 is plain and font 1 bold, matching the fontId written for each xf.
        xml.writeStartElement(QStringLiteral("fonts"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        for (bool bold : {false, true}) {
            xml.writeStartElement(QStringLiteral("font"));
            if (bold)
                xml.writeEmptyElement(QStringLiteral("b"));
            xml.writeEmptyElement(QStringLiteral("sz"));
            xml.writeAttribute(QStringLiteral("val"), QStringLiteral("11"));
            xml.writeEmptyElement(QStringLiteral("name"));
            xml.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("fills"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("2"));
        // Only fill 0 is referenced by the xf entries; both fills are still written.
        for (const QString &pattern : {QStringLiteral("none"), QStringLiteral("gray125")}) {
            xml.writeStartElement(QStringLiteral("fill"));
            xml.writeEmptyElement(QStringLiteral("patternFill"));
            xml.writeAttribute(QStringLiteral("patternType"), pattern);
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("borders"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        xml.writeEmptyElement(QStringLiteral("border"));
        xml.writeEndElement();
        // cellStyleXfs entries carry only the ids; cellXfs entries also point at cell style 0 and
        // set the apply flags for a bold font or a non-general format.
        const auto writeXf = [&xml](int numberFormat, bool bold, bool inCellXfs) {
            xml.writeEmptyElement(QStringLiteral("xf"));
            xml.writeAttribute(QStringLiteral("numFmtId"), QString::number(numberFormat));
            xml.writeAttribute(QStringLiteral("fontId"), bold ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("fillId"), QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("borderId"), QStringLiteral("0"));
            if (!inCellXfs)
                return;
            xml.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            if (bold)
                xml.writeAttribute(QStringLiteral("applyFont"), QStringLiteral("1"));
            if (numberFormat != 0)
                xml.writeAttribute(QStringLiteral("applyNumberFormat"), QStringLiteral("1"));
        };
        xml.writeStartElement(QStringLiteral("cellStyleXfs"));
        xml.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        writeXf(0, false, false);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("cellXfs"));
        // The count is the default entry plus one per key, so the s value a cell got from
        // styleIndex is its position here.
        xml.writeAttribute(QStringLiteral("count"), QString::number(m_styleKeys.size() + 1));
        writeXf(0, false, true);
        for (const QString &key : m_styleKeys) {
            const QString format = key.section(QLatin1Char('|'), 1);
            // formats was built from these same keys, so indexOf finds every non-empty format.
            writeXf(format.isEmpty() ? 0 : kFirstCustomFormat + int(formats.indexOf(format)),
                    key.startsWith(QLatin1Char('b')), true);
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

QByteArray XlsxWriter::workbookXml() const
{
    return document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("workbook"));
        xml.writeDefaultNamespace(kMainNs);
        xml.writeNamespace(kRelNs, QStringLiteral("r"));
        xml.writeStartElement(QStringLiteral("sheets"));
        for (size_t i = 0; i < m_sheets.size(); ++i) {
            xml.writeEmptyElement(QStringLiteral("sheet"));
            xml.writeAttribute(QStringLiteral("name"), m_sheets[i].name);
            xml.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            // Sheet i gets relationship rId(i+1), matching the order of workbookTargets in close,
            // where the sheets come first and the styles last.
            xml.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    });
}

bool XlsxWriter::close()
{
    // A second call, the destructor's included, does no work and repeats the first result.
    if (m_closed)
        return m_error.isEmpty();
    m_closed = true;
    sheet();  // a workbook needs at least one sheet
    const int sheets = int(m_sheets.size());

    const QByteArray contentTypes = document([&](QXmlStreamWriter &xml) {
        xml.writeStartElement(QStringLiteral("Types"));
        xml.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        xml.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        // Each part that is not covered by the rels and xml defaults gets its own content type.
        const auto override = [&](const QString &part, const QString &type) {
            xml.writeEmptyElement(QStringLiteral("Override"));
            xml.writeAttribute(QStringLiteral("PartName"), part);
            xml.writeAttribute(QStringLiteral("ContentType"), type);
        };
        override(QStringLiteral("/xl/workbook.xml"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
        override(QStringLiteral("/xl/styles.xml"),
                 QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
        for (int i = 1; i <= sheets; ++i)
            override(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i),
                     QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"));
        xml.writeEndElement();
    });
    // Ids rId1, rId2 and so on follow list order, and each type is the relationships namespace
    // plus the kind, such as ".../relationships/worksheet".
    const auto relationships = [](const QList<QPair<QString, QString>> &targets) {
        return document([&](QXmlStreamWriter &xml) {
            xml.writeStartElement(QStringLiteral("Relationships"));
            xml.writeDefaultNamespace(kPackageRelNs);
            for (int i = 0; i < targets.size(); ++i) {
                xml.writeEmptyElement(QStringLiteral("Relationship"));
                xml.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
                xml.writeAttribute(QStringLiteral("Type"), kRelNs + QLatin1Char('/') + targets[i].first);
                xml.writeAttribute(QStringLiteral("Target"), targets[i].second);
            }
            xml.writeEndElement();
        });
    };
    QList<QPair<QString, QString>> workbookTargets;
    for (int i = 1; i <= sheets; ++i)
        workbookTargets.append({QStringLiteral("worksheet"), QStringLiteral("worksheets/sheet%1.xml").arg(i)});
    // With two sheets the styles part becomes rId3, after the sheets' ids that workbookXml writes.
    workbookTargets.append({QStringLiteral("styles"), QStringLiteral("styles.xml")});

    QuaZip zip(m_path);
    if (!zip.open(QuaZip::mdCreate)) {
        m_error = QStringLiteral("Dosya oluşturulamadı: %1").arg(m_path);
        return false;
    }
    // Parts are added in order and the chain stops at the first entry that fails.
    bool ok = addEntry(zip, QStringLiteral("[Content_Types].xml"), contentTypes)
        && addEntry(zip, QStringLiteral("_rels/.rels"),
                    relationships({{QStringLiteral("officeDocument"), QStringLiteral("xl/workbook.xml")}}))
        && addEntry(zip, QStringLiteral("xl/workbook.xml"), workbookXml())
        && addEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relationships(workbookTargets))
        && addEntry(zip, QStringLiteral("xl/styles.xml"), stylesXml());
    // sheetXml sorts each sheet's queued cells in place while writing them.
    for (int i = 0; ok && i < sheets; ++i)
        ok = addEntry(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheetXml(m_sheets[size_t(i)]));
    zip.close();
    if (!ok || zip.getZipError() != 0) {
        m_error = QStringLiteral("Dosya yazılamadı: %1").arg(m_path);
        // A failed write removes the file, so no incomplete workbook stays at m_path.
        QFile::remove(m_path);
        return false;
    }
    // Queued cells are released only on success, and m_closed already blocks further writes.
    m_sheets.clear();
    return true;
}
