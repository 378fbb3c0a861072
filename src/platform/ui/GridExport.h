#pragma once

#include <QString>
#include <functional>
#include <optional>

class DataGrid;
class ExportTable;
class PivotTable;
class QWidget;

// Export of a grid's rows to a file the user names: "xls" (an .xlsx workbook),
// "txt" ("|" between columns), "html" and "xml". Every row that passes the
// filter is written in the order shown, groups expanded, visible columns only.
namespace GridExport {

enum class Format { Xls, Txt, Html, Xml };

std::optional<Format> formatFromName(const QString &name);  // "xls", "txt", "html", "xml"
QString dialogFilter(Format format);                          // "Metin Belgesi(*.txt)"
QString defaultSuffix(Format format);                         // "xlsx", "txt", ...

// Asks for the file name to save to; an empty result means cancelled.
// Tests replace it; the default shows the save dialog.
using FileNameProvider = std::function<QString(QWidget *parent, const QString &filter, const QString &suffix)>;
FileNameProvider &fileNameProvider();

// Asks for a file and writes it. False when cancelled (nothing written) or when
// writing failed (the user was told why).
bool exportGrid(const QString &format, DataGrid *grid);
bool exportPivot(PivotTable *pivot);  // always "xls"

// The writers, without a dialog; false with *error set when the file could not be
// written, and false with *error empty when the table's walk was stopped (nothing
// is left on disk then).
bool writeGrid(const DataGrid &grid, Format format, const QString &path, QString *error = nullptr);
bool write(const ExportTable &table, Format format, const QString &path, QString *error = nullptr);

} // namespace GridExport
