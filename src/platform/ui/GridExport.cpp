/*
 * Exports a table of columns and lines to an xlsx, text, HTML or XML file. Any ExportTable can be
 * written: GridTable walks a DataGrid's model through every group, and ProgressTable wraps a table
 * so that each line steps a progress dialog whose cancel stops the walk. exportTable asks for a
 * file name through the replaceable fileNameProvider; resolveSave then picks the format from the
 * typed suffix or the chosen filter, and write passes the lines to one writer. A walk that stops
 * makes the writer return false and leaves no new file.
 */
#include "GridExport.h"

#include "DataGrid.h"
#include "ExportFolder.h"
#include "ExportTable.h"
#include "Messages.h"
#include "NumberFormat.h"
#include "PivotTable.h"
#include "Progress.h"
#include "platform/sheet/XlsxWriter.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QTreeView>
#include <QXmlStreamWriter>

namespace {

// The grid's visible columns and its rows, walked through every group.
class GridTable : public ExportTable {
public:
    // Holds references to the grid and its model, so it must not outlive the grid; m_columns holds
    // the model's column indices of the visible columns, in the order shown.
    explicit GridTable(const DataGrid &grid) : m_grid(grid), m_model(*grid.gridModel()), m_columns(grid.visibleColumnsInOrder()) {}

    QList<ExportColumn> columns() const override
    {
        QList<ExportColumn> result;
        for (int c : m_columns) {
            const GridColumn &column = m_model.column(c);
            result.append({column.caption().trimmed(), column.kind(), column.numberFormat(),
                           m_grid.view()->columnWidth(c)});
        }
        return result;
    }

    bool forEachLine(const Visitor &visit) const override
    {
        return walk(QModelIndex(), visit);
    }

    // Counts only the filtered data rows; group captions are not included.
    int lineCountHint() const override { return int(m_model.filteredRows().size()); }

private:
    // Walks depth first: a group's caption line is visited before its rows, and a false from the
    // visitor or from a nested walk returns false through every level.
    bool walk(const QModelIndex &parent, const Visitor &visit) const
    {
        const int rows = m_model.rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m_model.index(row, 0, parent);
            if (m_model.isGroupRow(index)) {
                ExportLine group;
                group.groupLevel = m_model.groupLevel(index);
                group.groupText = m_model.groupText(index);
                if (!visit(group) || !walk(index, visit))
                    return false;
                continue;
            }
            const int sourceRow = m_model.sourceRow(index);
            ExportLine line;
            for (int c : m_columns) {
                // values and texts are filled in the order of columns(), so index c matches column
                // c in every writer.
                const QVariant raw = m_model.rawValue(sourceRow, c);
                const GridColumn &column = m_model.column(c);
                line.values.append(raw);
                line.texts.append(column.plainText(raw));
            }
            if (!visit(line))
                return false;
        }
        return true;
    }

    const DataGrid &m_grid;
    const GridModel &m_model;
    QList<int> m_columns;
};

// Hands another table's lines on while the progress goes on: a cancel stops the walk.
class ProgressTable : public ExportTable {
public:
    ProgressTable(const ExportTable &table, Progress &progress) : m_table(table), m_progress(progress)
    {
        m_progress.setMaximum(table.lineCountHint());
    }

    QList<ExportColumn> columns() const override { return m_table.columns(); }

    bool forEachLine(const Visitor &visit) const override
    {
        int lines = 0;
        // The step comes first and && short-circuits, so once the progress is cancelled no further
        // line is passed on; group lines count as steps too.
        return m_table.forEachLine([&](const ExportLine &line) { return m_progress.step(++lines) && visit(line); });
    }

private:
    const ExportTable &m_table;
    Progress &m_progress;
};

