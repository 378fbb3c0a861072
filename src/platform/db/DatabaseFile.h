#pragma once

#include <QString>

// What can be told about a local database file before the engine opens it. The
// engine attaches to a truncated file without a word and fails only when a query
// reaches a missing page, which may be long after the login; the file's own page
// inventory says how many pages it must have, so a short file is refused at once.
class DatabaseFile {
public:
    // Throws DbError (DatabaseDamaged) when `path` names a local file that is not a
    // Firebird database or is shorter than the pages in use. Server paths, aliases and
    // missing or unreadable files are left to the engine, which reports them itself.
    static void verify(const QString &path);
};
