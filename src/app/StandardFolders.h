#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files. Found from the user's folders (XDG_CONFIG_HOME,
// XDG_DATA_HOME, XDG_STATE_HOME and their defaults) and the program's own location,
// never from the folder it was started in: started from the desktop menu, that is
// the home folder.
//   settings   ~/.config/kurs/               screen settings, Ayarlar/db_ayar.ini
//   data       ~/.local/share/kurs/          embedded database, taslak/, pictures, Datayedek/
//   state      ~/.local/state/kurs/          kurs.log
// KURS_DATA_DIR moves the data folder (developers keep a database per checkout).
namespace StandardFolders {

QString config();
QString data();
QString state();
QString templates();  // data/taslak
QString logFile();    // state/kurs.log

// A folder the user typed ("Rapor Yolu", "Resim Yolu"): an absolute one as it is,
// a relative one inside the data folder; backslashes of other systems are read
// as separators. Empty stays empty.
QString inData(const QString &folder);

// The default templates shipped with the program: <prefix>/share/kurs/templates beside
// <prefix>/bin (the path between them comes from the build's install layout). The
// build folder mirrors that layout.
QString installedTemplates(const QString &programFolder);

// Earlier versions kept the screen settings in a folder named after the task bar
// title (spaces and a Turkish letter). Its files move into `to` once; a file that
// already exists there is kept and the old one left behind.
void moveOldSettings(const QString &oldFolder, const QString &to);
QString oldSettingsFolder();

// Copies the templates `to` lacks from `from`: a template the user changed in the
// designer is never overwritten. Returns the number copied.
int copyMissingTemplates(const QString &from, const QString &to);

// At start-up, before any window: moves the old settings, points the screen
// settings at config(), makes sure a configuration file exists (db_ayar.ini) and
// the default templates are in place.
void prepare(const QString &programFolder);

} // namespace StandardFolders
