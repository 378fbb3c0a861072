#pragma once

#include "student_import/ImportFields.h"

class SheetReader;
class Transaction;

// Reads the rows of a sheet as they will be imported and marks each row's
// problems: a missing name or an impossible date or service value blocks the
// row; a TC number that is not 11 digits and a name already registered (in the
// database or higher up in the sheet) are warnings, and a row whose name is
// already registered starts unchosen. Rows run from the start row to the first
// row whose mapped cells are all empty.
class ImportPreview {
public:
    static QVector<ImportRow> read(const SheetReader &sheet, const ImportMapping &mapping, Transaction *tr);
    // "31.12.2015", "31/12/2015", "2015-12-31"; invalid when impossible or unreadable.
    static QDate parseDate(const QString &text);
};
