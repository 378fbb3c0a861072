/*
 * Wraps one INI file per Settings object in the folder chosen by folder(), with the store name
 * turned into a file name by fileNameFor(). The folder is taken, in order, from setFolder(), then
 * the KURS_SETTINGS_DIR environment variable, then setDefaultFolder(), then Qt's per-application
 * config location. The folder is read when each object is built, so a change affects only objects
 * created afterwards. Window geometry is kept under "<objectName>/geometry".
 */
#include "platform/ui/Settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

namespace {

QString g_folder;
QString g_defaultFolder;

QString geometryKey(const QWidget *window)
{
    // All windows without an object name share the key "Form/geometry".
    return (window->objectName().isEmpty() ? QStringLiteral("Form") : window->objectName())
        + QStringLiteral("/geometry");
}

}  // namespace

Settings::Settings(const QString &storeName)
{
    const QString dir = folder();
    // The folder is created first, so QSettings can write the file there.
    QDir().mkpath(dir);
    m_settings = std::make_unique<QSettings>(QDir(dir).filePath(fileNameFor(storeName)), QSettings::IniFormat);
}

Settings::~Settings() = default;

QVariant Settings::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

void Settings::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void Settings::remove(const QString &key)
{
    m_settings->remove(key);
}

void Settings::sync()
{
    m_settings->sync();
}

QString Settings::fileName() const
{
    return m_settings->fileName();
}

QSettings &Settings::qsettings()
{
    return *m_settings;
}

void Settings::saveGeometry(const QWidget *window)
{
    setValue(geometryKey(window), window->saveGeometry());
}

bool Settings::restoreGeometry(QWidget *window) const
{
    const QByteArray geometry = value(geometryKey(window)).toByteArray();
    // False both when nothing is stored and when Qt rejects the stored bytes.
    return !geometry.isEmpty() && window->restoreGeometry(geometry);
}

QString Settings::folder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    const QString fromEnv = qEnvironmentVariable("KURS_SETTINGS_DIR");
    if (!fromEnv.isEmpty())
        return fromEnv;
    if (!g_defaultFolder.isEmpty())
        return g_defaultFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void Settings::setFolder(const QString &folder)
{
    g_folder = folder;
}

void Settings::setDefaultFolder(const QString &folder)
{
    g_defaultFolder = folder;
}

QString Settings::fileNameFor(const QString &storeName)
{
    // " My Store.INI " trims to "My Store.INI", loses ".INI", and the space becomes "_", giving
    // "My_Store.ini".
    QString name = storeName.trimmed();
    if (name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        name.chop(4);
    QString safe;
    for (const QChar c : name) {
        // Only ASCII letters, digits, "_" and "-" survive; any other character, such as "ö",
        // becomes "_".
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
        safe += plain ? c : QLatin1Char('_');
    }
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    return safe + QStringLiteral(".ini");
}
