#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// Every failure of the data layer. userMessage() is what a secretary reads: Turkish,
// saying what went wrong, naming the field by its caption where it is known, and what
// to do; detail() keeps the engine's own text for whoever supports the program.
class DbError : public std::runtime_error {
public:
    // What went wrong, as far as the program acts on it.
    enum class Kind {
        Refused,           // a check of the program's own (message as given)
        Other,             // an engine error without a closer meaning
        TooLong,           // text longer than its column
        CodePage,          // a character the database's code page cannot store
        BadValue,          // a value that does not read as the column's type (an impossible date)
        OutOfRange,        // a number or date beyond what the column holds
        Duplicate,         // a unique or primary key already taken
        MissingReference,  // a foreign key to a row that does not exist
        InUse,             // a row other rows still refer to
        Required,          // an empty value where one is required
        RuleViolated,      // a check constraint
        LockConflict,      // another user is changing the same row right now
        RowChanged,        // another user changed the row since it was read
        RowDeleted,        // another user deleted the row since it was read
        ConnectionFailed,  // the server cannot be reached
        LoginRefused,      // database user or password refused
        NoPermission,      // the database user or the file system refuses access
        DatabaseMissing,   // no database file at the path
        DatabaseDamaged,   // not a database, truncated or corrupt
        DiskFull,
        ReadOnly,          // a folder or disk that cannot be written
        ConnectionLost,    // shut down or broken while working
    };

    // One error code of the engine's status vector with its arguments.
    struct StatusEntry {
        long code = 0;              // isc_*; 0 for a text the engine formatted itself
        QStringList texts;
        std::vector<long> numbers;
        int osError = 0;            // errno passed along with it
    };
    using EngineStatus = std::vector<StatusEntry>;

    // A refusal of the program's own: the text is already Turkish.
    explicit DbError(const QString &message, int sqlCode = 0, int gdsCode = 0);
    DbError(Kind kind, const QString &message);
    // An engine error: the Turkish message is made from the codes.
    static DbError fromEngine(const QString &engineText, int sqlCode, const EngineStatus &status);

    Kind kind() const { return m_kind; }
    QString userMessage() const { return m_userMessage; }
    QString detail() const { return m_detail; }  // the engine's text; empty for the program's own
    // The whole story on one page (logs, command-line tools): message, then detail.
    QString message() const;

    int sqlCode() const { return m_sqlCode; }
    int gdsCode() const { return m_gdsCode; }  // isc_* code of the first status entry
    bool hasCode(long gds) const;
    const EngineStatus &status() const { return m_status; }

    // Columns the engine named (a required column, the key of a constraint), upper-case.
    QStringList columns() const;
    // Puts the screen's name for the field into the message.
    void setFieldCaption(const QString &caption);
    QString fieldCaption() const { return m_caption; }

private:
    void describe();

    Kind m_kind = Kind::Refused;
    QString m_userMessage;
    QString m_detail;
    QString m_caption;
    int m_sqlCode = 0;
    int m_gdsCode = 0;
    EngineStatus m_status;
};