void writeXlsxCell(XlsxWriter &xlsx, int row, int col, const ExportColumn &column, const QVariant &value,
                   const QString &text, bool bold)
{
    XlsxCellStyle style;
    style.bold = bold;
    switch (column.kind) {
    case ColumnKind::Number:
    case ColumnKind::Money: {
        qint64 units = 0;
        int scale = 0;
        // A value that does not read as a number leaves the cell empty.
        if (!toScaledNumber(value, &units, &scale))
            return;
        style.numberFormat = NumberFormat(column.numberFormat).spreadsheetFormat();
        // Computes units / 10^scale by repeated division: 12345 at scale 2 becomes 123.45.
        double number = double(units);
        for (int i = 0; i < scale; ++i)
            number /= 10.0;
        xlsx.writeNumber(row, col, number, style);
        return;
    }
    case ColumnKind::Date:
        xlsx.writeDate(row, col, value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate(), style);
        return;
    case ColumnKind::DateTime:
        xlsx.writeDateTime(row, col, value.toDateTime(), style);
        return;
    case ColumnKind::Time:
        xlsx.writeTime(row, col, value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime(), style);
        return;
    case ColumnKind::Check:
        xlsx.writeBool(row, col, GridColumn::isChecked(value), style);
        return;
    // Text, value-map, look-up and icon columns write their plain text; for icon columns that is
    // the raw value.
    default:
        xlsx.writeText(row, col, text, style);
    }
}

bool writeXlsx(const ExportTable &table, const QString &path, QString *error)
{
    XlsxWriter xlsx(path);
    xlsx.addSheet(QStringLiteral("Sayfa1"));
    const QList<ExportColumn> columns = table.columns();
    for (int c = 0; c < columns.size(); ++c) {
        xlsx.writeText(0, c, columns[c].caption, XlsxCellStyle{true, {}});
        // Pixel widths become sheet widths at 7 pixels a unit, with 8 as the minimum: 100 px gives
        // about 14.3 and 40 px gives 8.
        xlsx.setColumnWidth(c, qMax(8.0, columns[c].width / 7.0));
    }
    int row = 1;
    const bool whole = table.forEachLine([&](const ExportLine &line) {
        if (line.groupLevel >= 0) {
            // A group caption is written in bold in the first column, indented four spaces for
            // each level below the top.
            xlsx.writeText(row++, 0, QString(line.groupLevel * 4, QLatin1Char(' ')) + line.groupText, XlsxCellStyle{true, {}});
            return true;
        }
        for (int c = 0; c < columns.size(); ++c)
            writeXlsxCell(xlsx, row, c, columns[c], line.values.value(c), line.texts.value(c), line.bold);
        ++row;
        return true;
    });
    // A stopped walk throws away the partly written workbook and leaves error untouched.
    if (!whole) {
        xlsx.discard();
        return false;
    }
    if (xlsx.close())
        return true;
    if (error)
        *error = xlsx.errorString();
    return false;
}

bool writeTextBody(const ExportTable &table, QTextStream &out)
{
    QStringList captions;
    for (const ExportColumn &column : table.columns())
        captions << column.caption;
    // Captions and cells are joined with '|'; a group line holds only its caption.
    out << captions.join(QLatin1Char('|')) << '\n';
    return table.forEachLine([&](const ExportLine &line) {
        out << (line.groupLevel >= 0 ? line.groupText : line.texts.join(QLatin1Char('|'))) << '\n';
        return true;
    });
}

bool writeHtmlBody(const ExportTable &table, QTextStream &out)
{
    const QList<ExportColumn> columns = table.columns();
    out << "<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\"></head>\n<body>\n"
           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">\n<tr>";
    for (const ExportColumn &column : columns)
        out << "<th>" << column.caption.toHtmlEscaped() << "</th>";
    out << "</tr>\n";
    const bool whole = table.forEachLine([&](const ExportLine &line) {
        // A group caption spans every column in bold; number and money cells are right-aligned,
        // and totals lines are bold.
        if (line.groupLevel >= 0) {
            out << "<tr><td colspan=\"" << columns.size() << "\"><b>" << line.groupText.toHtmlEscaped()
                << "</b></td></tr>\n";
            return true;
        }
        out << "<tr>";
        for (int c = 0; c < columns.size(); ++c) {
            const bool numeric = columns[c].kind == ColumnKind::Number || columns[c].kind == ColumnKind::Money;
            out << (numeric ? "<td align=\"right\">" : "<td>") << (line.bold ? "<b>" : "")
                << line.texts.value(c).toHtmlEscaped() << (line.bold ? "</b>" : "") << "</td>";
        }
        out << "</tr>\n";
        return true;
    });
    // The closing tags are written even after a stopped walk; writeTextFile then drops the file.
    out << "</table>\n</body>\n</html>\n";
    return whole;
}

