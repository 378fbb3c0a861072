/*
 * Keeps one log path behind a mutex and appends each event to it as a single timestamped UTF-8
 * line, moving the file to a ".1" copy once it grows past largestFile.
 */
#include "platform/ui/EventLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace {

constexpr qint64 largestFile = 1024 * 1024;

QMutex g_mutex;
QString g_file;

} // namespace

namespace EventLog {

void setFile(const QString &path)
{
    const QMutexLocker lock(&g_mutex);
    g_file = path;
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).path());
}

QString file()
{
    const QMutexLocker lock(&g_mutex);
    return g_file;
}

void write(const QString &kind, const QString &text)
{
    const QMutexLocker lock(&g_mutex);
    if (g_file.isEmpty())
        return;
    // The size is checked before writing, so a file can end slightly over the limit; the old ".1"
    // is removed first because QFile::rename does not overwrite an existing file.
    if (QFileInfo(g_file).size() > largestFile) {
        QFile::remove(g_file + QStringLiteral(".1"));
        QFile::rename(g_file, g_file + QStringLiteral(".1"));
    }
    QFile out(g_file);
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    QString line = text;
    line.replace(u'\n', QStringLiteral(" | "));
    out.write(QStringLiteral("%1 %2: %3\n")
                  .arg(QDateTime::currentDateTime().toString(Qt::ISODate), kind, line)
                  .toUtf8());
}

} // namespace EventLog
