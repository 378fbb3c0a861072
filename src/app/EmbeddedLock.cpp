/*
 * Gives each non-root user a private lock folder for the embedded engine.
 */
#include "app/EmbeddedLock.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString useOwnEmbeddedLockFolder()
{
    const uid_t user = getuid();
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK") || user == 0)
        return QString();
    const QString folder = QStringLiteral("/tmp/firebird-%1").arg(user);
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    // mkdir's result is ignored because the folder may already exist; lstat then requires a real
    // directory owned by this user, not a link.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != user)
        return QStringLiteral("%1 başka bir kullanıcıya ait; veritabanı kilit klasörü olarak kullanılamaz.").arg(folder);
    qputenv("FIREBIRD_LOCK", path);
    return QString();
}
