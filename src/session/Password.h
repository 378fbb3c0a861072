#pragma once

#include <QString>

// Passwords are stored as salted one-way hashes (Argon2id, libsodium's
// "$argon2id$..." string form, which carries its own salt and cost).
namespace Password {
QString hash(const QString &password);
bool isHash(const QString &stored);
// A stored value not in the hash form is compared as plain text, so rows made
// before hashing still log in (the users screen stores the hash on next save).
bool matches(const QString &stored, const QString &typed);
}
