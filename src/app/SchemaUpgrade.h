#pragma once

#include <QString>

class Database;

// Brings the connected database to the program's schema version, as the login and
// "Bilgi Kontrol" do: a database newer than the program is refused untouched; an
// older one is backed up into the data folder's Datayedek first and then migrated
// step by step. Every outcome but "up to date" is told in Turkish and logged.
namespace SchemaUpgrade {

struct Account {
    QString databasePath;  // as configured: the backup service needs it, not the attachment
    QString user;
    QString password;
};

enum class Result { UpToDate, Upgraded, Refused };

Result bringUpToDate(Database &db, const Account &account);

// "Bilgi Kontrol": the same, and the version the database is at when nothing was to do.
void command(Database &db, const Account &account);

} // namespace SchemaUpgrade
