#include "platform/db/Savepoint.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

Savepoint::Savepoint(Transaction &tr, const QString &name) : m_tr(tr), m_name(name)
{
    Query mark(&m_tr);
    mark.setSql(QStringLiteral("savepoint ") + m_name);
    mark.exec();
}

Savepoint::~Savepoint()
{
    if (m_kept)
        return;
    try {
        undo();
    } catch (const DbError &) {
        // Unwinding from the step's own failure: that is the one to report.
    }
}

void Savepoint::undo()
{
    m_kept = true;
    Query back(&m_tr);
    back.setSql(QStringLiteral("rollback to savepoint ") + m_name);
    back.exec();
}
