#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the data layer: a Firebird error carries the server's own
// message text (status vector formatted by the client library).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message, int sqlCode = 0, int gdsCode = 0);
    // A row that is no longer there when it is written or read again: one text
    // for every such case.
    static DbError recordNotFound();

    QString message() const { return m_message; }
    int sqlCode() const { return m_sqlCode; }
    int gdsCode() const { return m_gdsCode; }  // isc_* code of the first status entry

private:
    QString m_message;
    int m_sqlCode;
    int m_gdsCode;
};
