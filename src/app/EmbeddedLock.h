#pragma once

#include <QString>

// The embedded engine keeps its lock files in /tmp/firebird, which a Firebird
// server on the same PC makes for its own user with mode 0770; the embedded engine
// of anybody else then fails with "operating system directive access failed". A
// user other than root therefore gets a lock folder of their own,
// /tmp/firebird-<uid>, before the engine starts. A FIREBIRD_LOCK already set is
// kept. Returns a Turkish reason when the folder cannot be used, else empty.
QString useOwnEmbeddedLockFolder();
