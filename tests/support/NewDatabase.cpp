/*
 * Locates the project checkout and builds a new database by running scripts/newdb under bash,
 * which is how a missing template is made.
 */
#include "NewDatabase.h"

#include <QProcess>
#include <stdexcept>

QString projectSourceDir()
{
    const QByteArray fromEnv = qgetenv("KURS_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(KURS_SOURCE_DIR_DEFAULT) : QString::fromLocal8Bit(fromEnv);
}

void runNewdb(const QString &path)
{
    QProcess newdb;
    newdb.setProcessChannelMode(QProcess::ForwardedChannels);
    newdb.start(QStringLiteral("bash"), {projectSourceDir() + QStringLiteral("/scripts/newdb"), path});
    // A timeout after five minutes or a nonzero exit code throws.
    if (!newdb.waitForFinished(300000) || newdb.exitCode() != 0)
        throw std::runtime_error("scripts/newdb failed to make " + path.toStdString());
}
