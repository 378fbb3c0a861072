#pragma once

#include <QString>

// The Turkish Windows code page the database's text columns are stored in. The
// connection speaks UTF-8 and Firebird converts; a character outside the code page
// (an emoji, an Arabic letter) makes the engine refuse the whole statement.
class Win1254 {
public:
    static bool holds(char32_t codePoint);
    // The first character of `text` the code page cannot hold; empty when all fit.
    static QString firstMissing(const QString &text);
};
