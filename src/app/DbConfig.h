#pragma once

#include <QString>

// The database settings of the program's configuration file Ayarlar/db_ayar.ini,
// section [DB_YOL], looked up beside the program, then in the user's settings folder
// (~/.config/kurs), then in /etc/kurs (one file for every user of a PC):
//   Veri Tabanı Yol = path or "host:/path", handed to the client unchanged
//   Kullanıcı       = database user name   (default SYSDBA)
//   Şifre           = database password    (default empty; the embedded engine needs none)
// Values are taken verbatim: paths may hold backslashes, commas and semicolons,
// which a generic settings parser would treat as escapes, lists or comments.
struct DbConfig {
    QString databasePath;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString file;              // the configuration file it was read from
    bool fileReadable = false;  // the file exists and could be read

    // Why no database can be opened with these settings, in Turkish and naming the
    // file to edit; empty when a database path is set.
    QString problem() const;

    static QString filePath(const QString &folder);
    // The first of the folders whose Ayarlar/db_ayar.ini exists; the user's
    // settings folder's file when none does (where a new one belongs).
    static QString locate(const QString &programFolder, const QString &userFolder, const QString &systemFolder);
    static QString locate(const QString &programFolder);  // the standard folders
    // The file the running program reads.
    static QString applicationFile();
    // A new file pointing at databasePath, readable by its owner only (it may come
    // to hold a server password).
    static bool writeDefault(const QString &iniPath, const QString &databasePath);
    // A missing file or key leaves the defaults; it is no error.
    static DbConfig read(const QString &programFolder);
    static DbConfig readFile(const QString &iniPath);
    // The configuration of the running program (applicationFile()).
    static DbConfig readForApplication();
};
