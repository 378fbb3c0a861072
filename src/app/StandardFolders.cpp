/*
 * Resolves the program's configuration, data and state folders from the XDG variables, the home
 * folder and KURS_DATA_DIR. The template and log paths are derived from those folders. prepare()
 * runs the start-up order: old settings move into the config folder first, the screen settings are
 * pointed there, and a default database configuration is written if none exists. Missing templates
 * are then copied from the installation. Moving and copying here never replace a file that already
 * exists at the target.
 */
#include "app/StandardFolders.h"

#include "app/DbConfig.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString programName = QStringLiteral("kurs");

// $VARIABLE, else the home folder's default, as the XDG base directories say.
QString xdgFolder(const char *variable, const QString &homeDefault)
{
    const QString set = qEnvironmentVariable(variable);
    // A relative or empty value is ignored. Example: XDG_DATA_HOME=data with programName kurs
    // gives ~/.local/share/kurs.
    const QString base = QDir::isAbsolutePath(set) ? set : QDir::home().filePath(homeDefault);
    return QDir(base).filePath(programName);
}

} // namespace

namespace StandardFolders {

QString config()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString data()
{
    const QString moved = qEnvironmentVariable("KURS_DATA_DIR");
    // KURS_DATA_DIR takes precedence and is used as given, relative or not, only cleaned; the
    // program name is not appended to it.
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

QString state()
{
    // Qt 6.4 has no state location of its own.
    return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

QString templates()
{
    return QDir(data()).filePath(QStringLiteral("taslak"));
}

QString logFile()
{
    return QDir(state()).filePath(QStringLiteral("kurs.log"));
}

QString inData(const QString &folder)
{
    // Example: "Resim\ogrenci" becomes <data>/Resim/ogrenci, while "/srv/resim" stays as it is.
    QString path = folder.trimmed();
    if (path.isEmpty())
        return path;
    path.replace(u'\\', u'/');
    return QDir::isAbsolutePath(path) ? path : QDir(data()).filePath(path);
}

QString installedTemplates(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(KURS_TEMPLATES_FROM_BIN)));
}

QString oldSettingsFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Zerkon Kurs Progamı"));
}

void moveOldSettings(const QString &oldFolder, const QString &to)
{
    QDir old(oldFolder);
    if (!old.exists())
        return;
    // When the target does not exist yet, its parent is created and the whole folder is renamed in
    // one step. If that rename fails, the per-entry merge below runs instead.
    if (!QFileInfo::exists(to) && QDir().mkpath(QFileInfo(to).path()) && QDir().rename(oldFolder, to))
        return;
    QDir().mkpath(to);
    for (const QFileInfo &entry : old.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (!QFileInfo::exists(target))
            QDir().rename(entry.filePath(), target);
    }
    old.rmdir(oldFolder);  // only when nothing was left behind
}

int copyMissingTemplates(const QString &from, const QString &to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return 0;
    int copied = 0;
    // Only *.fr3 files directly in the folder are considered; subfolders are not copied.
    for (const QFileInfo &file : source.entryInfoList({QStringLiteral("*.fr3")}, QDir::Files)) {
        const QString target = QDir(to).filePath(file.fileName());
        // A failed copy is skipped without being counted.
        if (QFileInfo::exists(target) || !QFile::copy(file.filePath(), target))
            continue;
        // Installed files are read-only; the user's copy is theirs to change.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ++copied;
    }
    return copied;
}

void prepare(const QString &programFolder)
{
    // Runs before Settings::setDefaultFolder so settings read afterwards already include the moved
    // files.
    moveOldSettings(oldSettingsFolder(), config());
    Settings::setDefaultFolder(config());
    const QString configFile = DbConfig::locate(programFolder);
    // The default configuration points at KURS.FDB inside the data folder.
    if (!QFileInfo::exists(configFile))
        DbConfig::writeDefault(configFile, QDir(data()).filePath(QStringLiteral("KURS.FDB")));
    copyMissingTemplates(installedTemplates(programFolder), templates());
}

} // namespace StandardFolders
