#include "app/IconTheme.h"

#include <QIcon>
#include <QStandardPaths>

void useIconTheme()
{
    // Without a desktop theme plugin (offscreen, bare window managers) Qt looks
    // in its resources only; the installed themes live in the shared data folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory))
        if (!paths.contains(folder))
            paths << folder;
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(QStringLiteral("oxygen"));
}
