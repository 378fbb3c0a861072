#pragma once

#include "GridColumn.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// A column of exported rows: its caption, how its values are typed in a
// spreadsheet, its number format and its width on screen (pixels).
struct ExportColumn {
    QString caption;
    ColumnKind kind = ColumnKind::Text;
    QString numberFormat;
    int width = 100;
};

// One exported line: a group caption (groupLevel >= 0) or a data row with the
// raw value and the shown text of every column.
struct ExportLine {
    int groupLevel = -1;
    QString groupText;
    QVariantList values;
    QStringList texts;
    bool bold = false;  // totals lines
};

// What the export writers read: the columns and every line, all groups expanded.
// A visitor returning false stops the walk; forEachLine then returns false.
class ExportTable {
public:
    using Visitor = std::function<bool(const ExportLine &)>;
    virtual ~ExportTable() = default;
    virtual QList<ExportColumn> columns() const = 0;
    virtual bool forEachLine(const Visitor &visit) const = 0;
    virtual int lineCountHint() const { return 0; }  // for a progress bar; 0 when unknown
};
