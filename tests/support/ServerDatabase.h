#pragma once

#include <QString>

// A private copy of the template database on the test run's Firebird server, which
// scripts/test starts and announces in KURS_TEST_SERVER (127.0.0.1/port),
// KURS_TEST_SERVER_PASSWORD and KURS_TEST_SERVER_DIR (a folder the server reads
// and writes). The copy is removed with the object.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase &) = delete;
    ServerDatabase &operator=(const ServerDatabase &) = delete;

    QString path() const { return m_connection; }  // "127.0.0.1/port:/folder/file.fdb"
    QString file() const { return m_file; }        // the file on the server's side

    static bool isAvailable();
    static QString user() { return QStringLiteral("SYSDBA"); }
    static QString password();

private:
    QString m_file;
    QString m_connection;
};

// A test that needs the server skips, saying so, when run by hand without one.
#define KURS_REQUIRE_SERVER()                                                                              \
    do {                                                                                                   \
        if (!ServerDatabase::isAvailable())                                                                \
            QSKIP("no Firebird server for this run: scripts/test starts one (KURS_TEST_SERVER is not set)"); \
    } while (false)
