/*
 * Builds the data layer's exception. A refusal from the program keeps its given text. An engine
 * error stores the engine text as its detail and takes its kind and user message from the status
 * vector through DbErrorText. The kind and message are worked out again whenever the caption
 * changes.
 */
#include "platform/db/DbError.h"

#include "platform/db/DbErrorText.h"

// what() keeps the text passed here. For an engine error that is the engine text, because
// describe() later replaces only m_userMessage.
DbError::DbError(const QString &message, int sqlCode, int gdsCode)
    : std::runtime_error(message.toStdString()), m_userMessage(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

DbError::DbError(Kind kind, const QString &message) : DbError(message)
{
    m_kind = kind;
}

DbError DbError::fromEngine(const QString &engineText, int sqlCode, const EngineStatus &status)
{
    DbError error(engineText, sqlCode, status.empty() ? 0 : int(status.front().code));
    error.m_detail = engineText;
    error.m_status = status;
    error.describe();
    return error;
}

void DbError::describe()
{
    const DbErrorText::Description description = DbErrorText::describe(m_status, m_caption);
    m_kind = description.kind;
    m_userMessage = description.message;
}

QString DbError::message() const
{
    return m_detail.isEmpty() ? m_userMessage : m_userMessage + QLatin1Char('\n') + m_detail;
}

bool DbError::hasCode(long gds) const
{
    for (const StatusEntry &entry : m_status) {
        if (entry.code == gds)
            return true;
    }
    return false;
}

QStringList DbError::columns() const
{
    return m_status.empty() ? QStringList() : DbErrorText::describe(m_status, m_caption).columns;
}

void DbError::setFieldCaption(const QString &caption)
{
    m_caption = caption;
    // A refusal from the program has no status to rebuild from, so its message stays as given.
    if (!m_status.empty())
        describe();
}
