#pragma once

#include <QString>

// The configuration file holds the database password in clear: only its owner
// may read it. A file that others can read or write is reported, and made
// private when the user agrees.
namespace ConfigPrivacy {

// True when a user other than the owner may read or write the file.
bool isExposed(const QString &path);

// Asks when the file is exposed; "Evet" leaves it readable and writable by its
// owner only. A missing file is no concern here.
void check(const QString &path);

} // namespace ConfigPrivacy
