#pragma once

#include <QByteArray>
#include <QString>

// One member of a zip archive (an .xlsx is a zip of XML parts); empty when the
// archive or the member cannot be read.
QByteArray readZipEntry(const QString &archivePath, const QString &entry);
