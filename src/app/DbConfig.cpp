#include "app/DbConfig.h"

#include "app/IniFile.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString section = QStringLiteral("DB_YOL");
}

QString DbConfig::filePath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Ayarlar/db_ayar.ini"));
}

DbConfig DbConfig::read(const QString &programFolder)
{
    return readFile(filePath(programFolder));
}

DbConfig DbConfig::readFile(const QString &iniPath)
{
    const IniFile ini(iniPath);
    DbConfig config;
    config.databasePath = ini.value(section, QStringLiteral("Veri Tabanı Yol"));
    config.user = ini.value(section, QStringLiteral("Kullanıcı"), config.user);
    config.password = ini.value(section, QStringLiteral("Şifre"));
    return config;
}

DbConfig DbConfig::readForApplication()
{
    return read(QCoreApplication::applicationDirPath());
}
