#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Where the backup on exit writes: <data folder>/Datayedek/<year>/<month>/,
// the month's Turkish name folded to plain letters, and a file named after the
// moment it was started.
namespace BackupPaths {

// Replaces Ş, İ, ı, Ğ, Ü, Ç in either case: "Ağustos" -> "AGustos", every i -> "i".
QString foldTurkish(const QString &text);
QString monthFolder(int month);  // 1 -> "Ocak", 2 -> "Subat", ...
QString folder(const QString &dataFolder, const QDate &day);
QString fileName(const QDateTime &moment);  // "HHmmss.dd.MM.yyyy_y_.fbk"

// Creates the folder level by level; false when one could not be made.
bool makeFolder(const QString &dataFolder, const QDate &day);

} // namespace BackupPaths
