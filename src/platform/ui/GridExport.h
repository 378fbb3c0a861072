#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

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

// What the save dialog answered: the path typed (empty when cancelled) and
// the filter chosen in it.
struct SaveChoice {
    QString path;
    QString filter;
};

// Asks where to save: starts at `suggested`, offers every format the kit writes
// with `selectedFilter` chosen. Tests replace it; the default shows the save dialog.
using FileNameProvider = std::function<SaveChoice(QWidget *parent, const QString &suggested,
                                                  const QStringList &filters, const QString &selectedFilter)>;
FileNameProvider &fileNameProvider();

// The format a save writes: the one its typed extension names, else the chosen
// filter's, else `requested`; and the path with that format's extension when it had none.
std::pair<Format, QString> resolveSave(const SaveChoice &choice, Format requested);

// Asks for a file and writes it; the dialog suggests the window's caption with
// the day's date, in the folder saved to last. False when cancelled (nothing
// written) or when writing failed (the user was told why).
bool exportGrid(const QString &format, DataGrid *grid);
bool exportPivot(PivotTable *pivot);  // offers "xls" first

// The writers, without a dialog; false with *error set when the file could not be
// written, and false with *error empty when the table's walk was stopped (nothing
// is left on disk then).
bool writeGrid(const DataGrid &grid, Format format, const QString &path, QString *error = nullptr);
bool write(const ExportTable &table, Format format, const QString &path, QString *error = nullptr);

} // namespace GridExport
