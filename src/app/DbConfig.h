#pragma once

#include <QString>

// The database settings of the program's configuration file
// <program folder>/Ayarlar/db_ayar.ini, section [DB_YOL]:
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

    static QString filePath(const QString &programFolder);
    // A missing file or key leaves the defaults; it is no error.
    static DbConfig read(const QString &programFolder);
    static DbConfig readFile(const QString &iniPath);
    // The configuration next to the running executable.
    static DbConfig readForApplication();
};
