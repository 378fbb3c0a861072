#pragma once

#include <QDate>
#include <QString>

// Where the save dialogs of the exports start and what name they offer: the
// folder the user saved to last (the documents folder the first time) and the
// caption of what is exported with the day's date, e.g. "Kasa 05.03.2026".
namespace ExportFolder {

QString lastFolder();
void remember(const QString &savedPath);   // keeps the file's folder for the next dialog

// The caption made safe as a file name: characters no file system takes become "_".
QString safeFileName(const QString &caption);
QString suggestedPath(const QString &caption, const QString &suffix, const QDate &day = QDate::currentDate());

} // namespace ExportFolder
