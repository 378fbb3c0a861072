#pragma once

#include <QString>

class Database;

// (Re)connects the program's connection: an open attachment is closed first, so a
// repeated login starts from a fresh one. A database error (missing, truncated or
// damaged file, unreachable server, refused password) is shown in a plain box in
// Turkish, with the client's own text behind "details", and reported as false.
bool connectDatabase(Database &db, const QString &path, const QString &user, const QString &password);
