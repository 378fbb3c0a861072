#pragma once

#include <QString>

// Passwords are stored as salted one-way hashes (Argon2id, libsodium's
// "$argon2id$..." string form, which carries its own salt and cost).
namespace Password {
QString hash(const QString &password);
bool isHash(const QString &stored);
// True when `stored` is a hash of `typed`. A stored value not in the hash form
// never matches here.
bool matches(const QString &stored, const QString &typed);
// Rows written before hashing hold the password as typed. Only the login asks
// this, and it replaces such a value by its hash as soon as it matched.
bool matchesStoredClearText(const QString &stored, const QString &typed);
}
