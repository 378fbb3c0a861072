#pragma once

#include <QString>
#include <functional>

// A database backup through the Firebird services API (the equivalent of gbak -b -v).
// The server part of a "host:/path" connection string selects the service manager;
// a plain path backs up through the embedded engine.
class BackupService {
public:
    struct Options {
        QString databasePath;   // as in the configuration file
        QString backupFile;     // written by the server: a path on the server's machine
        QString user;
        QString password;
    };
    using LineHandler = std::function<void(const QString &line)>;

    // Runs the backup; each verbose line goes to onLine. Throws DbError (a full disk, a
    // folder that cannot be written, ...); the server removes a file it left half-written.
    static void backup(const Options &options, const LineHandler &onLine);

    // Splits "host:/path", "host/port:path" into service host and database file.
    static void splitConnectionString(const QString &path, QString *host, QString *file);
};
