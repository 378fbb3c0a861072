#pragma once

#include <QString>

class Database;

// The record of login attempts (GIRISKAYITLARI) and the wait it imposes after
// failed ones. Both live in the database, so every PC that shares it keeps the
// same wait for a user name. Each call runs and commits in its own transaction.
class LoginLog {
public:
    explicit LoginLog(Database &db) : m_db(db) {}

    // Creates the table, its generator, trigger and index on a database made
    // before they existed.
    void ensureTable();

    // Seconds an attempt for `userName` must still wait; 0 when it may go.
    // Counts the failures since the name's last success, within a day.
    int secondsToWait(const QString &userName);

    // One attempt for `userName` from this computer; the time is the server's.
    void record(const QString &userName, bool succeeded);

    // The wait after `failures` failed attempts in a row: none for the first
    // two, then 2 s doubling up to five minutes.
    static int delayAfter(int failures);
    static QString computerName();

private:
    Database &m_db;
};
