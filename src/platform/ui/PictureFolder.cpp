/*
 * Places a picture file in a folder under a name that is either unused or whose file already holds
 * the same bytes. sameContent does the byte comparison.
 */
#include "platform/ui/PictureFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool sameContent(const QString &a, const QString &b)
{
    QFile fa(a);
    QFile fb(b);
    // Different sizes fail at once; otherwise the files are compared in 64 KiB chunks.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    while (!fa.atEnd()) {
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    }
    return true;
}

} // namespace

namespace PictureFolder {

QString adopt(const QString &folder, const QString &path)
{
    const QFileInfo source(path);
    QDir dir(folder);
    if (folder.isEmpty() || !source.isFile() || !dir.mkpath(QStringLiteral(".")))
        return {};
    // Canonical paths detect a source that already lies in the folder, even when it was reached
    // through another path.
    if (QFileInfo(dir.filePath(source.fileName())).canonicalFilePath() == source.canonicalFilePath())
        return source.fileName();
    const QString base = source.completeBaseName();
    const QString suffix = source.suffix().isEmpty() ? QString() : QLatin1Char('.') + source.suffix();
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? source.fileName() : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target)) {
            if (sameContent(target, path))
                return name;
            continue;
        }
        // QFile::copy never overwrites: a file that appeared meanwhile makes it fail.
        if (QFile::copy(path, target))
            return name;
        // If the copy failed and the target is still absent, adopt gives up. If the target now
        // exists, the loop tries the next name.
        if (!QFileInfo::exists(target))
            return {};
    }
    return {};
}

} // namespace PictureFolder
