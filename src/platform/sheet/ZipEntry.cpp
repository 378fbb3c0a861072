/*
 * Reads one member of a zip archive through QuaZip; an empty array means the archive, member or
 * read failed.
 */
#include "platform/sheet/ZipEntry.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

QByteArray readZipEntry(const QString &archivePath, const QString &entry)
{
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(entry))
        return {};
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
