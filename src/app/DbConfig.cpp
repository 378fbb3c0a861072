/*
 * Finds, reads and creates the database settings file. locate tries the program, user and system
 * folders in that order, readFile parses the chosen file with IniFile into a DbConfig that keeps
 * defaults for missing keys, and problem turns an empty path into a message naming that file.
 * writeDefault makes a new owner-only file.
 */
#include "app/DbConfig.h"

#include "app/IniFile.h"
#include "app/StandardFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString section = QStringLiteral("DB_YOL");
}

QString DbConfig::filePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Ayarlar/db_ayar.ini"));
}

QString DbConfig::locate(const QString &programFolder, const QString &userFolder, const QString &systemFolder)
{
    // When both the program folder and the user folder hold a file, the program folder's copy
    // wins.
    for (const QString &folder : {programFolder, userFolder, systemFolder}) {
        if (QFileInfo::exists(filePath(folder)))
            return filePath(folder);
    }
    // Falling back to the user folder's path gives a place to create the file, so the result is
    // never empty.
    return filePath(userFolder);
}

QString DbConfig::locate(const QString &programFolder)
{
    return locate(programFolder, StandardFolders::config(), QStringLiteral("/etc/kurs"));
}

QString DbConfig::applicationFile()
{
    return locate(QCoreApplication::applicationDirPath());
}

bool DbConfig::writeDefault(const QString &iniPath, const QString &databasePath)
{
    if (!QDir().mkpath(QFileInfo(iniPath).path()))
        return false;
    QFile file(iniPath);
    // NewOnly fails when the file already exists, so an existing configuration is never
    // overwritten.
    if (!file.open(QIODevice::NewOnly | QIODevice::WriteOnly))
        return false;
    // Permissions are narrowed before any content is written.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString text = QStringLiteral("[%1]\nVeri Tabanı Yol=%2\n").arg(section, databasePath);
    return file.write(text.toUtf8()) > 0;
}

DbConfig DbConfig::read(const QString &programFolder)
{
    return readFile(filePath(programFolder));
}

DbConfig DbConfig::readFile(const QString &iniPath)
{
    const IniFile ini(iniPath);
    DbConfig config;
    config.file = iniPath;
    config.fileReadable = ini.exists();
    config.databasePath = ini.value(section, QStringLiteral("Veri Tabanı Yol"));
    // The user falls back to the field's initializer, SYSDBA; path and password fall back to
    // empty.
    config.user = ini.value(section, QStringLiteral("Kullanıcı"), config.user);
    config.password = ini.value(section, QStringLiteral("Şifre"));
    return config;
}

QString DbConfig::problem() const
{
    // A path of only whitespace counts as unset.
    if (!databasePath.trimmed().isEmpty())
        return QString();
    const QString where = QDir::toNativeSeparators(file);
    const QString fill = QStringLiteral("[DB_YOL] bölümüne “Veri Tabanı Yol=” satırıyla veritabanı dosyasının yolunu "
                                        "(sunucudaysa sunucu:yol) yazın ve programı yeniden başlatın.");
    // The cases are tried in order: no file, a file that could not be read, then a file read with
    // an empty path key.
    if (!QFileInfo::exists(file))
        return QStringLiteral("Veritabanı ayar dosyası bulunamadı: “%1”.\nBu dosyayı oluşturun; %2").arg(where, fill);
    if (!fileReadable)
        return QStringLiteral("Veritabanı ayar dosyası okunamadı: “%1”.\nDosyanın okuma iznini kontrol edin.").arg(where);
    return QStringLiteral("Veritabanı yolu ayarlanmamış: “%1” dosyasında “Veri Tabanı Yol” boş.\n%2").arg(where, fill);
}

DbConfig DbConfig::readForApplication()
{
    return readFile(applicationFile());
}
