#pragma once

#include <QString>

// The project's checkout: KURS_SOURCE_DIR when set, else the folder the build
// was configured from.
QString projectSourceDir();

// Makes an empty database at path from db/ with scripts/newdb; throws
// std::runtime_error when the script fails.
void runNewdb(const QString &path);
