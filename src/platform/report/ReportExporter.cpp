/*
 * Lists the export formats with their extensions and Turkish names, and sends a prepared report to
 * the writer for the chosen format. The CSV, spreadsheet and RTF writers work from a
 * ReportTextGrid, whose rows carry page, top and text cells with a column index and style, plus
 * the column positions those indexes point into. Failures come back as false, with a message in
 * *error when one is asked for.
 */
#include "ReportExporter.h"

#include "ReportTextGrid.h"
#include "platform/sheet/XlsxWriter.h"

#include <QDate>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

bool writeFile(const QString &path, const QByteArray &data, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("%1 yazılamadı: %2").arg(path, file.errorString());
    return false;
}

// Only fields that hold the ';' separator or a quote are quoted, with quotes doubled: a"b becomes
// "a""b".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Printed Turkish numbers and dates go to the spreadsheet as values, so that they can be added up.
void writeCell(XlsxWriter &book, int row, int column, const QString &text, bool bold)
{
    // Accepts numbers with dot-grouped thousands and decimals in group 3, such as 1.234,50, or
    // plain digits with decimals in group 5, such as 1234,5. Either form may be negative.
    static const QRegularExpression number(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,(\\d+))?$|^-?\\d+(,(\\d+))?$"));
    static const QRegularExpression date(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    XlsxCellStyle style;
    style.bold = bold;
    const QString trimmed = text.trimmed();
    // Leading zeros and long digit runs are codes (phone, identity numbers), not amounts.
    const auto m = number.match(trimmed);
    // Text starting with 0 and another digit, such as 0123, stays text, as do runs of more than
    // nine characters with no dot and no decimal part. "0,5" is still a number because its second
    // character is not a digit.
    const bool code = (trimmed.startsWith(QLatin1Char('0')) && trimmed.size() > 1 && trimmed[1].isDigit())
                      || (m.captured(5).isEmpty() && !trimmed.contains(QLatin1Char('.')) && trimmed.size() > 9);
    if (m.hasMatch() && !code) {
        // The cell keeps its printed look: "1.234,50" gets the format "#,##0.00" and the value
        // 1234.5.
        const qsizetype decimals = m.captured(3).size() + m.captured(5).size();
        const bool grouped = trimmed.contains(QLatin1Char('.'));
        style.numberFormat = (grouped ? QStringLiteral("#,##0") : QStringLiteral("0"))
                             + (decimals ? QLatin1Char('.') + QString(decimals, QLatin1Char('0')) : QString());
        QString plain = trimmed;
        plain.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        book.writeNumber(row, column, plain.toDouble(), style);
        return;
    }
    if (date.match(trimmed).hasMatch()) {
        const QDate d = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
        if (d.isValid()) {
            book.writeDate(row, column, d, style);
            return;
        }
    }
    book.writeText(row, column, text, style);
}

QString rtfText(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

} // namespace

QList<ReportExporter::Format> ReportExporter::formats()
{
    return {Format::Pdf, Format::Html, Format::Xlsx, Format::Rtf, Format::Bmp,
            Format::Jpeg, Format::Png, Format::Tiff, Format::Csv};
}

QString ReportExporter::extension(Format format)
{
    switch (format) {
    case Format::Pdf: return QStringLiteral("pdf");
    case Format::Html: return QStringLiteral("html");
    case Format::Xlsx: return QStringLiteral("xlsx");
    case Format::Rtf: return QStringLiteral("rtf");
    case Format::Bmp: return QStringLiteral("bmp");
    case Format::Jpeg: return QStringLiteral("jpg");
    case Format::Png: return QStringLiteral("png");
    case Format::Tiff: return QStringLiteral("tif");
    case Format::Csv: return QStringLiteral("csv");
    }
    return {};
}

QString ReportExporter::formatName(Format format)
{
    switch (format) {
    case Format::Pdf: return QStringLiteral("PDF Belgesi");
    case Format::Html: return QStringLiteral("Web Sayfası");
    case Format::Xlsx: return QStringLiteral("Microsoft Excel Belgesi");
    case Format::Rtf: return QStringLiteral("RTF Belgesi");
    case Format::Bmp: return QStringLiteral("BMP Resmi");
    case Format::Jpeg: return QStringLiteral("JPEG Resmi");
    case Format::Png: return QStringLiteral("PNG Resmi");
    case Format::Tiff: return QStringLiteral("TIFF Resmi");
    case Format::Csv: return QStringLiteral("CSV Belgesi");
    }
    return {};
}

QString ReportExporter::fileFilter(Format format)
{
    return QStringLiteral("%1 (*.%2)").arg(formatName(format), extension(format));
}

bool ReportExporter::write(Format format, const PreparedReport &report, const QString &path, QString *error)
{
    switch (format) {
    case Format::Pdf: return writePdf(report, path, error);
    case Format::Html: return writeHtml(report, path, error);
    case Format::Xlsx: return writeXlsx(report, path, error);
    case Format::Rtf: return writeRtf(report, path, error);
    // The image formats share one writer and differ only in the Qt format name. A value outside
    // the enum writes nothing and returns false.
    case Format::Bmp: return writeImages(report, path, "BMP", error);
    case Format::Jpeg: return writeImages(report, path, "JPEG", error);
    case Format::Png: return writeImages(report, path, "PNG", error);
    case Format::Tiff: return writeImages(report, path, "TIFF", error);
    case Format::Csv: return writeCsv(report, path, error);
    }
    return false;
}

bool ReportExporter::writeCsv(const PreparedReport &report, const QString &path, QString *error)
{
    const ReportTextGrid grid(report);
    QString out;
    for (const ReportTextGrid::Row &row : grid.rows()) {
        QStringList fields;
        for (const ReportTextGrid::Cell &cell : row.cells)
            fields.append(csvField(cell.text));
        out += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    // The byte-order mark makes spreadsheet programs read the Turkish letters as UTF-8.
    return writeFile(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
}

bool ReportExporter::writeXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    const ReportTextGrid grid(report);
    XlsxWriter book(path);
    book.addSheet(QStringLiteral("Rapor"));
    int rowIndex = 0;
    for (const ReportTextGrid::Row &row : grid.rows()) {
        int lastColumn = -1;
        for (const ReportTextGrid::Cell &cell : row.cells) {
            // Two texts in one column of a row go to neighbouring cells rather than over each other.
            const int column = std::max(cell.column, lastColumn + 1);
            writeCell(book, rowIndex, column, cell.text, cell.style && cell.style->font.bold());
            lastColumn = column;
        }
        ++rowIndex;
    }
    const auto &columns = grid.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // Width is the distance to the next column position divided by 7, with a minimum of 2. The
        // last column is taken as 100 wide, which gives about 14.3.
        const double next = i + 1 < columns.size() ? columns[i + 1] : columns[i] + 100;
        book.setColumnWidth(int(i), std::max(2.0, (next - columns[i]) / 7.0));
    }
    if (book.close())
        return true;
    if (error)
        *error = book.errorString();
    return false;
}

bool ReportExporter::writeRtf(const PreparedReport &report, const QString &path, QString *error)
{
    const ReportTextGrid grid(report);
    constexpr double twipsPerPx = 15;
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1254\\deff0{\\fonttbl{\\f0 Arial;}}\n");
    if (!report.isEmpty()) {
        // The paper size comes from the first page only and applies to the whole document, with
        // zero margins. 15 twips per pixel is 1440 twips per inch over 96 pixels per inch.
        const QSizeF size = report.pages.sizeMm(0) * kReportPxPerMm;
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                   .arg(qRound(size.width() * twipsPerPx)).arg(qRound(size.height() * twipsPerPx));
    }
    int page = 0;
    double y = 0;
    for (const ReportTextGrid::Row &row : grid.rows()) {
        // Rows are taken in page order; a new page restarts the distance count from its top.
        if (row.page != page) {
            out += QStringLiteral("\\page\n");
            page = row.page;
            y = 0;
        }
        // Each row is a paragraph at its distance from the one above, texts on tab stops.
        out += QStringLiteral("\\pard\\sb%1").arg(qRound(std::max(0.0, row.top - y) * twipsPerPx));
        for (const ReportTextGrid::Cell &cell : row.cells)
            out += QStringLiteral("\\tx%1").arg(qRound(grid.columns()[size_t(cell.column)] * twipsPerPx));
        out += QLatin1Char(' ');
        for (const ReportTextGrid::Cell &cell : row.cells) {
            const ReportTextStyle *s = cell.style;
            // \fs counts half points, and pixels times 0.75 give points, so a 16 px font is 12 pt
            // and \fs24. A cell with no style gets 10 pt.
            const int halfPoints = s ? qRound(s->font.pixelSize() * 0.75 * 2) : 20;
            out += QStringLiteral("\\tab\\fs%1%2 %3%4").arg(halfPoints)
                       .arg(s && s->font.bold() ? QStringLiteral("\\b") : QString(), rtfText(cell.text),
                            s && s->font.bold() ? QStringLiteral("\\b0 ") : QString());
        }
        out += QStringLiteral("\\par\n");
        // Each row is taken to end 15 px below its top.
        y = row.top + 15;
    }
    out += QLatin1Char('}');
    // Latin-1 is enough because rtfText has escaped every character above ASCII.
    return writeFile(path, out.toLatin1(), error);
}
