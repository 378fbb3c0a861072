#pragma once

#include "platform/report/PreparedReport.h"

#include <QString>

// A prepared report saved from the preview and opened again later, exactly as
// it was laid out (extension ".krp"). The layout of the file is described in
// docs/reports.md; it carries a version, and a checksum over its contents so
// that a damaged or foreign file is refused with a reason instead of shown wrong.
namespace ReportPreviewFile {

constexpr quint32 kVersion = 1;

QString extension();     // "krp"
QString fileFilter();    // for the dialogs, in Turkish

bool save(const PreparedReport &report, const QString &path, QString *error = nullptr);
// Leaves *report untouched and says why in *error when the file cannot be used.
bool load(const QString &path, PreparedReport *report, QString *error = nullptr);

} // namespace ReportPreviewFile
