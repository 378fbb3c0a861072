/*
 * Checks whether the configuration file lets group or other users read or write it and, once the
 * user agrees, narrows it to owner read and write. isExposed is the test, and check calls it
 * first, asks through Messages::confirm, then calls QFile::setPermissions and warns when that
 * fails.
 */
#include "app/ConfigPrivacy.h"

#include "platform/ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Only group and other read/write bits count; execute bits are ignored, so a file with mode 0711
// is not exposed.
constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther;
}

bool ConfigPrivacy::isExposed(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && (file.permissions() & others);
}

void ConfigPrivacy::check(const QString &path)
{
    if (!isExposed(path))
        return;
    const QString shown = QDir::toNativeSeparators(path);
    if (!Messages::confirm(QStringLiteral("Ayar dosyası bu bilgisayardaki diğer kullanıcılar tarafından da "
                                          "okunabiliyor:\n%1\n\nİçindeki veritabanı şifresini herkes görebilir. "
                                          "Dosya yalnızca sizin okuyabileceğiniz şekilde düzeltilsin mi?")
                               .arg(shown)))
        return;
    // This sets exactly owner read and write and clears every other bit, e.g. 0664 becomes 0600;
    // the change fails for a user who does not own the file, hence the hint.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        Messages::warning(QStringLiteral("Ayar dosyasının izinleri değiştirilemedi:\n%1\n\n"
                                         "Dosyanın sahibi olan kullanıcıyla deneyin.")
                              .arg(shown));
}
