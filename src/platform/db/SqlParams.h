#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A statement text with its ":name" parameters replaced by positional markers.
struct ParsedSql {
    QByteArray text;    // UTF-8, ready to prepare
    QStringList names;  // upper-case parameter name of each marker, in order
};

// String literals, quoted names, comments and "::" are left alone. The body of
// an EXECUTE BLOCK and of DDL for procedures/triggers uses ":x" for its own
// variables, so only the block's parameter list is scanned.
ParsedSql parseNamedParams(const QString &sql);
