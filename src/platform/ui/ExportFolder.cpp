/*
 * Keeps the last export folder in the "disaaktar" settings store and builds suggested save paths
 * from a caption made file-safe plus the day's date.
 */
#include "platform/ui/ExportFolder.h"

#include "platform/ui/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

const QString kStore = QStringLiteral("disaaktar");
const QString kFolderKey = QStringLiteral("sonKlasor");

} // namespace

namespace ExportFolder {

QString lastFolder()
{
    const QString saved = Settings(kStore).value(kFolderKey).toString();
    // A saved folder that no longer exists is ignored, falling back to Documents, or to home when
    // the platform gives no Documents path.
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return saved;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

void remember(const QString &savedPath)
{
    Settings(kStore).setValue(kFolderKey, QFileInfo(savedPath).absolutePath());
}

QString safeFileName(const QString &caption)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = caption;
    name.replace(unsafe, QStringLiteral("_"));
    // simplified() trims and collapses whitespace, so "Kasa/Banka: Mart" becomes "Kasa_Banka_
    // Mart".
    name = name.simplified();
    // A name of dots alone would be the folder itself or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return QStringLiteral("Liste");
    return name;
}

QString suggestedPath(const QString &caption, const QString &suffix, const QDate &day)
{
    const QString name = safeFileName(caption) + u' ' + day.toString(QStringLiteral("dd.MM.yyyy"));
    return QDir(lastFolder()).filePath(name + u'.' + suffix);
}

} // namespace ExportFolder
