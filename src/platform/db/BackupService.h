#pragma once

#include <QString>
#include <functional>

// Backup and restore through the Firebird services API. The backup file is on
// this computer whether the database is embedded or on a server: the server
// streams the backup to the client and the restore streams it back, so a server
// never needs a path of the client's. The server part of a "host:/path"
// connection string selects the service manager; a plain path goes through the
// embedded engine.
class BackupService {
public:
    struct Options {
        QString databasePath;   // as in the configuration file
        QString backupFile;     // on this computer
        QString user;
        QString password;
    };
    // Bytes written to or read from the backup file so far.
    using ProgressHandler = std::function<void(qint64 bytes)>;

    // Writes the backup, readable by its owner only. It is written under a
    // temporary name and takes its own name when the server reports the end, so
    // a failed backup leaves no file that looks like one. Throws DbError.
    static void backup(const Options &options, const ProgressHandler &onProgress);

    // Restores backupFile into a new database at databasePath; refuses one that
    // exists. Throws DbError.
    static void restore(const Options &options, const ProgressHandler &onProgress);

    // Splits "host:/path", "host/port:path" into service host and database file.
    static void splitConnectionString(const QString &path, QString *host, QString *file);
};
