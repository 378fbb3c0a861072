#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// Writes a small .xls workbook (BIFF8 in a compound file) with one sheet, for
// the import tests: a QString cell is text, a QDate a date cell, a number a
// number cell, a null QVariant no cell. With `password` the workbook carries the
// record that says it is protected by a password.
bool writeMinimalXls(const QString &path, const QList<QVariantList> &rows, bool password = false);
