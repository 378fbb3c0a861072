#pragma once

#include <QString>

class Database;

// (Re)connects the program's connection: an open attachment is closed first, so a
// repeated login starts from a fresh one. A database error is shown in a plain
// box with the client's own message and reported as false.
bool connectDatabase(Database &db, const QString &path, const QString &user, const QString &password);
