#pragma once

#include "platform/db/DbError.h"

// Turkish wording of the engine's errors: the codes of a status vector say what went
// wrong, its arguments which file, column or value; the message says it the way a
// secretary understands, names the field by its caption when one is known, and tells
// what to do.
class DbErrorText {
public:
    struct Description {
        DbError::Kind kind = DbError::Kind::Other;
        QString message;
        QStringList columns;  // columns the engine named, upper-case
    };

    static Description describe(const DbError::EngineStatus &status, const QString &caption);

    // Texts the data layer's own checks share with the engine's errors.
    static QString tooLong(const QString &caption, int maxCharacters);
    static QString codePage(const QString &caption, const QString &character);
    static QString badDate(const QString &caption, const QString &text);
    static QString badTime(const QString &caption, const QString &text);
    static QString notANumber(const QString &caption, const QString &text);
    static QString lockConflict();
    static QString rowChanged(const QStringList &captions);  // the fields the other user changed
    static QString rowDeleted();
};
