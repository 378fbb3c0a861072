#include "platform/db/FbSupport.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <vector>

namespace fb {

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = firebirdMaster()->getUtilInterface();
    return instance;
}

namespace {

// A lock conflict's server text alone does not tell a secretary what happened.
bool isLockConflict(const intptr_t *errors)
{
    for (const intptr_t *p = errors; *p != isc_arg_end; p += 2) {
        if (*p == isc_arg_gds && (p[1] == isc_lock_conflict || p[1] == isc_update_conflict
                                  || p[1] == isc_lock_timeout || p[1] == isc_deadlock))
            return true;
        if (*p == isc_arg_cstring)
            ++p;
    }
    return false;
}

}  // namespace

void raise(Firebird::IStatus *status)
{
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, status);
    const intptr_t *errors = status->getErrors();
    const int gds = (errors[0] == isc_arg_gds) ? int(errors[1]) : 0;
    const ISC_STATUS *vector = reinterpret_cast<const ISC_STATUS *>(errors);
    const int sqlCode = int(isc_sqlcode(vector));
    QString message = QString::fromUtf8(buffer).trimmed();
    if (isLockConflict(errors))
        message = QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştiriliyor; "
                                 "lütfen biraz sonra tekrar deneyin.\n") + message;
    throw DbError(message, sqlCode, gds);
}

Status::Status() : BaseStatusWrapper(firebirdMaster()->getStatus()) {}
Status::~Status() { dispose(); }

QuietStatus::QuietStatus() : CheckStatusWrapper(firebirdMaster()->getStatus()) {}
QuietStatus::~QuietStatus() { dispose(); }

void closeResultSet(Firebird::IResultSet *&rs)
{
    if (!rs)
        return;
    QuietStatus st;
    rs->close(&st);
    if (st.failed())
        rs->release();
    rs = nullptr;
}

void freeStatement(Firebird::IStatement *&stmt)
{
    if (!stmt)
        return;
    QuietStatus st;
    stmt->free(&st);
    if (st.failed())
        stmt->release();
    stmt = nullptr;
}

QByteArray readBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, ISC_QUAD id)
{
    Status st;
    Firebird::IBlob *blob = att->openBlob(&st, tr, &id, 0, nullptr);
    QByteArray data;
    char chunk[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (rc == Firebird::IStatus::RESULT_NO_DATA)
                break;
            data.append(chunk, int(got));
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return data;
}

ISC_QUAD writeBlob(Firebird::IAttachment *att, Firebird::ITransaction *tr, const QByteArray &data)
{
    Status st;
    ISC_QUAD id{};
    Firebird::IBlob *blob = att->createBlob(&st, tr, &id, 0, nullptr);
    try {
        constexpr qsizetype segment = 32768;
        for (qsizetype pos = 0; pos < data.size(); pos += segment)
            blob->putSegment(&st, unsigned(qMin(segment, data.size() - pos)), data.constData() + pos);
        blob->close(&st);
    } catch (...) {
        QuietStatus quiet;
        blob->cancel(&quiet);
        if (quiet.failed())
            blob->release();
        throw;
    }
    return id;
}

}  // namespace fb