bool writeXmlBody(const ExportTable &table, QIODevice *device)
{
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("grid"));
    const QList<ExportColumn> columns = table.columns();
    xml.writeStartElement(QStringLiteral("columns"));
    for (const ExportColumn &column : columns) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("caption"), column.caption);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("rows"));
    // openGroups is the number of group elements still open; a group at level L first closes the
    // ones nested deeper than L.
    int openGroups = 0;
    const bool whole = table.forEachLine([&](const ExportLine &line) {
        if (line.groupLevel >= 0) {
            // With levels 0, 1, 1, the second level-1 group closes the first before it opens; a
            // later level-0 group closes both.
            for (; openGroups > line.groupLevel; --openGroups)
                xml.writeEndElement();
            xml.writeStartElement(QStringLiteral("group"));
            xml.writeAttribute(QStringLiteral("caption"), line.groupText);
            ++openGroups;
            return true;
        }
        xml.writeStartElement(QStringLiteral("row"));
        for (int c = 0; c < columns.size(); ++c)
            xml.writeTextElement(QStringLiteral("cell"), line.texts.value(c));
        xml.writeEndElement();
        return true;
    });
    // Groups still open after the last line are closed before rows and grid.
    for (; openGroups > 0; --openGroups)
        xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return whole;
}

bool writeTextFile(const ExportTable &table, GridExport::Format format, const QString &path, QString *error)
{
    // QSaveFile replaces a file already at path only on commit, so a failed write leaves that file
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool whole;
    if (format == GridExport::Format::Xml) {
        whole = writeXmlBody(table, &file);
    } else {
        QTextStream out(&file);
        // Text and HTML are written as UTF-8 and flushed before the commit; XML goes straight to
        // the device.
        out.setEncoding(QStringConverter::Utf8);
        whole = format == GridExport::Format::Txt ? writeTextBody(table, out) : writeHtmlBody(table, out);
        out.flush();
    }
    if (!whole) {
        file.cancelWriting();  // a stopped export leaves no file
        return false;
    }
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// The order in which the filters appear in the save dialog.
const GridExport::Format kFormats[] = {GridExport::Format::Xls, GridExport::Format::Txt, GridExport::Format::Html,
                                       GridExport::Format::Xml};

std::optional<GridExport::Format> formatOfSuffix(const QString &suffix)
{
    const QString lower = suffix.toLower();
    // htm is handled here because formatFromName does not know it; xls is accepted here and
    // resolveSave renames it later.
    if (lower == QLatin1String("htm"))
        return GridExport::Format::Html;
    return lower == QLatin1String("xlsx") || lower == QLatin1String("xls") || lower == QLatin1String("txt")
                   || lower == QLatin1String("html") || lower == QLatin1String("xml")
               ? GridExport::formatFromName(lower)
               : std::nullopt;
}

std::optional<GridExport::Format> formatOfFilter(const QString &filter)
{
    // Matches a filter only by the exact text that dialogFilter builds.
    for (GridExport::Format format : kFormats)
        if (GridExport::dialogFilter(format) == filter)
            return format;
    return std::nullopt;
}

GridExport::SaveChoice askFileName(QWidget *parent, const QString &suggested, const QStringList &filters,
                                   const QString &selectedFilter)
{
    QFileDialog dialog(parent, QStringLiteral("Dışa Aktar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(selectedFilter);
    // The suggested path sets both the folder and the file name the dialog starts with.
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    // A name typed without extension takes the one of the filter shown at the time.
    const auto followFilter = [&dialog](const QString &filter) {
        if (const auto format = formatOfFilter(filter))
            dialog.setDefaultSuffix(GridExport::defaultSuffix(*format));
    };
    followFilter(selectedFilter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    // A cancelled dialog returns an empty choice, which exportTable treats as a quiet stop.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

bool exportTable(const ExportTable &table, GridExport::Format requested, const QString &caption, QWidget *parent)
{
    QStringList filters;
    for (GridExport::Format format : kFormats)
        filters << GridExport::dialogFilter(format);
    const QString suggested = ExportFolder::suggestedPath(caption, GridExport::defaultSuffix(requested));
    const GridExport::SaveChoice choice =
        GridExport::fileNameProvider()(parent, suggested, filters, GridExport::dialogFilter(requested));
    if (choice.path.isEmpty())
        return false;
    const auto [format, path] = GridExport::resolveSave(choice, requested);
    QString error;
    bool written;
    {
        // The progress lives only in this scope, so it is gone before any error message; a
        // cancelled export returns false without one.
        Progress progress(parent, QStringLiteral("Dışa aktarılıyor..."));
        written = GridExport::write(ProgressTable(table, progress), format, path, &error);
        if (progress.isCancelled())
            return false;
    }
    if (written) {
        // The path is remembered only after a successful write.
        ExportFolder::remember(path);
        return true;
    }
    Messages::error(QStringLiteral("Dosya kaydedilemedi: %1\n%2").arg(QDir::toNativeSeparators(path), error));
    return false;
}

} // namespace

namespace GridExport {

std::optional<Format> formatFromName(const QString &name)
{
    const QString lower = name.trimmed().toLower();
    // Case and surrounding spaces are ignored; xls and xlsx both select the xlsx writer.
    if (lower == QLatin1String("xls") || lower == QLatin1String("xlsx"))
        return Format::Xls;
    if (lower == QLatin1String("txt"))
        return Format::Txt;
    if (lower == QLatin1String("html"))
        return Format::Html;
    if (lower == QLatin1String("xml"))
        return Format::Xml;
    return std::nullopt;
}

QString dialogFilter(Format format)
{
    switch (format) {
    case Format::Xls:
        return QStringLiteral("Microsoft Excel Belgesi(*.xlsx)");
    case Format::Txt:
        return QStringLiteral("Metin Belgesi(*.txt)");
    case Format::Html:
        return QStringLiteral("Web Sayfası(*.html)");
    case Format::Xml:
        return QStringLiteral("Xml Belgesi(*.xml)");
    }
    return QString();
}

QString defaultSuffix(Format format)
{
    switch (format) {
    case Format::Xls:
        return QStringLiteral("xlsx");
    case Format::Txt:
        return QStringLiteral("txt");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Xml:
        return QStringLiteral("xml");
    }
    return QString();
}

FileNameProvider &fileNameProvider()
{
    // A static returned by reference: assigning to it changes the file choice of every later
    // export until it is set back.
    static FileNameProvider provider = askFileName;
    return provider;
}

std::pair<Format, QString> resolveSave(const SaveChoice &choice, Format requested)
{
    QString path = choice.path;
    const QString suffix = QFileInfo(path).suffix();
    const std::optional<Format> typed = formatOfSuffix(suffix);
    // A known typed suffix wins over the filter, and the filter wins over requested.
    const Format format = typed ? *typed : formatOfFilter(choice.filter).value_or(requested);
    // Examples: "report" under the text filter becomes "report.txt"; "report.v2" has an unknown
    // suffix and becomes "report.v2.txt"; "report.xls" stays Xls and becomes "report.xlsx".
    if (!typed)
        path += QLatin1Char('.') + defaultSuffix(format);
    else if (format == Format::Xls && suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        path = path.left(path.size() - suffix.size()) + defaultSuffix(format);  // the content is xlsx
    return {format, path};
}

bool exportGrid(const QString &format, DataGrid *grid)
{
    const std::optional<Format> parsed = formatFromName(format);
    // An unknown format name or a null grid does nothing and returns false.
    if (!parsed || !grid)
        return false;
    // The grid window's title names the suggested file, and that window is the parent of the
    // dialogs.
    return exportTable(GridTable(*grid), *parsed, grid->window()->windowTitle(), grid->window());
}

bool exportPivot(PivotTable *pivot)
{
    if (!pivot)
        return false;
    // Pivot tables start with the xlsx filter selected; the dialog still lets the user choose
    // another format.
    return exportTable(*pivot->exportTable(), Format::Xls, pivot->window()->windowTitle(), pivot->window());
}

bool writeGrid(const DataGrid &grid, Format format, const QString &path, QString *error)
{
    // Writes without a dialog or a progress.
    return write(GridTable(grid), format, path, error);
}

bool write(const ExportTable &table, Format format, const QString &path, QString *error)
{
    // Xls goes to the workbook writer; the other three formats go through a save file.
    if (format == Format::Xls)
        return writeXlsx(table, path, error);
    return writeTextFile(table, format, path, error);
}

} // namespace GridExport
